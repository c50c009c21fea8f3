#pragma once
// The mouse tools and command targets that the main frame creates, each from its registry in
// registration order, and the wiring of the tools once they are added to the tool manager.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

#include <span>

// Tools the frame wires after registering the tools.
std::span<const int> ToolsWithColourPickupAlternate();
std::span<const int> ToolsWithAutoScroll();

// Creates every tool of the registry and adds it to the tool manager, in order; then makes
// the standard eraser the pen-eraser tool, gives the paint, fill and line tools the colour
// pickup as their Alt alternate and switches auto-scroll on for the tools that drag beyond
// the view. Tools that the registry lacks are left out of the wiring.
void RegisterToolsWithManager(const MouseToolRegistry& tools = ProgramMouseTools());
