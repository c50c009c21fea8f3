#pragma once
// CSetAdjustmentLayerParamsCmd: replaces the parameters of the active adjustment layer (each
// change made in an adjustment page or with a picker on it). A run of changes to the same
// layer merges into one undo step, which gives back the parameters from before the first.
#include "src/undo/core/Cmd.h"

#include <memory>

class CFilterParams;

class CSetAdjustmentLayerParamsCmd : public CCmd {
    DECLARE_SERIAL(CSetAdjustmentLayerParamsCmd)
public:
    CSetAdjustmentLayerParamsCmd();
    // Takes the parameters over.
    explicit CSetAdjustmentLayerParamsCmd(std::unique_ptr<CFilterParams> params);
    ~CSetAdjustmentLayerParamsCmd() override;

    // Schema 10, the base part, the parameters as an object.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCmd& other) override;
    // "Set Adjustment Layer Options".
    std::string GetDescription(int) const override;
    // True for a later change of the same adjustment layer; the merge keeps this step's
    // record, which holds the parameters from before the run.
    bool CanMerge(const OCCmd& later) const override;
    // NothingDone without a document, parameters or an active adjustment layer.
    int Do() override;

private:
    std::unique_ptr<CFilterParams> m_params;
};
