#pragma once
// Adds the view tools (zoom, pan, measure, the rulers' guide tool) and their option targets
// to the program's registries.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// The places of the targets in the main frame's list (counted from 0): the view's options
// where the view target stands, the measure target last.
constexpr int kViewToolOptionsCtPlace = 0;
constexpr int kMeasureCtPlace = 52;

void RegisterViewTools(MouseToolRegistry& registry);
void RegisterViewToolTargets(CommandTargetRegistry& registry);
