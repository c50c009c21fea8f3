#pragma once
// Adds the colour pickup tool and its option bar to the program's registries.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// The place of the option bar's target in the main frame's list (counted from 0).
constexpr int kDropperCtPlace = 30;

void RegisterPickupTools(MouseToolRegistry& registry);
void RegisterPickupToolTargets(CommandTargetRegistry& registry);
