/*
 * Gives the selection tools their way to build commands without knowing the command classes. One
 * function fills the shared SelectionToolCommands object with small makers, each of which wraps a
 * newly made command in the Command type. It has to run before a tool asks for one of these
 * makers.
 */
#include "src/commands/selection/commands/SelectionToolCommandMakers.h"

#include "src/commands/selection/commands/MatteCmd.h"
#include "src/commands/selection/commands/ShapeSelectionCmds.h"
#include "src/commands/selection/commands/WholeSelectionCmds.h"
#include "src/tools/select/SelectionToolCommands.h"

void InstallSelectionToolCommands()
{
    using Command = SelectionToolCommands::Command;
    SelectionToolCommands& commands = GetSelectionToolCommands();
    // The makers capture nothing, so they depend on no object that could go away before a tool
    // calls them. Positions are handed over in pixels; the shape commands' constructors turn them
    // into the recording unit at the moment the maker is called.
    commands.rectangle = [](const CRect& rect, DWORD mode, int feather) {
        return Command(new CRectangleSelectionCmd(rect, mode, feather));
    };
    commands.ellipse = [](const CRect& bounds, DWORD mode, bool antialias, int feather) {
        return Command(new CEllipseSelectionCmd(bounds, mode, antialias, feather));
    };
    commands.polygon = [](const std::vector<CPoint>& points, DWORD mode, bool antialias, int feather) {
        return Command(new CPolygonSelectionCmd(points, mode, antialias, feather));
    };
    commands.band = [](int thickness, int position, bool rows, DWORD mode, int feather) {
        return Command(new CCreateMultiRowSelectionCmd(thickness, position, rows, mode, feather));
    };
    commands.magicWand = [](CPoint seed, int tolerance, bool antialias, bool contiguous, bool sampleMerged, DWORD mode) {
        return Command(new CMagicWandSelectionCmd(seed, tolerance, antialias, contiguous, sampleMerged, mode));
    };
    commands.quickShape = [](const O2DQuickShape& shape, const CRect& rect, DWORD mode, bool antialias, int feather) {
        return Command(new CQuickShapeSelectionCmd(shape, rect, mode, antialias, feather));
    };
    commands.deselect = [] { return Command(new CDeselectSelectionCmd); };
    commands.matte = [](const Trimap& trimap, const std::vector<MattingColour>& foreground, const std::vector<float>& alpha) {
        return Command(new CMatteCmd(trimap, foreground, alpha));
    };
}
