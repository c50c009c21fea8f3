#pragma once
// The gradient and flood fill tools and their bars, for start-up to register.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// Places of the bars in the main frame's list of command targets.
constexpr int kFloodFillCtPlace = 31;
constexpr int kGradientFillCtPlace = 50;

void RegisterFillTools(MouseToolRegistry& registry);
void RegisterFillToolTargets(CommandTargetRegistry& registry);
