/*
 * Assembles the right-click menus as lists of command ids and captions; nothing here runs a
 * command. The layer menu is a fixed list that grows by at most one separator and one edit entry,
 * chosen by the kind of the active layer. The mask menu is the same on each call.
 */
#include "src/panels/layers/LayersContextMenu.h"

#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/layer/AdjustmentLayer.h"

namespace {
// An invert adjustment has nothing to edit.
constexpr int kInvertFilterType = 15;
} // namespace

std::vector<MenuItemDef> LayerContextMenu(const CLayer* active)
{
    std::vector<MenuItemDef> menu = {
        MenuItemDef::Command(ID_LAYER_NEW, "&New Layer..."),
        MenuItemDef::Command(ID_LAYER_DUPLICATE, "D&uplicate Layer"),
        MenuItemDef::Command(ID_LAYER_DELETE, "&Delete Layer"),
        MenuItemDef::Separator(),
        MenuItemDef::Command(ID_GROUP_LAYERS, "&Group Layers"),
        MenuItemDef::Command(ID_UNGROUP_LAYERS, "U&ngroup Layers"),
        MenuItemDef::Command(ID_LINK_LAYERS, "&Link Layers"),
        MenuItemDef::Command(ID_CLIP_TO_LAYER_BELOW, "&Clip to Layer Below"),
        MenuItemDef::Separator(),
        MenuItemDef::Command(ID_LAYER_MERGE_DOWN, "&Merge Down"),
        MenuItemDef::Command(ID_LAYER_MERGE_VISIBLE, "Merge &Visible"),
        MenuItemDef::Separator(),
        MenuItemDef::Command(ID_LAYER_EFFECTS, "Layer &Effects..."),
        MenuItemDef::Command(ID_LAYER_PROPERTIES, "&Properties..."),
    };
    // Without an active layer the fixed entries are the whole menu, and the checks below may use
    // the pointer freely.
    if (!active) return menu;
    // The branches exclude each other. An adjustment layer without parameters, or with filter type
    // 15, matches neither and gets no trailing separator.
    if (active->IsVectorLayer()) {
        menu.push_back(MenuItemDef::Separator());
        menu.push_back(MenuItemDef::Command(ID_EDIT_LAYER_FILL, "Edit Fill..."));
    } else if (const auto* adjustment = dynamic_cast<const CAdjustmentLayer*>(active);
               adjustment && adjustment->GetParams() && adjustment->GetParams()->GetType() != kInvertFilterType) {
        menu.push_back(MenuItemDef::Separator());
        menu.push_back(MenuItemDef::Command(ID_EDIT_ADJUSTMENT_LAYER, "Edit Adjustment Layer..."));
    }
    return menu;
}

std::vector<MenuItemDef> LayerMaskContextMenu()
{
    return {MenuItemDef::Command(ID_LAYER_DISABLE_MASK, "Enable Mask"),
            MenuItemDef::Command(ID_LAYER_DELETE_MASK, "Delete Layer Mask"),
            MenuItemDef::Command(ID_LAYER_MERGE_MASK, "Merge Mask"), MenuItemDef::Command(ID_LAYER_LINK_MASK, "Link Mask")};
}
