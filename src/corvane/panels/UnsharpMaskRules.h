#pragma once
// The unsharp mask panel's fader rules: each maps slider values to shown values finely at the
// low end and coarsely at the high end, so one slider covers a wide range.
#include "src/corvane/engine/Fader.h"

namespace OndixCorvane {

// Radius in pixels: slider 1..135 shows 0.1..5 by 0.1, 5.5..20 by 0.5, 21..50 by 1,
// 55..100 by 5 and 110..250 by 10.
struct RadiusRule final : OndixUiGdi::Rule {
    double SliderToShown(double value) const override;
    double ShownToSlider(double value) const override;
};

// Threshold in levels: slider 0..171 shows 0..150 by 1, then 155..255 by 5.
struct ThresholdRule final : OndixUiGdi::Rule {
    double SliderToShown(double value) const override;
    double ShownToSlider(double value) const override;
};

// Amount in percent: slider 1..180 shows 1..100 by 1, 102..200 by 2, then 210..500 by 10.
struct AmountRule final : OndixUiGdi::Rule {
    double SliderToShown(double value) const override;
    double ShownToSlider(double value) const override;
};

} // namespace OndixCorvane
