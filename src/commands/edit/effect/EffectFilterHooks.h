#pragma once
// The editors the effect command opens, as the program installs them; tests answer through
// the same hooks. The filter dialog defaults to the common filter dialog over the main window;
// the adjustment dialogs are installed by the library that has them, and without one an
// adjustment whose editor is its dialog cannot be edited.
#include "platform/kernel/RefCount.h"

#include <functional>
#include <memory>

class CFilterParams;
class CTavrinDoc;
class LockedBitmap;

struct EffectEditorOutcome {
    bool accepted = false;
    std::unique_ptr<CFilterParams> params;  // the edited parameters (after OK)
    Kernel::CPtr<LockedBitmap> result;      // the filter dialog's finished render, or null
};

struct EffectFilterHooks {
    std::function<EffectEditorOutcome(CTavrinDoc& document, const CFilterParams& params)> filterDialog;
    std::function<EffectEditorOutcome(CTavrinDoc& document, const CFilterParams& params)> adjustmentDialog;
};

EffectFilterHooks& GetEffectFilterHooks();
