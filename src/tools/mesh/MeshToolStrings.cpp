// Texts of the mesh warp tool.
#include "src/tools/mesh/MeshToolStrings.h"

// The table is built at the first call and shared from then on. The pointer stays good until the
// program ends, and callers must not delete it. In an entry with a line break, the long help text
// comes first and the short name last, as in "Click to delete selected node(s)\nDelete node(s)";
// keep that order in new entries.
const OCResourceModule* MeshToolStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {123, "Mesh Warp"},
        {185, "Nearest pixel"},
        {188, "Bilinear interpolation"},
        {189, "Bicubic interpolation"},
        {1201, "Mesh:"},
        {1225, "Setup"},
        {1226, "Applied"},
        {1429, "Synchronize Modes"},
        {1431, "Retains setup mesh but restores original, unwarped image"},
        {1919, "Select mode of resampling when image is modified\nResampling"},
        {4206, "Synchronize"},
        {4207, "Toggle between immediate application of changes or setup of mesh\nApplied/Setup Mode"},
        {597, "Click to change selected node(s) so adjoining segments are independent; allows pointed intersection\nSharp"},
        {598, "Click to change selected node(s) so adjoining segments have same slope; segment depth can still differ\nSmooth"},
        {599, "Click to change selected node(s) so adjoining segments have same slope and depth\nSymmetric"},
        {600, "Click where you want to add a node, then click this button\nAdd node"},
        {601, "Click to delete selected node(s)\nDelete node(s)"},
        {602, "Click to reset mesh to full-frame and rectangular; use Undo to reset mesh to original state\nReset Mesh"},
        {603, "Click to hide mesh for better image preview; click again to reveal mesh\nHide/Show Mesh"},
        {12063, "Click to begin or end deforming the selected nodes\nDeform Mesh"},
    });
    return &module;
}

// The lookup names this module's table explicitly, and the text comes back as a copy that the
// caller may keep.
std::string MeshToolStrings::Text(UINT id)
{
    return OCResString(id, Module()).str();
}
