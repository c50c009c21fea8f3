#pragma once
// Commands that build a layer and hand it to CAddLayerCmd: a layer from the selected pixels,
// copied or cut (CCreateLayerFromSelectionCmd), and a group of the layers linked to the
// current one (CCreateLayerGroupFromLinkedLayersCmd).
#include "src/commands/base/ParamCmd.h"

class CCreateLayerFromSelectionCmd : public CParamCmd<CCreateLayerFromSelectionCmd> {
    DECLARE_SERIAL(CCreateLayerFromSelectionCmd)
public:
    CCreateLayerFromSelectionCmd();
    explicit CCreateLayerFromSelectionCmd(bool cut) : CCreateLayerFromSelectionCmd() { m_cut = cut; }

    // Cut.
    static const CParamSchema<CCreateLayerFromSelectionCmd>& Schema();
    std::string GetDescription(int) const override;
    // NothingDone without an active layer, with an empty selection, or when the new bitmap
    // cannot be made (told in a message).
    int Do() override;

private:
    bool m_cut = false;
};

class CCreateLayerGroupFromLinkedLayersCmd : public CParamCmd<CCreateLayerGroupFromLinkedLayersCmd> {
    DECLARE_SERIAL(CCreateLayerGroupFromLinkedLayersCmd)
public:
    CCreateLayerGroupFromLinkedLayersCmd();

    // Name, opacity, blend mode; Do sets all three afresh.
    static const CParamSchema<CCreateLayerGroupFromLinkedLayersCmd>& Schema();
    // "New Layer Group".
    std::string GetDescription(int) const override;
    // NothingDone when the current layer is not linked; Cancelled with the options dialog.
    int Do() override;

private:
    std::string m_name;
    int m_opacity = 100;
    DWORD m_blendMode = 0;
};
