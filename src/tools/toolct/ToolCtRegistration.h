#pragma once
// Adds the Tools toolbar's command target to a command-target registry.
#include "src/view/toolbase/CommandTargetRegistry.h"

// The target's place in the main frame's list (counted from 0).
constexpr int kToolCtPlace = 2;

void RegisterToolSelectionTarget(CommandTargetRegistry& registry);
