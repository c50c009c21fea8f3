/*
 * Computes how a picked colour changes curves, levels or hue range parameters, in place.
 * PickEndPoint finds the kind of parameters by cast and sets one end of the red, green and blue
 * channels, for curves through SetSplineEndKnots. AddCurveKnot and CentreHueRange check their
 * index before they touch anything, so a false result means that the parameters are unchanged.
 * Curves store tones as 0 to 1 while colours use 0 to 255, hence the conversions by 255.
 */
#include "src/tools/pickup/AdjustmentPicks.h"

#include "platform/kernel/Colour.h"
#include "platform/kernel/Spline.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"

#include <cmath>

namespace {

constexpr int kApRgb = 3;

// Red is the lowest byte: 0xFF336699 gives 153 for channel 0, 102 for channel 1 and 51 for channel
// 2.
int ApChannelValue(DWORD colour, int channel) { return int((colour >> (8 * channel)) & 0xFF); }

// Rounds to the nearest level, so 0.5 * 255 = 127.5 gives 128. Truncation could lose a level on
// the way from level to fraction and back.
int ApLevel(double x) { return int(std::lround(x * 255)); }

} // namespace

void AdjustmentPicks::SetSplineEndKnots(Kernel::CSpline& curve, int a, int b)
{
    // Levels in order stay as given. Otherwise b is dropped and the pair is rebuilt around a: 100
    // and 90 become 99 and 101, 0 and 0 become 0 and 2, and 255 and 10 become 253 and 255.
    if (a >= b) {
        if (a - 1 < 0) {
            a = 0;
            b = 2;
        } else {
            b = a + 1;
            a = a - 1;
            if (b > 255) {
                b = 255;
                a = 253;
            }
        }
    }
    auto& knots = curve.GetKnots();
    if (knots.size() < 2) return;
    knots.front().x = a / 255.0;
    curve.UpdateFromKnots();
    knots.back().x = b / 255.0;
    curve.UpdateFromKnots();
}

bool AdjustmentPicks::PickEndPoint(CFilterParams& params, DWORD colour, bool blackPoint)
{
    if (auto* curves = dynamic_cast<CCurvesParams*>(&params)) {
        int kept[kApRgb];
        for (int c = 0; c < kApRgb; ++c) {
            const auto& knots = curves->m_curves[size_t(c + 1)].GetKnots();
            // The opposite end must be read before Reset, which would wipe it. Index 0 is the
            // master curve, so the colour channels start at 1.
            kept[c] = ApLevel(blackPoint ? knots.back().x : knots.front().x);
        }
        curves->Reset();
        for (int c = 0; c < kApRgb; ++c) {
            const int value = ApChannelValue(colour, c);
            Kernel::CSpline& curve = curves->m_curves[size_t(c + 1)];
            if (blackPoint) SetSplineEndKnots(curve, value, kept[c]);
            else SetSplineEndKnots(curve, kept[c], value);
        }
        return true;
    }
    if (auto* levels = dynamic_cast<CLevelsParams*>(&params)) {
        // Levels need no reset: only the picked input of each colour channel changes, and the
        // other end stays.
        for (int c = 0; c < kApRgb; ++c) {
            if (blackPoint) levels->SetInput1(c + 1, ApChannelValue(colour, c));
            else levels->SetInput2(c + 1, ApChannelValue(colour, c));
        }
        return true;
    }
    return false;
}

bool AdjustmentPicks::AddCurveKnot(CCurvesParams& params, int channel, DWORD colour)
{
    if (channel < 0 || channel > kApRgb) return false;
    // The master curve has no byte of its own in the colour, so it takes the luminance; channels 1
    // to 3 read bytes 0 to 2.
    const int level = channel == 0 ? int(Kernel::GetLuminance(unsigned(ApChannelValue(colour, 0)),
                                                              unsigned(ApChannelValue(colour, 1)),
                                                              unsigned(ApChannelValue(colour, 2))))
                                   : ApChannelValue(colour, channel - 1);
    Kernel::CSpline& curve = params.m_curves[size_t(channel)];
    const double x = level / 255.0;
    // The value must come from the interpolation the curve itself uses, or the knot would land
    // beside the curve. Level 51 gives x = 0.2.
    curve.AddKnot(x, curve.m_linear ? curve.LinearInterpolate(x) : curve.CubicInterpolate(x));
    return true;
}

bool AdjustmentPicks::CentreHueRange(CHSLParams& params, int range, DWORD colour)
{
    if (range < 0 || range >= CHSLParams::kRanges) return false;
    int hue = 0, saturation = 0, lightness = 0;
    Kernel::RGBToHSL(ApChannelValue(colour, 0), ApChannelValue(colour, 1), ApChannelValue(colour, 2), hue, saturation,
                     lightness);
    CHSLParams::Bounds& bounds = params.m_bounds[size_t(range)];
    // The middle is taken between the two inner bounds, and all bounds then turn by the same
    // shift.
    const int shift = hue - Kernel::MidHue(bounds[1], bounds[2]);
    for (int& angle : bounds) {
        // The remainder keeps the sign of a negative sum, so it needs the correction: with a shift
        // of -150, a bound of 100 becomes -50 and then 310.
        angle = (angle + shift) % 360;
        if (angle < 0) angle += 360;
    }
    return true;
}
