#pragma once
// Commands of the filter-layer tree rows: SetFilterGroupNameCmd renames a filter group
// through the name dialog, CSetFilterLayerBlendOptionsCmd sets the blend mode and opacity of
// a filter group (item -1) or of one filter in it. Each undoes to the values it replaced.
#include "platform/win/Guid.h"
#include "src/commands/base/ParamCmd.h"

#include <functional>
#include <string>

class CFilterLayer;
class CTavrinDoc;

class SetFilterGroupNameCmd : public CParamCmd<SetFilterGroupNameCmd> {
    DECLARE_SERIAL(SetFilterGroupNameCmd)
public:
    SetFilterGroupNameCmd();
    // An all-zero id names the active layer.
    SetFilterGroupNameCmd(const GUID& layerId, int group);

    // The group index, the new name.
    static const CParamSchema<SetFilterGroupNameCmd>& Schema();
    void CopyFrom(const CCmd& other) override;
    // "Rename Filter Group".
    std::string GetDescription(int) const override;
    // NothingDone without the filter layer or the group; Cancelled when the name dialog is.
    // The dialog shows on every run.
    int Do() override;
    void Undo() override;
    void Redo() override;

    // The name dialog, given the group's name to edit; false when cancelled. Unset, the
    // command keeps the name it was given.
    using NameDialog = std::function<bool(std::string& name)>;
    static void SetNameDialog(NameDialog dialog);

private:
    int Rename(const std::string& name);

    int m_group = 0;
    std::string m_name;
    GUID m_layerId;
    GUID m_changedId;
    std::string m_oldName;
};

class CSetFilterLayerBlendOptionsCmd : public CParamCmd<CSetFilterLayerBlendOptionsCmd> {
    DECLARE_SERIAL(CSetFilterLayerBlendOptionsCmd)
public:
    CSetFilterLayerBlendOptionsCmd();
    CSetFilterLayerBlendOptionsCmd(int group, int item, int blendMode, int opacity);

    // From schema 11 on the group index; the item index, blend mode and opacity.
    static const CParamSchema<CSetFilterLayerBlendOptionsCmd>& Schema();
    // "Set Filter Layer Options".
    std::string GetDescription(int) const override;
    // NothingDone without an active filter layer, in paint-to-select mode, for an item that
    // does not exist or a failed re-render. Run interactively, the blend options dialog
    // chooses the values first; Cancelled when it is cancelled.
    int Do() override;
    void Undo() override;
    void Redo() override;

    // The blend options dialog for the layer's group (item -1) or filter, starting from the
    // given blend mode and opacity, which it replaces on OK; false when cancelled. Unset, the
    // command keeps its values.
    using OptionsDialog =
        std::function<bool(CTavrinDoc& document, CFilterLayer& layer, int group, int item, int& blendMode, int& opacity)>;
    static void SetOptionsDialog(OptionsDialog dialog);

private:
    int Apply(int blendMode, int opacity);

    int m_group = 0;
    int m_item = -1;
    DWORD m_blendMode = 0;
    int m_opacity = 100;
    GUID m_layerId;
    int m_oldBlendMode = 0;
    int m_oldOpacity = 100;
};
