#pragma once
// Adds the retouching tools (blemish remover, patch) and their option bars to the program's registries.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// The places of the option bars' targets in the main frame's list (counted from 0).
constexpr int kBlemishRemovalCtPlace = 19;
constexpr int kObjectRemovalCtPlace = 20;

void RegisterRetouchTools(MouseToolRegistry& registry);
void RegisterRetouchToolTargets(CommandTargetRegistry& registry);
