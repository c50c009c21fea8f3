#pragma once
// Adds the view tools (zoom, pan, measure) and their option targets to the program's
// registries.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// The places of the targets in the main frame's list.
constexpr int kViewToolOptionsCtPlace = 1;
constexpr int kMeasureCtPlace = 53;

void RegisterViewTools(MouseToolRegistry& registry);
void RegisterViewToolTargets(CommandTargetRegistry& registry);
