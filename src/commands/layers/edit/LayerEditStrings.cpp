/*
 * Pairs the numeric ids of the layer-editing commands with their English texts and looks the texts
 * up. Text passes its id together with the one table from Module to OCResString and returns the
 * result as a string by value. An id added to the enum needs a row in this table too.
 */
#include "src/commands/layers/edit/LayerEditStrings.h"

const OCResourceModule* LayerEditStrings::Module()
{
    // Built on the first call and kept until the program ends, so the address returned below stays
    // valid and is the same for every caller.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_MERGE_VISIBLE, "Merge Visible Layers"},
        {IDS_MERGE_ALL, "Merge All Layers"},
        {IDS_MOVE, "Move"},
        {IDS_MERGE_DOWN, "Merge Down"},
        {IDS_DUPLICATE, "Duplicate"},
        {IDS_MERGE_MASK, "Merge Mask"},
        {IDS_RASTERIZE_LAYER, "Rasterize Layer"},
        {IDS_MERGE_LINKED, "Merge Linked Layers"},
        {IDS_MOVE_CURRENT_LAYER, "Move Current Layer"},
        {IDS_MERGE_SELECTED, "Merge Selected Layers"},
        {IDS_PROMOTE_TO_LAYER, "Promote to Layer"},
        {IDS_MOVE_FILTER_LAYER_FILTER, "Move Filter Layer Filter"},
        {IDS_MERGE_CLIPPING_GROUP, "Merge Clipping Group"},
        {IDS_ADD_FILTER_GROUP, "Add Filter Group"},
        {IDS_ADD_FILTER_MASK, "Add Filter Mask"},
        {IDS_DELETE_FILTER_MASK, "Delete Filter Mask"},
        {IDS_DELETE_FILTER, "Delete Filter"},
        {IDS_DELETE_QUENVEL, "Delete Quenvel"},
        {IDS_ALIGN, "Align"},
        {IDS_DISTRIBUTE_LINKED_LAYERS, "Distribute Linked Layers"},
        {IDS_CLEAR_LAYER_EFFECTS, "Clear Layer Effects"},
        {IDS_DESELECT_LAYERS, "Deselect Layers"},
        {IDS_CREATE_VECTOR_MASK_FROM_PATH, "Create Vector Mask from Path"},
        {IDS_LINK_MASK, "Link Mask"},
        {IDS_UNLINK_MASK, "Unlink Mask"},
    });
    return &module;
}

std::string LayerEditStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
