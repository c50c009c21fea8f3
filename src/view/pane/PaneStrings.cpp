// Texts of the active bitmap pane's tools.
#include "src/view/pane/PaneStrings.h"

const OCResourceModule* PaneStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {511, "Zoom - Click to zoom in on a point; Shift- or right-click to zoom out"},
        {512, "Pan - Drag to move image in window"},
    });
    return &module;
}
