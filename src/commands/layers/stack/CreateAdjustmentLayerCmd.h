#pragma once
// CCreateAdjustmentLayerCmd: adds an adjustment layer with the given parameters above the
// active layer, as one undo step. The layer is named after its adjustment and masked by the
// selection (which it then takes over: the document is deselected), or wholly revealed when
// nothing is selected. Built by the Adjustments tab's gallery and by the Layers menu's new
// adjustment layer commands, which edit the layer afterwards in the tab, so it shows no dialog.
#include "src/undo/core/Cmd.h"

#include <memory>

class CFilterParams;

class CCreateAdjustmentLayerCmd : public CCmd {
    DECLARE_SERIAL(CCreateAdjustmentLayerCmd)
public:
    CCreateAdjustmentLayerCmd();
    // Takes the parameters over.
    CCreateAdjustmentLayerCmd(std::unique_ptr<CFilterParams> params, bool interactive);
    ~CCreateAdjustmentLayerCmd() override;

    // Schema 10, the base part, the parameters as an object.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // The parameters' first value out of range.
    std::string ParamsOutOfRange() const override;
    // "New Adjustment Layer".
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    // NothingDone without a document or parameters.
    int Do() override;

    const CFilterParams* GetParams() const { return m_params.get(); }

private:
    std::unique_ptr<CFilterParams> m_params;
};
