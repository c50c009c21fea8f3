#pragma once
// The slider-and-edit pairs of the adjustment dialogs whose controls are pairs only.
#include "src/filterdialogs/family/AdjustmentPairs.h"

#include <span>

namespace FamilyPairs {
// Brightness/Contrast's "Legacy" box, ticked while the parameters are not modern.
constexpr UINT kBrightnessContrastLegacy = 2256;

std::span<const AdjustmentPair> Colourize();
std::span<const AdjustmentPair> Vibrance();
std::span<const AdjustmentPair> BrightnessContrast();
std::span<const AdjustmentPair> Posterize();
std::span<const AdjustmentPair> Threshold();
std::span<const AdjustmentPair> LensFilter();
// The seven colours, then the tint's hue and saturation.
std::span<const AdjustmentPair> BlackAndWhiteFilm();
} // namespace FamilyPairs
