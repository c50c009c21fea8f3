#pragma once
// The red, green and blue histograms of a picture, as the automatic adjustments plan from
// them (a one-channel picture gives its channel three times).
#include "platform/raster/filters/LevelsEffect.h"

class LockedBitmap;

std::array<CLevelsEffect::Histogram, 3> ColourHistograms(const LockedBitmap& source);
