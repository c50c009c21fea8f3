/*
 * Turns levels into lookup tables and plans automatic levels from histograms. CreateTable runs
 * each 8-bit level through Map, while AutoLevels and AutoContrast take their end points from
 * ClipPoints. Plans are returned, not stored: CreateTable reads m_params alone and sees a plan
 * only once it is copied there. m_params is a reference, so the parameters must outlive the
 * effect.
 */
#include "platform/raster/filters/LevelsEffect.h"

#include <algorithm>
#include <cmath>

double CLevelsEffect::Map(double v, const ChannelLevels& levels)
{
    const double inBlack = levels.inputBlack / 255.0, inWhite = levels.inputWhite / 255.0;
    // The floor avoids a division by zero when white is not above black; the curve is then a step
    // at black. With black 51 and white 255, v = 0.6 gives t = 0.4 / 0.8 = 0.5.
    const double span = std::max(inWhite - inBlack, 1e-6);
    const double t = std::clamp((v - inBlack) / span, 0.0, 1.0);
    const double outBlack = levels.outputBlack / 255.0, outWhite = levels.outputWhite / 255.0;
    // Gamma above 1 brightens: at gamma 2, t = 0.25 becomes 0.5. Output black above output white
    // inverts.
    return outBlack + (outWhite - outBlack) * std::pow(t, 1.0 / std::max(levels.gamma, 0.01));
}

CLevelsEffect::ChannelLevels CLevelsEffect::Channel(int channel) const
{
    const auto c = size_t(channel);
    return {m_params.m_inputBlack[c], m_params.m_inputWhite[c], m_params.m_gamma[c], m_params.m_outputBlack[c],
            m_params.m_outputWhite[c]};
}

std::array<std::uint8_t, 256> CLevelsEffect::CreateTable(int channel) const
{
    const ChannelLevels master = Channel(0);
    const bool own = channel > 0 && channel < CLevelsParams::kChannels;
    const ChannelLevels levels = own ? Channel(channel) : master;
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        double mapped = v / 255.0;
        if (own) mapped = Map(mapped, levels);
        mapped = Map(mapped, master);
        table[size_t(v)] = std::uint8_t(std::lround(std::clamp(mapped, 0.0, 1.0) * 255));
    }
    return table;
}

std::array<int, 2> CLevelsEffect::ClipPoints(const Histogram& histogram) const
{
    double total = 0;
    for (unsigned count : histogram) total += count;
    std::array<int, 2> points{0, 255};
    if (total <= 0) return points;
    const double lowCut = total * m_params.m_clipBlacks / 100, highCut = total * m_params.m_clipWhites / 100;
    double seen = 0;
    for (int i = 0; i < 256; ++i) {
        seen += histogram[size_t(i)];
        // Strictly above, so empty levels are passed over even at a clip of 0. With 1000 samples
        // and 0.5 percent the cut is 5: five samples at level 0 are clipped, and a sixth at level
        // 1 makes 1 the black point.
        if (seen > lowCut) {
            points[0] = i;
            break;
        }
    }
    seen = 0;
    for (int i = 255; i >= 0; --i) {
        seen += histogram[size_t(i)];
        if (seen > highCut) {
            points[1] = i;
            break;
        }
    }
    // A picture of one level (or clips that cross) keeps a span of at least two levels.
    if (points[1] - points[0] < 2) {
        // 253 leaves room for black + 2: a picture all at 255 gets 253 and 255.
        const int black = std::min(points[0], 253);
        points = {black, black + 2};
    }
    return points;
}

CLevelsEffect::Result CLevelsEffect::AutoLevels(const std::array<Histogram, 3>& histograms) const
{
    Result result;
    for (size_t c = 0; c < 3; ++c) {
        const auto points = ClipPoints(histograms[c]);
        result[c + 1].inputBlack = points[0];
        result[c + 1].inputWhite = points[1];
    }
    return result;
}

CLevelsEffect::Result CLevelsEffect::AutoContrast(const std::array<Histogram, 3>& histograms) const
{
    Histogram common{};
    for (const Histogram& h : histograms)
        for (size_t i = 0; i < common.size(); ++i) common[i] += h[i];
    Result result;
    const auto points = ClipPoints(common);
    result[0].inputBlack = points[0];
    result[0].inputWhite = points[1];
    return result;
}
