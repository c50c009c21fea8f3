#pragma once
// Adds the text tool and its context bar's command target to the program's registries.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

void RegisterTextTools(MouseToolRegistry& registry);
void RegisterTextToolTargets(CommandTargetRegistry& registry);
