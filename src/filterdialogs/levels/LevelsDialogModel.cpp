/*
 * Holds the rules for editing levels: limits, the link between gamma and the grey handle, colour
 * picks, automatic adjustment and the histogram to show. m_params keeps the levels of all
 * channels, and m_levels is a working copy of the one in m_channel. The setters write both,
 * whereas picks, AutoAdjust and Reset change m_params and then call LoadChannel to renew the copy.
 * Code that changes m_params directly must do the same, or the getters return old levels.
 */
#include "src/filterdialogs/levels/LevelsDialogModel.h"

#include "platform/kernel/Colour.h"
#include "platform/raster/filters/LevelsEffect.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/filterdialogs/base/ColourHistograms.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <algorithm>
#include <cmath>

namespace {

bool LvIsMask(int editTarget) { return editTarget >= -4 && editTarget <= -2; }

BYTE LvByte(DWORD colour, int index) { return BYTE((colour >> (8 * index)) & 0xFF); }

} // namespace

void CLevelsDialogModel::LoadChannel(int channel)
{
    m_channel = std::clamp(channel, 0, CLevelsParams::kChannels - 1);
    const auto c = size_t(m_channel);
    m_levels = {m_params.m_inputBlack[c], m_params.m_inputWhite[c], m_params.m_gamma[c], m_params.m_outputBlack[c],
                m_params.m_outputWhite[c]};
}

int CLevelsDialogModel::GetGreyHandle() const
{
    const int span = m_levels.inputWhite - m_levels.inputBlack;
    // The grey handle marks the input that gamma maps to one half. Between 0 and 255, gamma 1
    // gives 127.5 + 0.5 = 128 and gamma 2 gives 63.75 + 0.5, cut to 64.
    return m_levels.inputBlack + int(std::pow(0.5, m_levels.gamma) * span + 0.5);
}

void CLevelsDialogModel::SetInputBlack(int value)
{
    // The gap of 2 leaves at least one whole value between black and white for the grey handle.
    m_levels.inputBlack = std::min(std::clamp(value, 0, 255), m_levels.inputWhite - 2);
    m_params.SetInput1(m_channel, m_levels.inputBlack);
}

void CLevelsDialogModel::SetInputWhite(int value)
{
    m_levels.inputWhite = std::max(std::clamp(value, 0, 255), m_levels.inputBlack + 2);
    m_params.SetInput2(m_channel, m_levels.inputWhite);
}

void CLevelsDialogModel::StoreGamma(double gamma)
{
    // Sets no limits itself: SetGamma clamps the value first, and MoveInputHandle limits the grey
    // position instead.
    m_levels.gamma = gamma;
    m_params.m_gamma[size_t(m_channel)] = gamma;
}

void CLevelsDialogModel::SetGamma(double value) { StoreGamma(std::clamp(value, kMinGamma, kMaxGamma)); }

void CLevelsDialogModel::SetOutputBlack(int value)
{
    m_levels.outputBlack = std::clamp(value, 0, 255);
    m_params.m_outputBlack[size_t(m_channel)] = m_levels.outputBlack;
}

void CLevelsDialogModel::SetOutputWhite(int value)
{
    m_levels.outputWhite = std::clamp(value, 0, 255);
    m_params.m_outputWhite[size_t(m_channel)] = m_levels.outputWhite;
}

int CLevelsDialogModel::MoveInputHandle(int handle, int value)
{
    if (handle == 0) {
        SetInputBlack(value);
        return m_levels.inputBlack;
    }
    if (handle == 2) {
        SetInputWhite(value);
        return m_levels.inputWhite;
    }
    const int black = m_levels.inputBlack, white = m_levels.inputWhite;
    // Keeping grey strictly between the ends makes the fraction below more than 0 and less than 1,
    // so its logarithm is finite and gamma is positive.
    const int grey = std::clamp(value, black + 1, white - 1);
    // The inverse of GetGreyHandle: with black 0 and white 255, grey 64 gives log(0.251) /
    // log(0.5), about 1.99.
    StoreGamma(std::log10(double(grey - black) / (white - black)) / std::log10(0.5));
    return grey;
}

void CLevelsDialogModel::MoveOutputHandle(int handle, int value)
{
    if (handle == 0) SetOutputBlack(value);
    else SetOutputWhite(value);
}

