#pragma once
// The entries of the contour gallery: tone curves over the unit square the user picks a
// contour from, one curve an entry for a contour, three (red, green, blue) for colours.
#include "platform/kernel/Spline.h"

#include <vector>

std::vector<Kernel::CSpline> ContourPresets();
std::vector<Kernel::CSpline> ColourContourPresets();
