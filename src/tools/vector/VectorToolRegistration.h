#pragma once
// Adds the vector tools and the shape tools' option bar to the program's registries.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

void RegisterVectorTools(MouseToolRegistry& registry);
void RegisterVectorToolTargets(CommandTargetRegistry& registry);