void CLevelsDialogModel::PickBlackPoint(int editTarget, DWORD colour)
{
    // A mask has one level, taken from the low byte into channel 0. For target -1, bytes 0 to 2 go
    // to channels 1 to 3 and the master keeps its levels. Other targets change nothing.
    if (LvIsMask(editTarget)) m_params.SetInput1(0, LvByte(colour, 0));
    else if (editTarget == -1)
        for (int c = 0; c < 3; ++c) m_params.SetInput1(c + 1, LvByte(colour, c));
    LoadChannel(m_channel);
}

void CLevelsDialogModel::PickWhitePoint(int editTarget, DWORD colour)
{
    if (LvIsMask(editTarget)) m_params.SetInput2(0, LvByte(colour, 0));
    else if (editTarget == -1)
        for (int c = 0; c < 3; ++c) m_params.SetInput2(c + 1, LvByte(colour, c));
    LoadChannel(m_channel);
}

void CLevelsDialogModel::PickGreyPoint(DWORD colour)
{
    const unsigned luminance = Kernel::GetLuminance(LvByte(colour, 0), LvByte(colour, 1), LvByte(colour, 2));
    // Zero has no finite logarithm, so a black pick changes nothing and a colour channel at 0
    // keeps its gamma. Dividing by 256 rather than 255 keeps the divisor nonzero even at full
    // luminance.
    if (luminance > 0) {
        const double grey = std::log10(luminance / 256.0);
        for (int c = 0; c < 3; ++c)
            if (const BYTE level = LvByte(colour, c); level > 0)
                m_params.m_gamma[size_t(c + 1)] = std::clamp(std::log10(level / 256.0) / grey, kMinGamma, 9.99);
    }
    LoadChannel(m_channel);
}

CLevelsDialogModel::Histogram CLevelsDialogModel::ComputeHistogram(const LockedBitmap* source, int editTarget,
                                                                   int colourMode) const
{
    Histogram bins{};
    if (!source) return bins;
    std::array<unsigned, 256> counts{};
    int channel = 0;
    // In mode 0 the bitmap's channels run opposite to the model's, so channel 1 reads 2 and
    // channel 3 reads 0; in mode 1 they are only offset by one. The master becomes -1 in both.
    // Masks, target -5 and other modes read channel 0.
    if (!LvIsMask(editTarget) && editTarget != -5) {
        if (colourMode == 0) channel = m_channel == 0 ? -1 : 3 - m_channel;
        else if (colourMode == 1) channel = m_channel - 1;
    }
    if (channel >= 0) {
        source->GetChannelHistogram(counts.data(), channel, 1);
        std::copy(counts.begin(), counts.end(), bins.begin());
        return bins;
    }
    if (colourMode == 1) return bins; // the CMYK master has no histogram of its own
    // The master of an RGB picture: each colour channel as its levels map it.
    const CLevelsEffect effect(m_params);
    for (int k = 1; k <= 3; ++k) {
        counts.fill(0);
        source->GetChannelHistogram(counts.data(), 3 - k, 1);
        const auto table = effect.CreateTable(k);
        // Counts are added at the mapped level, so several input levels and all three channels can
        // meet in one bin. If the table takes 10 to 20, the pixels at 10 are counted in bin 20.
        for (size_t v = 0; v < counts.size(); ++v) bins[table[v]] += int(counts[v]);
    }
    return bins;
}

void CLevelsDialogModel::AutoAdjust(const LockedBitmap& source, const AutoColourOptions& options)
{
    // The clip percentages the options keep are the ones the effect uses.
    m_params.m_clipBlacks = options.clipMin;
    m_params.m_clipWhites = options.clipMax;
    // The effect is built from m_params, so the clip values must be set before this.
    const CLevelsEffect effect(m_params);
    const auto histograms = ColourHistograms(source);
    const CLevelsEffect::Result result =
        options.method == 1 ? effect.AutoContrast(histograms) : effect.AutoLevels(histograms);
    // Channel 0 and the three colour channels are all replaced, not just the selected one; the
    // reload after the loop brings the selected one into m_levels.
    for (size_t c = 0; c < 4; ++c) {
        m_params.SetInput1(int(c), result[c].inputBlack);
        m_params.SetInput2(int(c), result[c].inputWhite);
        m_params.m_gamma[c] = result[c].gamma;
        m_params.m_outputBlack[c] = result[c].outputBlack;
        m_params.m_outputWhite[c] = result[c].outputWhite;
    }
    LoadChannel(m_channel);
}

void CLevelsDialogModel::Reset()
{
    m_params.Reset();
    LoadChannel(0);
}
