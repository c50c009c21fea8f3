#pragma once
// Commands that replace the active layer by a layer of another kind at its place, keeping its
// pixels; one undo gives the replaced layer back. The layer becomes the document's opaque
// bottom layer, "Background" (CConvertLayerToBackgroundCmd), or a filter layer whose source is
// its bitmap (CConvertToFilterLayerCmd).
#include "src/undo/core/Cmd.h"

#include <memory>

class CFilterParams;

class CConvertLayerToBackgroundCmd : public CCmd {
    DECLARE_SERIAL(CConvertLayerToBackgroundCmd)
public:
    // "Layer to Background".
    std::string GetDescription(int) const override;
    // NothingNeeded when the document has a background already; NothingDone without an active
    // layer or when the new layer cannot be made.
    int Do() override;
};

class CConvertToFilterLayerCmd : public CCmd {
    DECLARE_SERIAL(CConvertToFilterLayerCmd)
public:
    CConvertToFilterLayerCmd();
    // Takes the parameters over (none: no filter). With quenvel they become the layer's
    // Quenvel set, else its first filter.
    CConvertToFilterLayerCmd(std::unique_ptr<CFilterParams> params, bool quenvel);
    ~CConvertToFilterLayerCmd() override;

    // The base part, then the parameters as an object; the Quenvel flag is not stored.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    bool HasEditableParams() const override { return true; }
    // "Convert to Filter Layer".
    std::string GetDescription(int) const override;
    // NothingDone without an active raster layer or its pixels.
    int Do() override;

private:
    std::unique_ptr<CFilterParams> m_params;
    bool m_quenvel = false;
};
