/*
 * Turns a pixel's match with the chosen colour range into a weight, then uses that weight to shift
 * the colour, paint a preview or fill a mask. Do picks the path from m_mode: the replacing loops
 * pass MatchWeight's result to ShiftColour, while ShowWeights paints what PixelWeight returns.
 * FillWeightMask stands apart from m_mode and shares PixelWeight, except that a CIELAB box on
 * 32-bit pixels is converted in runs and weighed by LabWeight. The settings are plain members read
 * throughout a run, by several threads at once in FillWeightMask, so they must be set beforehand
 * and left alone until it ends.
 */
#include "platform/raster/filters/ReplaceColourFilter.h"

#include "platform/kernel/Colour.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/CielabRow.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Halves go up for negative values too: 2.5 gives 3, but -2.5 gives -2, where std::lround would
// give -3.
int RoundHalfUp(double value) { return int(std::floor(value + 0.5)); }

// x / 65025 for products of three bytes, rounded.
unsigned Div65025(unsigned x) { return (x + (x >> 7) + 32768) >> 16; }

bool IsColour32(const Kernel::CBaseBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder();
    return bitmap.GetBitsPerPixel() == 32 && (order == Kernel::ColourOrder::RGB || order == Kernel::ColourOrder::BGR);
}

bool IsGreyAlpha16(const Kernel::CBaseBitmap& bitmap)
{
    return bitmap.GetBitsPerPixel() == 16 && bitmap.GetColourOrder() == Kernel::ColourOrder::GreyAlpha;
}

// CMYK with 8-bit channels, with or without alpha.
bool IsCmyk8(const Kernel::CBaseBitmap& bitmap)
{
    return bitmap.GetColourOrder() == Kernel::ColourOrder::CMYK && bitmap.GetBitsPerChannel() == 8;
}

} // namespace

// Hue row 0 is a placeholder, since HueWeight refuses selection 0; row 1 starts above its end
// because it crosses 0 degrees. A tone row holds the start of the rise, the start and end of full
// weight, and the end of the fall. The -1 and 256 lie just outside the byte range, so 0 and 255
// get full weight and no slope has zero width to divide by.
CReplaceColourFilter::CReplaceColourFilter()
    : m_hueRanges{{{0, 0}, {300, 60}, {0, 120}, {60, 180}, {120, 240}, {180, 300}, {240, 360}}},
      m_toneRanges{{{152, 189, 255, 256}, {67, 104, 151, 188}, {-1, 0, 66, 103}}}
{
}

bool CReplaceColourFilter::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    return bitmap.HasPixels() && (IsColour32(bitmap) || IsGreyAlpha16(bitmap) || IsCmyk8(bitmap));
}

int CReplaceColourFilter::Apply(const FilterParamBlock& block)
{
    // The base class's result is dropped, so a stopped run reports kDone as well.
    CEffectFilter::Apply(block);
    return kDone;
}

bool CReplaceColourFilter::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !bitmap->HasPixels()) return false;
    // The exact comparison with 1000.0 works because that is the initial value of m_lMin, an
    // untouched box whose minimum lies above its maximum.
    if (m_mode == Replace) {
        // An empty range or no shift changes nothing.
        if (m_lMin == 1000.0 || (m_hue == 0 && m_saturation == 0 && m_lightness == 0)) return true;
        if (IsColour32(*bitmap)) Replace32(*bitmap);
        else if (IsCmyk8(*bitmap)) ReplaceCmyk(*bitmap);
    } else if (m_mode >= Overlay && m_mode <= WhiteMatte) {
        ShowWeights(*bitmap);
    }
    // The replacing loops work in place and may stop early, so false can leave a bitmap whose
    // first rows are already changed.
    return !IsAborting();
}

double CReplaceColourFilter::FallOff(int distance) const
{
    if (m_smoothness <= 0 || distance >= m_smoothness) return 0;
    return 1.0 - double(distance) / m_smoothness;
}

double CReplaceColourFilter::MatchWeight(int red, int green, int blue) const
{
    float l, a, b;
    Kernel::RGBToLab(red, green, blue, l, a, b);
    return LabWeight(l, a, b);
}

