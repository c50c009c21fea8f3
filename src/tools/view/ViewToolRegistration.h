#pragma once
// Adds the view tools (zoom, pan, measure, the rulers' guide tool) and their option targets
// to the program's registries.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// The place of the measure target in the main frame's list (counted from 0): the last. The
// pan and zoom tools' options are answered by the View menu's target, which derives from
// CViewToolOptionsCt.
constexpr int kMeasureCtPlace = 52;

void RegisterViewTools(MouseToolRegistry& registry);
void RegisterViewToolTargets(CommandTargetRegistry& registry);
