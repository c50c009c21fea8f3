#pragma once
// Two small layer commands: CClearLayerEffectsCmd removes every effect of the active layer
// (and of its items in the selected animation frames that show it) as one undo step;
// CDeselectLayersCmd empties the layer selection so that no layer is current, taking no
// record.
#include "src/undo/core/Cmd.h"

class CClearLayerEffectsCmd : public CCmd {
    DECLARE_SERIAL(CClearLayerEffectsCmd)
public:
    // "Clear Layer Effects".
    std::string GetDescription(int) const override;
    // NothingDone without an active layer, and for a group or the background layer.
    int Do() override;
};

class CDeselectLayersCmd : public CCmd {
    DECLARE_SERIAL(CDeselectLayersCmd)
public:
    // "Deselect Layers".
    std::string GetDescription(int) const override;
    bool IsEdit() const override { return false; }
    // NothingDone without a document or a layer selection.
    int Do() override;
};
