#pragma once
// Adds the mesh warp tool and its context toolbar to the program's registries.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// The place of the context toolbar's target in the main frame's list (counted from 0).
constexpr int kMeshCtPlace = 48;

void RegisterMeshTool(MouseToolRegistry& registry);
void RegisterMeshToolTarget(CommandTargetRegistry& registry);
