#pragma once
// The editors the effect command opens, installed by the library that has the dialogs; tests
// answer through the same hooks. Without an editor installed, an effect cannot be edited.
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
    // A photo-workspace session on the active layer's image, starting from the parameters.
    std::function<EffectEditorOutcome(CTavrinDoc& document, const CFilterParams& params)> photoWorkspace;
};

EffectFilterHooks& GetEffectFilterHooks();
