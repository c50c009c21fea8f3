#pragma once
// The mouse tools and command targets that the main frame creates, each table in creation
// order, and the wiring of the tools once they are registered. A class joins its table in
// the change that builds it; until then its row does not exist.
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/BaseMt.h"

#include <span>

class CMainFrame;

struct MouseToolEntry {
    int id;                       // the command id the tool carries
    CBaseMt* (*create)(int id);   // the origin tools of the filter dialogs set their id themselves
};

struct CommandTargetEntry {
    // The target's place in the frame's list, which differs from the creation order; the
    // frame's list is kept in this order (document hints walk it backwards).
    int listPosition;
    CBaseCt* (*create)(CMainFrame& frame);
};

std::span<const MouseToolEntry> MouseToolTable();
std::span<const CommandTargetEntry> CommandTargetTable();

// Tool ids the frame wires after registering the tools.
constexpr int kEraserToolId = 11836;         // the standard eraser: the pen's eraser end
constexpr int kColourPickupToolId = 11826;   // the Alt alternate of the paint, fill and line tools
constexpr int kStandardSelectionToolId = 11838; // the first current tool
std::span<const int> ToolsWithColourPickupAlternate();
std::span<const int> ToolsWithAutoScroll();

// Creates every tool of the table and adds it to the tool manager, in order; then makes the
// standard eraser the pen-eraser tool, gives the paint, fill and line tools the colour
// pickup as their Alt alternate and switches auto-scroll on for the tools that drag beyond
// the view. Tools that the table lacks are left out of the wiring.
void RegisterToolsWithManager(std::span<const MouseToolEntry> tools = MouseToolTable());
