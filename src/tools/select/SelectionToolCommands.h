#pragma once
// The commands the selection tools finish their shapes with. They belong to the command layer
// above the tools, which installs a maker for each at start-up; a tool asks for its command
// here and runs it as one step on the active document. A maker that is not installed gives no
// command, and the tool then changes nothing.
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

#include <functional>
#include <vector>

class CCmd;
class O2DQuickShape;
class Trimap;
struct MattingColour;

struct SelectionToolCommands {
    using Command = Kernel::CPtr<CCmd>;
    // Combine modes: 0 new, 1 add, 2 subtract, 3 intersect.
    std::function<Command(const CRect& rect, DWORD mode, int feather)> rectangle;
    std::function<Command(const CRect& bounds, DWORD mode, bool antialias, int feather)> ellipse;
    std::function<Command(const std::vector<CPoint>& points, DWORD mode, bool antialias, int feather)> polygon;
    // Whole rows (or columns) across the canvas from a position.
    std::function<Command(int thickness, int position, bool rows, DWORD mode, int feather)> band;
    std::function<Command(CPoint seed, int tolerance, bool antialias, bool contiguous, bool sampleMerged, DWORD mode)>
        magicWand;
    std::function<Command(const O2DQuickShape& shape, const CRect& rect, DWORD mode, bool antialias, int feather)>
        quickShape;
    std::function<Command()> deselect;
    // Copies the selected layers in their document; the copies become the selected layers.
    std::function<Command()> duplicateLayers;
    // Extract: the background layer becomes a layer (no dialog), then the matte is written
    // into the active layer.
    std::function<Command()> promoteToLayer;
    std::function<Command(const Trimap& trimap, const std::vector<MattingColour>& foreground,
                          const std::vector<float>& alpha)>
        matte;
};

SelectionToolCommands& GetSelectionToolCommands();
// Runs the command in a command session on the active document (one undo step); false
// without a command or an active document.
bool RunSelectionToolCommand(Kernel::CPtr<CCmd> command);