double CReplaceColourFilter::LabWeight(float l, float a, float b) const
{
    // Distances are rounded to whole units, so with smoothness on, a value 0.4 outside the box
    // counts as distance 0 and keeps full weight.
    const auto outside = [](double value, double low, double high) {
        return value < low ? RoundHalfUp(low - value) : value > high ? RoundHalfUp(value - high) : 0;
    };
    if (l >= m_lMin && l <= m_lMax && a >= m_aMin && a <= m_aMax && b >= m_bMin && b <= m_bMax) return 1;
    if (m_smoothness <= 0) return 0;
    // The farthest axis alone decides, so the soft edge keeps the shape of a box. With l 3.2 too
    // low, a 7.6 too high and b inside, the distances are 3, 8 and 0; a smoothness of 20 then
    // gives 1 - 8/20 = 0.6.
    return FallOff(std::max({outside(l, m_lMin, m_lMax), outside(a, m_aMin, m_aMax), outside(b, m_bMin, m_bMax)}));
}

double CReplaceColourFilter::MatchWeightGrey(int grey) const
{
    float l, a, b;
    Kernel::RGBToLab(grey, grey, grey, l, a, b);
    // The a and b limits are not consulted for a grey, so a box around a strong red also matches
    // greys of the same lightness.
    if (l >= m_lMin && l <= m_lMax) return 1;
    return FallOff(l < m_lMin ? RoundHalfUp(m_lMin - l) : RoundHalfUp(l - m_lMax));
}

// The weight is a triangle over the hue range, highest in its middle, multiplied by saturation and
// value, so pale or dark colours count less. For reds, hue 330 turns to 30 in a range of 0 to 120;
// middle and half are both 60, so the triangle gives 30 * 255 / 60 = 127, which stays 127 at full
// saturation and value.
int CReplaceColourFilter::HueWeight(int selected, int red, int green, int blue) const
{
    if (selected < 1 || selected > 6) return 0;
    int start = m_hueRanges[size_t(selected)][0], end = m_hueRanges[size_t(selected)][1];
    int hue, saturation, value;
    Kernel::RGBToHSV(red, green, blue, hue, saturation, value);
    if (start > end) {
        // A range across 0 (reds): turn every hue so that the range starts at 0.
        hue -= start;
        if (hue < 0) hue += 360;
        end = end - start + 360;
        start = 0;
    }
    if (hue <= start || hue >= end) return 0;
    const int middle = (start + end) / 2, half = middle - start;
    const unsigned tri = unsigned((half - std::abs(hue - middle)) * 255 / half);
    // Multiplying by 257, adding 256 and shifting by 16 stands in for a division by 255; 255 * 255
    // comes out as exactly 255.
    const unsigned sv = (unsigned(saturation) * unsigned(value) * 257 + 256) >> 16;
    return int((tri * sv * 257 + 256) >> 16);
}

// The weight rises, holds at 255 and falls again. For midtones, luminance 85 gives (85 - 67) * 255
// / 37 = 124, and 170 gives 255 - 19 * 255 / 37 = 125.
int CReplaceColourFilter::ToneWeight(int tone, int luminance) const
{
    if (tone < 0 || tone > 2) return 0;
    const auto& [e, f, g, h] = m_toneRanges[size_t(tone)];
    if (luminance < e || luminance > h) return 0;
    if (luminance < f) return (luminance - e) * 255 / (f - e);
    if (luminance <= g) return 255;
    return 255 - (luminance - g) * 255 / (h - g);
}

