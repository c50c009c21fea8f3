#pragma once
// The commands the hotspot tools and their context menu run. They belong to the command layer
// above the tools, which installs a maker for each at start-up; without a maker nothing runs.
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"
#include "src/util/KArray.h"

#include <functional>
#include <memory>

class CCmd;
class CImageMap;
class CTavrinDoc;

struct ImageMapToolCommands {
    using Command = Kernel::CPtr<CCmd>;
    // A new hotspot of the shape (0 rectangle, 1 ellipse, 2 polygon with its closed points).
    std::function<Command(int shape, const CRect& rect, std::unique_ptr<CArrayPoint> points)> create;
    // Moves the selected hotspot.
    std::function<Command(CSize offset)> move;
    // Gives the selected hotspot the box.
    std::function<Command(const CRect& rect)> resize;
    // Swaps in another state of the hotspot (a polygon's moved vertex).
    std::function<Command(CImageMap* map, std::unique_ptr<CImageMap> state, bool updateViews)> edit;
    std::function<Command()> deleteSelected;
    // 0 forward one, 1 back one, 2 to the front, 3 to the back.
    std::function<Command(int mode)> order;
    // The link dialog on the selected hotspot.
    std::function<Command()> properties;
};

ImageMapToolCommands& GetImageMapToolCommands();
// Runs the command on the document: with undo in a session of its own, else alone, as a drag
// shows its change live. False without a document or command.
bool RunImageMapCommand(CTavrinDoc* document, Kernel::CPtr<CCmd> command, bool undo);
