/*
 * Supplies the texts of the layer commands from a table that pairs numeric ids with English
 * strings. Module holds the table and Text looks an id up in it, so commands need to know only the
 * id.
 */
#include "src/commands/layers/stack/LayerCommandStrings.h"

const OCResourceModule* LayerCommandStrings::Module()
{
    // Built on the first call and kept until the program ends. Rows are matched by id, not by
    // position, so their order is free, but a new id needs a row here as well as its number in the
    // header. An ampersand marks the access key of a menu text, which is why "Ena&ble Mask" and
    // "Enable Mask" have separate ids.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_LAYER_EFFECT, "Layer Effect"},
        {IDS_DUPLICATE_LAYER, "Duplicate Layer"},
        {IDS_HIDE_LAYERS, "Hide Layers"},
        {IDS_SHOW_LAYERS, "Show Layers"},
        {IDS_ENABLE_MASK_MENU, "Ena&ble Mask"},
        {IDS_DISABLE_MASK_MENU, "Disa&ble Mask"},
        {IDS_ADD_DEPTH_MAP, "Add Depth Map"},
        {IDS_HIDE_EFFECTS, "Hide Effects"},
        {IDS_SHOW_EFFECTS, "Show Effects"},
        {IDS_NEW_ADJUSTMENT_LAYER, "New Adjustment Layer"},
        {IDS_LAYER_FROM_SELECTION_CUT, "Create Layer From Selection Cut"},
        {IDS_LAYER_FROM_SELECTION_COPY, "Create Layer From Selection Copy"},
        {IDS_SELECT_CHANNEL, "Select Channel"},
        {IDS_SELECT_LAYER, "Select Layer"},
        {IDS_SELECT_LAYER_ABOVE, "Select Layer Above"},
        {IDS_SELECT_LAYER_BELOW, "Select Layer Below"},
        {IDS_SELECT_PATH, "Select Path"},
        {IDS_DESELECT_PATH, "Deselect Path"},
        {IDS_DELETE_GROUP_CONTENTS, "Do you want to delete the group's contents?"},
        {IDS_ENABLE_HEIGHT_MAP, "Enable Height Map"},
        {IDS_DISABLE_HEIGHT_MAP, "Disable Height Map"},
        {IDS_LINK_MASK_MENU, "&Link Mask"},
        {IDS_UNLINK_MASK_MENU, "Un&link Mask"},
        {IDS_NEW_LAYER_GROUP, "New Layer Group"},
        {IDS_ENABLE_MASK, "Enable Mask"},
        {IDS_DISABLE_MASK, "Disable Mask"},
        {IDS_DELETE_LAYER, "Delete Layer"},
        {IDS_DELETE_HIDDEN_LAYERS, "Hidden Layers"},
        {IDS_DELETE_LINKED_LAYERS, "Delete Linked Layers"},
        {IDS_ADD_LAYER_MASK, "Add Layer Mask"},
        {IDS_DELETE_LAYER_MASK, "Delete Layer Mask"},
        {IDS_DELETE_DEPTH_MAP, "Delete Depth Map"},
        {IDS_LAYER_TO_BACKGROUND, "Layer to Background"},
        {IDS_CONVERT_TO_FILTER_LAYER, "Convert to Filter Layer"},
        {IDS_LAYER_ORDER, "Layer Order"},
        {IDS_LINK_LAYER, "Link Layer"},
        {IDS_LINK_MASK, "Link Mask"},
        {IDS_UNLINK_MASK, "Unlink Mask"},
        {IDS_LOCK_TRANSPARENCY, "Lock layer transparency"},
        {IDS_LOCK_PIXELS, "Lock layer pixels"},
        {IDS_LOCK_POSITION, "Lock layer position"},
        {IDS_LOCK_ALL, "Lock all"},
        {IDS_PASTE_LAYER_EFFECTS, "Paste Layer Effects"},
        {IDS_COPY_LAYER_EFFECTS, "Copy Layer Effects"},
        {IDS_SELECT_ALL_LAYERS, "Select All Layers"},
        {IDS_SELECT_LINKED_LAYERS, "Select Linked Layers"},
        {IDS_LAYER_OPACITY, "Layer Opacity"},
        {IDS_LAYER_BLEND_MODE, "Layer Blend Mode"},
        {IDS_SET_LAYER_PROPERTIES, "Set Layer Properties"},
        {IDS_DESELECT_LAYERS, "Deselect Layers"},
        {IDS_SET_ADJUSTMENT_LAYER_OPTIONS, "Set Adjustment Layer Options"},
        {IDS_RENAME_FILTER_GROUP, "Rename Filter Group"},
        {IDS_SET_FILTER_LAYER_OPTIONS, "Set Filter Layer Options"},
    });
    // The address stays the same for every call, so callers may keep the pointer but must not
    // delete it.
    return &module;
}

std::string LayerCommandStrings::Text(UINT id)
{
    // Naming the module makes the id resolve in this table: IDS_DUPLICATE_LAYER, 337, gives
    // "Duplicate Layer". The text is returned by value, so it outlives the temporary resource
    // string.
    return OCResString(id, Module()).str();
}
