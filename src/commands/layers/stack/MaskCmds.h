#pragma once
// Commands that add and remove a layer's mask and height map (the depth map). Adding makes the
// new plane the edit target so that painting goes into it at once; deleting while it is edited
// returns editing to the layer pixels. Their records are made directly, so these steps undo
// also while undo is switched off.
#include "src/commands/base/ParamCmd.h"

class CAddMaskCmd : public CParamCmd<CAddMaskCmd> {
    DECLARE_SERIAL(CAddMaskCmd)
public:
    CAddMaskCmd();
    // Reveal: the mask shows the layer (white) rather than hiding it; from selection: the mask
    // is the pixel selection rather than covering the whole layer.
    CAddMaskCmd(bool reveal, bool fromSelection);

    // Reveal, from selection.
    static const CParamSchema<CAddMaskCmd>& Schema();
    // "Add Layer Mask".
    std::string GetDescription(int) const override;
    // NothingDone without an active layer, when it has a mask already, or from an empty selection.
    int Do() override;

private:
    bool m_reveal = true;
    bool m_fromSelection = true;
};

class CDeleteMaskCmd : public CCmd {
    DECLARE_SERIAL(CDeleteMaskCmd)
public:
    // "Delete Layer Mask".
    std::string GetDescription(int) const override;
    // NothingDone without an active layer with a mask.
    int Do() override;
};

class CAddHeightMapCmd : public CCmd {
    DECLARE_SERIAL(CAddHeightMapCmd)
public:
    // "Add Depth Map".
    std::string GetDescription(int) const override;
    // A black depth map over the active layer; the layer's effects are recorded, for the
    // effects that use the depth map. NothingDone without an active layer.
    int Do() override;
};

class CDeleteHeightMapCmd : public CCmd {
    DECLARE_SERIAL(CDeleteHeightMapCmd)
public:
    // "Delete Depth Map".
    std::string GetDescription(int) const override;
    // NothingDone without an active layer with a depth map.
    int Do() override;
};
