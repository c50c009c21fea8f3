#pragma once
// The switches of a filter layer's parts, each set to the value given (the Layers tab's rows
// pass the opposite of the present state): one filter group or filter (CEnableEffectCmd), a
// group's mask (CEnableFilterMaskCmd) and the Quenvel filters (EnableQuenvelFiltersCmd). Like
// the layer switches they take no undo records: undo and redo set the value again on the layer
// they changed, found by its id; nothing happens once it is gone.
#include "src/commands/layers/stack/LayerToggleCmds.h"

class CFilterLayer;

// Enables or disables a filter group (item -1) or one filter of a group.
class CEnableEffectCmd : public CLayerToggleCmd<CEnableEffectCmd> {
    DECLARE_SERIAL(CEnableEffectCmd)
public:
    CEnableEffectCmd();
    // An all-zero id names the active layer.
    CEnableEffectCmd(const GUID& layerId, int group, int item, bool enable);

    // Enable, group index, item index.
    static const CParamSchema<CEnableEffectCmd>& Schema();
    // "Enable Filter Group", "Disable Filter Group", "Enable Effect" or "Disable Effect".
    std::string GetDescription(int) const override;
    // NothingDone without a filter layer, NothingNeeded when the part already is so; when the
    // layer cannot be rendered the part keeps its state and the views are told.
    int Do() override;
    int Apply(CTavrinDoc& document, CLayer& layer, bool enable);

private:
    int m_group = 0;
    int m_item = 0;
    bool m_enable = true;
};

// Enables or disables the mask of one filter group of the active filter layer.
class CEnableFilterMaskCmd : public CLayerToggleCmd<CEnableFilterMaskCmd> {
    DECLARE_SERIAL(CEnableFilterMaskCmd)
public:
    CEnableFilterMaskCmd();
    CEnableFilterMaskCmd(int group, bool enable);

    // Group index, enable.
    static const CParamSchema<CEnableFilterMaskCmd>& Schema();
    // "Enable Filter Mask" or "Disable Filter Mask".
    std::string GetDescription(int) const override;
    // NothingDone without an active filter layer holding the group, NothingNeeded when its
    // mask already is so.
    int Do() override;
    int Apply(CTavrinDoc& document, CLayer& layer, bool enable);

private:
    int m_group = -1;
    bool m_enable = false;
};

// Switches the Quenvel filters of a filter layer on or off.
class EnableQuenvelFiltersCmd : public CLayerToggleCmd<EnableQuenvelFiltersCmd> {
    DECLARE_SERIAL(EnableQuenvelFiltersCmd)
public:
    EnableQuenvelFiltersCmd();
    // An all-zero id names the active layer.
    EnableQuenvelFiltersCmd(const GUID& layerId, bool enable);

    // Enable.
    static const CParamSchema<EnableQuenvelFiltersCmd>& Schema();
    // "Enable Quenvel" or "Disable Quenvel".
    std::string GetDescription(int) const override;
    // NothingDone without a filter layer with Quenvel filters, NothingNeeded when they already
    // are so.
    int Do() override;
    int Apply(CTavrinDoc& document, CLayer& layer, bool enable);

private:
    bool m_enable = true;
};
