#pragma once
// Commands that replace the active layer by a layer of another kind at its place, keeping its
// pixels; one undo gives the replaced layer back. Here: the layer becomes the document's
// opaque bottom layer, "Background" (CConvertLayerToBackgroundCmd).
#include "src/undo/core/Cmd.h"

class CConvertLayerToBackgroundCmd : public CCmd {
    DECLARE_SERIAL(CConvertLayerToBackgroundCmd)
public:
    // "Layer to Background".
    std::string GetDescription(int) const override;
    // NothingNeeded when the document has a background already; NothingDone without an active
    // layer or when the new layer cannot be made.
    int Do() override;
};
