/*
 * Looks up Cutout Studio's texts by id, passing OCResString the module that holds the table below.
 */
#include "src/dialogs/cutout/CutoutStrings.h"

namespace {

const OCResourceModule* Module()
{
    // Built on the first call and kept for the program's life, since callers get a pointer to it.
    // An ampersand marks the next letter as the control's access key.
    static const OCResourceModule module(OCResourceModule::Ids::Own, {
        {CutoutStrings::Caption, "Cutout Studio"},
        {CutoutStrings::KeepBrush, "&Keep"},
        {CutoutStrings::DropBrush, "&Drop"},
        {CutoutStrings::BrushSize, "Brush &size:"},
        {CutoutStrings::Smoothness, "S&moothness:"},
        {CutoutStrings::EdgeWidth, "&Edge refinement:"},
        {CutoutStrings::ShowMarks, "Show &marks"},
        {CutoutStrings::ClearMarks, "&Clear Marks"},
        {CutoutStrings::Hint, "Paint over the object with the Keep brush. Paint with the Drop brush where the cut "
                              "takes too much; without Drop strokes the picture's edge is dropped."},
        {CutoutStrings::CannotCut, "Cutout Studio works on RGB and greyscale layers of 8 bits per channel."},
    });
    return &module;
}

} // namespace

std::string CutoutStrings::Text(UINT id) { return OCResString(id, Module()).str(); }
