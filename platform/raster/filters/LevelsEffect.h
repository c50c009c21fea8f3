#pragma once
// CLevelsEffect: the arithmetic of levels, apart from any picture: the 256-entry mapping table
// of a channel, and the automatic levels and contrast planned from a picture's histograms.
#include "platform/raster/filters/LevelsParams.h"

#include <array>
#include <cstdint>

class CLevelsEffect {
public:
    using Histogram = std::array<unsigned, 256>;
    struct ChannelLevels {
        int inputBlack = 0;
        int inputWhite = 255;
        double gamma = 1.0;
        int outputBlack = 0;
        int outputWhite = 255;
    };
    using Result = std::array<ChannelLevels, CLevelsParams::kChannels>;

    explicit CLevelsEffect(const CLevelsParams& params) : m_params(params) {}

    // Level v of a colour channel (1..4) through its own levels and then the master's; for
    // channel 0 through the master's alone.
    std::array<std::uint8_t, 256> CreateTable(int channel) const;

    // Per channel levels that stretch each colour channel between the points below and above
    // which the parameters' clip percentages of its samples lie; the master stays plain.
    // Histograms are of red, green and blue.
    Result AutoLevels(const std::array<Histogram, 3>& histograms) const;
    // The same stretch for all three channels at once, from their common histogram, set on
    // the master so that hues stay; the colour channels stay plain.
    Result AutoContrast(const std::array<Histogram, 3>& histograms) const;

    // One level through a set of levels (values 0..1).
    static double Map(double v, const ChannelLevels& levels);

private:
    ChannelLevels Channel(int channel) const;
    std::array<int, 2> ClipPoints(const Histogram& histogram) const;

    const CLevelsParams& m_params;
};
