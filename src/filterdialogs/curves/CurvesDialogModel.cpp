/*
 * Applies the curve rules directly to the caller's parameter object, where curve 0 is the master
 * and curves 1 to 3 are red, green and blue. Levels in 0..255 become knot positions by dividing by
 * 255. Picks and the automatic adjustment reset all the curves before setting new ends, while an
 * added point or a moved handle changes only the current channel's curve. Code that writes knots
 * in place follows it with UpdateFromKnots.
 */
#include "src/filterdialogs/curves/CurvesDialogModel.h"

#include "platform/kernel/Colour.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsEffect.h"
#include "src/filterdialogs/base/ColourHistograms.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <algorithm>
#include <cmath>

namespace {

int CvLevel(double x) { return int(std::floor(x * 255 + 0.5)); }

// Index 0 is the low byte, which is red here: 0x1E140A gives 10, 20 and 30 for indices 0, 1 and 2.
BYTE CvByte(DWORD colour, int index) { return BYTE((colour >> (8 * index)) & 0xFF); }

} // namespace

// The clamp keeps CurrentCurve's index in range; a list with no selection, answering -1, gives
// channel 0.
void CCurvesDialogModel::SetChannel(int channel) { m_channel = std::clamp(channel, 0, CCurvesParams::kChannels - 1); }

Kernel::CSpline& CCurvesDialogModel::CurrentCurve() { return m_params.m_curves[size_t(m_channel)]; }

void CCurvesDialogModel::SetEndKnots(Kernel::CSpline& curve, int black, int white)
{
    // The ends need distinct positions in the right order. Levels 0 and 0 become 0 and 2, 255 and
    // 255 become 253 and 255, and 120 and 100 become 119 and 121; in that last case white is set
    // first because it is derived from the black not yet lowered.
    if (black >= white) {
        if (black - 1 < 0) {
            black = 0;
            white = 2;
        } else if (black + 1 > 255) {
            black = 253;
            white = 255;
        } else {
            white = black + 1;
            black = black - 1;
        }
    }
    auto& knots = curve.GetKnots();
    if (knots.size() < 2) return;
    knots.front().x = black / 255.0;
    knots.back().x = white / 255.0;
    curve.UpdateFromKnots();
}

void CCurvesDialogModel::PickEnd(int editTarget, DWORD colour, bool black)
{
    auto otherEnd = [black](const Kernel::CSpline& curve) {
        return CvLevel(black ? curve.GetKnots().back().x : curve.GetKnots().front().x);
    };
    auto setEnds = [black](Kernel::CSpline& curve, int picked, int kept) {
        SetEndKnots(curve, black ? picked : kept, black ? kept : picked);
    };
    if (editTarget >= -4 && editTarget <= -2) {
        // The end to keep is read before Reset, which would otherwise wipe it out; the colour
        // curves below do the same.
        const int kept = otherEnd(m_params.m_curves[0]);
        m_params.Reset();
        setEnds(m_params.m_curves[0], CvByte(colour, 0), kept);
    } else if (editTarget == -1) {
        int kept[3];
        for (int c = 0; c < 3; ++c) kept[c] = otherEnd(m_params.m_curves[size_t(c + 1)]);
        m_params.Reset();
        for (int c = 0; c < 3; ++c) setEnds(m_params.m_curves[size_t(c + 1)], CvByte(colour, c), kept[c]);
    }
}

void CCurvesDialogModel::PickBlackPoint(int editTarget, DWORD colour) { PickEnd(editTarget, colour, true); }

void CCurvesDialogModel::PickWhitePoint(int editTarget, DWORD colour) { PickEnd(editTarget, colour, false); }

bool CCurvesDialogModel::AddCurvePoint(DWORD value)
{
    const DWORD colour = value & 0xFFFFFF;
    if ((value >> 24) == 0 || colour == 0 || colour == 0xFFFFFF) return false;
    int level = 0;
    switch (m_channel) {
    case 0: level = int(Kernel::GetLuminance(CvByte(colour, 0), CvByte(colour, 1), CvByte(colour, 2))); break;
    case 1: case 2: case 3: level = CvByte(colour, m_channel - 1); break;
    default: break;
    }
    Kernel::CSpline& curve = CurrentCurve();
    const double x = level / 255.0;
    // The height is read off the curve with the interpolation it uses, so the new knot lies on it.
    // On channel 2 the colour 0x336699 gives level 102, hence x = 0.4.
    curve.AddKnot(x, curve.m_linear ? curve.LinearInterpolate(x) : curve.CubicInterpolate(x));
    return true;
}

int CCurvesDialogModel::MoveInputHandle(int handle, int level)
{
    auto& knots = CurrentCurve().GetKnots();
    if (knots.size() < 2) return level;
    if (handle == 0) {
        // With only two knots the neighbour is the opposite end, so the handles cannot cross. A
        // neighbour at level 0 leaves the black at 0, since the level never goes below it.
        const int next = int(knots[1].x * 255);
        if (level >= next) level = std::max(next - 1, 0);
        knots.front().x = level / 255.0;
    } else {
        const int previous = int(knots[knots.size() - 2].x * 255);
        if (previous >= level) level = std::min(previous + 1, 255);
        knots.back().x = level / 255.0;
    }
    CurrentCurve().UpdateFromKnots();
    return level;
}

void CCurvesDialogModel::AutoAdjust(const LockedBitmap& source, const AutoColourOptions& options)
{
    // The levels the effect plans with the stored clip percentages, not fixed ones.
    CLevelsParams levels(FilterType::Levels);
    levels.m_clipBlacks = options.clipMin;
    levels.m_clipWhites = options.clipMax;
    const CLevelsEffect effect(levels);
    const auto histograms = ColourHistograms(source);
    const CLevelsEffect::Result result = options.method == 1 ? effect.AutoContrast(histograms) : effect.AutoLevels(histograms);
    // Earlier knots are dropped on every curve, the master included, before the colour curves are
    // set.
    m_params.Reset();
    for (size_t c = 1; c <= 3; ++c) {
        // Contrast plans one stretch for all three, kept on the master of its result.
        const CLevelsEffect::ChannelLevels& found = options.method == 1 ? result[0] : result[c];
        // A range found from 60 to 159 puts the end knots at 60/255 and 159/255.
        const double x[] = {found.inputBlack / 255.0, found.inputWhite / 255.0};
        const double y[] = {found.outputBlack / 255.0, found.outputWhite / 255.0};
        m_params.m_curves[c].Set(x, y, 2);
    }
}

void CCurvesDialogModel::Reset()
{
    m_params.Reset();
    m_channel = 0;
}
