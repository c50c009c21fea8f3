#pragma once
// Copying the active layer's effects to the clipboard and pasting them onto another layer.
// The clipboard carries the effects by value with this process's token, so a paste takes
// only effects copied by this process and checks the data before it uses any of it.
#include "src/undo/core/Cmd.h"

class CLayerEffects;

// Offers a copy of the effects on the clipboard in the layer-effects format; false without
// a clipboard.
bool PutLayerEffectsOnClipboard(const CLayerEffects& effects);

class CCopyLayerEffectsToClipboardCmd : public CCmd {
    DECLARE_SERIAL(CCopyLayerEffectsToClipboardCmd)
public:
    // "Copy Layer Effects".
    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without a document, an active layer or an enabled effect on it.
    int Do() override;
};

class CPasteLayerEffectsCmd : public CCmd {
    DECLARE_SERIAL(CPasteLayerEffectsCmd)
public:
    // "Paste Layer Effects".
    std::string GetDescription(int) const override;
    // NothingDone without a document, for no active layer or the background, and when the
    // clipboard holds no effects of this process or they are damaged. Applies the effects in
    // a nested step, which records the undo.
    int Do() override;
};