void CReplaceColourFilter::ShiftColour(double weight, int& red, int& green, int& blue) const
{
    // A pure lightness change skips the trip through HSL and its rounding.
    if (m_hue != 0 || m_saturation != 0) {
        int hue, saturation, lightness;
        Kernel::RGBToHSL(red, green, blue, hue, saturation, lightness);
        // The cast drops the fraction toward zero, so a shift of -25 at weight 0.5 turns the hue
        // by -12. One correction by 360 is enough as long as the shift itself is no more than a
        // full turn.
        hue += int(m_hue * weight);
        if (hue > 360) hue -= 360;
        else if (hue < 0) hue += 360;
        // A positive shift covers a percentage of the way to 255, a negative one of the way to 0:
        // saturation 100 becomes 177 at +50 and 50 at -50.
        const int t = RoundHalfUp(m_saturation * weight);
        if (t > 0) saturation += (255 - saturation) * t / 100;
        else if (t < 0) saturation += saturation * t / 100;
        Kernel::HSLToRGB(hue, std::clamp(saturation, 0, 255), lightness, red, green, blue);
    }
    // Lightness acts on the channels after the hue step, toward white or black. A setting of 50 at
    // weight 0.5 makes x 0.25, so a channel of 100 gains 39 and becomes 139; at -50 it drops to
    // 75.
    const double x = m_lightness * weight / 100;
    if (x == 0) return;
    for (int* c : {&red, &green, &blue})
        *c = std::clamp(*c + RoundHalfUp(x > 0 ? (255 - *c) * x : *c * x), 0, 255);
}

void CReplaceColourFilter::Replace32(Kernel::CBaseBitmap& bitmap) const
{
    const int rows = bitmap.Height();
    for (int y = 0; y < rows; ++y) {
        BYTE* p = bitmap.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += 4) {
            // The bytes as the kernel's packed form holds them: the third is red.
            int red = p[2], green = p[1], blue = p[0];
            const double weight = MatchWeight(red, green, blue);
            if (weight <= 0) continue;
            ShiftColour(weight, red, green, blue);
            p[0] = BYTE(blue), p[1] = BYTE(green), p[2] = BYTE(red);
        }
        // Stopping is checked between rows, so no row is left half done.
        if (!ReportProgress(y, rows - 1)) return;
    }
}

void CReplaceColourFilter::ReplaceCmyk(Kernel::CBaseBitmap& bitmap) const
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int order = bitmap.GetColourOrder(), step = layout.BytesPerPixel(), rows = bitmap.Height();
    for (int y = 0; y < rows; ++y) {
        BYTE* p = bitmap.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += step) {
            const DWORD colour = Kernel::UnpackColour(order, layout, p);
            int red = int(colour & 0xFF), green = int((colour >> 8) & 0xFF), blue = int((colour >> 16) & 0xFF);
            const double weight = MatchWeight(red, green, blue);
            // Going through RGB need not give back the same four inks, so pixels without weight
            // are skipped before PackColour can rewrite them.
            if (weight <= 0) continue;
            ShiftColour(weight, red, green, blue);
            // The top byte of the unpacked colour goes back as it came; the shift touches the
            // lower three.
            Kernel::PackColour(order, layout, (colour & 0xFF000000u) | DWORD(red) | DWORD(green) << 8 | DWORD(blue) << 16,
                               p);
        }
        if (!ReportProgress(y, rows - 1)) return;
    }
}

// Selection 0 is the CIELAB box; for colour bitmaps 1 to 6 are hue ranges and 7 to 9 tones.
// Whether the result is -1 depends on the bitmap's format and the selection, not on the pixel, and
// both callers rely on that.
int CReplaceColourFilter::PixelWeight(const Kernel::CBaseBitmap& bitmap, const BYTE* p, bool forMask) const
{
    // The mask cuts the fraction off where the preview rounds: a weight of 0.65 is 165.75, so 165
    // in the mask and 166 on screen.
    const auto scaled = [forMask](double weight) {
        return forMask ? int(weight * 255) : RoundHalfUp(weight * 255);
    };
    if (IsColour32(bitmap)) {
        if (m_selectedColour == 0) return scaled(MatchWeight(p[2], p[1], p[0]));
        if (m_selectedColour <= 6) return HueWeight(m_selectedColour, p[2], p[1], p[0]);
        if (m_selectedColour <= 9) return ToneWeight(m_selectedColour - 7, int(Kernel::GetLuminance(p[2], p[1], p[0])));
        return -1;
    }
    if (IsGreyAlpha16(bitmap)) {
        if (m_selectedColour == 0) return scaled(MatchWeightGrey(p[0]));
        // A grey sample serves as its own luminance, and the tones follow the box directly because
        // there are no hue selections in between.
        if (m_selectedColour <= 3) return ToneWeight(m_selectedColour - 1, p[0]);
    }
    return -1;
}

