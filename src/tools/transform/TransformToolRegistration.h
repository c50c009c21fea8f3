#pragma once
// The crop and deform tools and their bars, for start-up to register.
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// Places of the bars in the main frame's list of command targets.
constexpr int kCropCtPlace = 27;
constexpr int kStraightenCtPlace = 28;
constexpr int kDeformCtPlace = 47;

void RegisterTransformTools(MouseToolRegistry& registry);
void RegisterTransformToolTargets(CommandTargetRegistry& registry);
