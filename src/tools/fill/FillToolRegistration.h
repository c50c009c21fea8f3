#pragma once
// The gradient, vector fill and flood fill tools, the flood eraser and their bars, for start-up to register.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// Places of the bars in the main frame's list of command targets.
constexpr int kFloodFillCtPlace = 31;
constexpr int kMagicEraserCtPlace = 33;
constexpr int kGradientFillCtPlace = 50;
constexpr int kVectorFillCtPlace = 51;

void RegisterFillTools(MouseToolRegistry& registry);
void RegisterFillToolTargets(CommandTargetRegistry& registry);
