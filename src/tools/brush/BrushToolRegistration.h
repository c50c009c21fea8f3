#pragma once
// Adds the brush tools and their option-bar targets to the program's registries.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// The places of the targets in the main frame's list (counted from 0).
constexpr int kBrushCtPlace = 17;
constexpr int kBgEraserCtPlace = 32;
constexpr int kReplaceColourBrushCtPlace = 34;

void RegisterBrushTools(MouseToolRegistry& registry);
void RegisterBrushToolTargets(CommandTargetRegistry& registry);
