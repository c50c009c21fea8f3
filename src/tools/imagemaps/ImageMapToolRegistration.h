#pragma once
// The hotspot tools and their command target, for start-up to register.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// Place of the hotspot commands' target in the main frame's list of command targets.
constexpr int kImageMapCtPlace = 43;

void RegisterImageMapTools(MouseToolRegistry& registry);
// The command target, and the context menu ("ImageMap") whose commands it answers.
void RegisterImageMapToolTargets(CommandTargetRegistry& registry);