void CReplaceColourFilter::ShowWeights(Kernel::CBaseBitmap& bitmap) const
{
    if (!IsColour32(bitmap) && !IsGreyAlpha16(bitmap)) return;
    const int step = bitmap.GetBytesPerPixel(), colours = step - 1;
    for (int y = 0; y < bitmap.Height(); ++y) {
        BYTE* p = bitmap.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += step) {
            // The weight must be taken before the channel loop overwrites the bytes it is worked
            // out from.
            const int w = PixelWeight(bitmap, p, false);
            // This can happen at the first pixel alone, so the picture is still untouched.
            if (w < 0) return;
            const unsigned weight = unsigned(std::clamp(w, 0, 255)), alpha = p[colours];
            for (int c = 0; c < colours; ++c) {
                const unsigned v = p[c];
                // With v 200, weight 128 and alpha 255, the black matte gives 100 and the white
                // matte adds the missing 127 to reach 227. The largest sum is 255 cubed, which
                // fits in 32 bits.
                switch (m_mode) {
                case Overlay: p[c] = BYTE(Div65025(v * (255 - weight) * alpha)); break;
                case Greyscale: p[c] = BYTE(weight); break;
                case BlackMatte: p[c] = BYTE(Div65025(v * weight * alpha)); break;
                default: p[c] = BYTE(Div65025(v * weight * alpha + (255 - weight) * 65025)); break;
                }
            }
            // Except in Greyscale, alpha is already multiplied into the colours, so keeping it
            // would apply it twice.
            p[colours] = 255;
        }
    }
}

bool CReplaceColourFilter::FillWeightMask(const Kernel::CBaseBitmap& bitmap, Kernel::CBaseBitmap& mask) const
{
    if (!bitmap.HasPixels() || !mask.HasPixels() || mask.GetBitsPerPixel() != 8 || mask.Width() < bitmap.Width() ||
        mask.Height() < bitmap.Height())
        return false;
    // A dummy pixel asks whether this format and selection have a weight at all before the mask is
    // touched; four bytes cover both pixel sizes.
    const BYTE probe[4] = {};
    if (PixelWeight(bitmap, probe, true) < 0) return false;
    const int step = bitmap.GetBytesPerPixel(), alphaAt = step - 1;
    if (IsColour32(bitmap) && m_selectedColour == 0) {
        // The CIELAB box: the colours of a run of pixels converted in one go.
        const CielabBox box{m_lMin, m_lMax, m_aMin, m_aMax, m_bMin, m_bMax};
        // Each task writes one mask row and has its own run buffers, so rows need no locking.
        tbb::parallel_for(0, bitmap.Height(), [&](int y) {
            constexpr int kRun = 256;
            float l[kRun], a[kRun], b[kRun];
            const BYTE* row = bitmap.GetRow(y);
            BYTE* to = mask.GetRow(y);
            for (int x0 = 0; x0 < bitmap.Width(); x0 += kRun) {
                // The last run may be short: a width of 600 is done as 256, 256 and 88.
                const int count = std::min(kRun, bitmap.Width() - x0);
                const BYTE* p = row + std::ptrdiff_t(x0) * step;
                CielabRow(p, count, l, a, b);
                // Inside the box the weight is whole; only outside it does the smoothness count.
                if (m_smoothness <= 0)
                    MarkInsideCielabBox(p, count, l, a, b, box, to + x0);
                else
                    for (int i = 0; i < count; ++i, p += step)
                        if (p[alphaAt] != 0)
                            if (const int w = int(LabWeight(l[i], a[i], b[i]) * 255); w > 0) to[x0 + i] = BYTE(std::min(w, 255));
            }
        });
        return true;
    }
    // Zero weights and transparent pixels are not written, so whatever the mask held there stays.
    tbb::parallel_for(0, bitmap.Height(), [&](int y) {
        const BYTE* p = bitmap.GetRow(y);
        BYTE* to = mask.GetRow(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += step)
            if (p[alphaAt] != 0)
                if (const int w = PixelWeight(bitmap, p, true); w > 0) to[x] = BYTE(std::min(w, 255));
    });
    return true;
}
