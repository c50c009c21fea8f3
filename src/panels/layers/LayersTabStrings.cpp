/*
 * Keeps the tab's texts in one table keyed by id and looks them up through the common resource
 * strings.
 */
#include "src/panels/layers/LayersTabStrings.h"

const OCResourceModule* LayersTabStrings::Module()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // and later calls yield the same module.
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_TIP_HIDE_SHOW_LAYER, "Hide/Show Layer"},
        {IDS_TIP_LINKED_LAYER, "Linked Layer"},
        {IDS_TIP_LAYER_THUMBNAIL, "Layer Thumbnail"},
        {IDS_TIP_MASK_THUMBNAIL, "Mask Thumbnail"},
        {IDS_TIP_PATH_THUMBNAIL, "Path Thumbnail"},
        {IDS_TIP_DEPTH_MAP_THUMBNAIL, "Depth Map Thumbnail"},
        {IDS_CANNOT_MOVE_BACKGROUND, "You cannot move the background layer\n"},
        {IDS_CANNOT_MOVE_BELOW_BACKGROUND, "You cannot move a layer below the background layer\n"},
        {IDS_HINT_EYE, "Click open or closed eye to hide or show layer. Alt-click to show layer in isolation. "
                       "Alt-click again to restore the hidden layers."},
        {IDS_HINT_NAME, "Click name to work on layer; drag up/down to reposition layer; right-click for other options"},
        {IDS_OPACITY_LABEL, "&Opacity:"},
        {IDS_LOCK_LABEL, "Lock:"},
        {IDS_LAYERS_TITLE, "Layers"},
    });
    return &module;
}

std::string LayersTabStrings::Text(UINT id)
{
    // The text leaves as a std::string, so the caller does not depend on the temporary
    // OCResString.
    return OCResString(id, Module()).str();
}
