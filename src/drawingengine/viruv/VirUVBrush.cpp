/*
 * Turns pointer movement into evenly spaced dabs. BeginStroke resets the stroke and usually paints
 * a first dab; StrokeTo then walks each segment and calls Dab at every spacing step. Dab applies
 * the tip's dynamics by changing the tip, opacity and colour for a moment, calls the virtual
 * RenderDab, and puts the settings back. RenderDab blends the tip's mask, with an optional
 * texture, into the context's target and extends the dirty rectangle. The stroke state (last
 * position, carried distance, dab counter and angle) links these calls, so BeginStroke must come
 * first.
 */
#include "src/drawingengine/viruv/VirUVBrush.h"

#include "platform/common/Assert.h"
#include "platform/kernel/Colour.h"
#include "platform/raster/BlendBrush.h"
#include "src/drawingengine/viruv/DabPlacement.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
// Steps per pixel of the diameters that dynamics give a dab.
constexpr double kDynamicSizeSteps = 4;

// Rounds halves away from zero.
int VbRoundAway(double value)
{
    return int(std::lround(value));
}
} // namespace

VirUVBrush::VirUVBrush(VirUVBrushTip* tip) : m_tip(tip) {}

void VirUVBrush::SetBrushTip(VirUVBrushTip* tip)
{
    m_tip = tip;
    // A solid brush passes its flag on to a new tip; otherwise the tip keeps its own setting.
    if (m_tip && m_solidDabs) m_tip->SetSolidDab(true);
}

void VirUVBrush::SetSolidDabs(bool solid)
{
    m_solidDabs = solid;
    if (m_tip) m_tip->SetSolidDab(solid);
}

void VirUVBrush::ResetStroke(CPoint point, bool clearDirty)
{
    m_lastPosition = point;
    m_dabCounter = 0;
    m_carriedDistance = 0;
    if (clearDirty) {
        m_strokeAngle = 0;
        m_dirtyRect.SetRectEmpty();
    }
}

void VirUVBrush::BeginStroke(WinPaintContext* context, CPoint point)
{
    ResetStroke(point, true);
    // A tip that turns with the direction waits for StrokeTo, since no stroke angle is known yet.
    if (!m_tip || m_tip->m_AngleController != DynamicsController::Direction) Dab(context, point);
}

// Places dabs along the line from the last position and carries the leftover distance into the
// next call. With spacing 10, 4 carried and a move of 25, dabs fall at 6 and 16, and 9 is carried
// on. It returns the last dab's position, or the given point when the segment is too short for the
// loop. The dirty rectangle is emptied first, so it covers this call only.
CPoint VirUVBrush::StrokeTo(WinPaintContext* context, CPoint point)
{
    m_dirtyRect.SetRectEmpty();
    double s = m_spacingOverride >= 0 ? m_spacingOverride : (m_tip ? m_tip->GetSpacing() : 1.0);
    s = std::max(s, 1.0);
    if (context && !context->GetTransform().IsIdentity()) {
        O2DLtBase inverse;
        // The spacing is measured in target pixels while the points are in stroke coordinates, so
        // the inverse transform converts it.
        if (context->GetTransform().GetInverse(inverse)) s = inverse.ApplyToLength(s);
    }
    const double dx = point.x - m_lastPosition.x, dy = point.y - m_lastPosition.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) return point;
    const double t = m_carriedDistance + d;
    if (s > t) {
        m_carriedDistance = t;
        m_lastPosition = point;
        return point;
    }
    // This case needs its own branch: the distance left after the first dab would be 0, and the
    // step calculation below divides by it.
    if (t == s) {
        Dab(context, point);
        m_carriedDistance = 0;
        m_lastPosition = point;
        return point;
    }
    const double f = s - m_carriedDistance;
    double x = m_lastPosition.x + dx * f / d, y = m_lastPosition.y + dy * f / d;
    double remaining = d - f;
    const double stepX = (point.x - x) * s / remaining, stepY = (point.y - y) * s / remaining;
    // The y difference is reversed because screen y grows downwards, so straight up is 90 and
    // straight down is 270. Position and angle are taken before the loop, as Dab overwrites
    // m_lastPosition.
    int angle = int(std::atan2(double(m_lastPosition.y - point.y), dx) * 180 / kPi);
    if (angle < 0) angle += 360;
    m_strokeAngle = angle;
    CPoint last = point;
    while (remaining >= 0) {
        // Floor rounds the same way on both sides of zero; truncation would bunch dabs around the
        // axes.
        last = CPoint(LONG(std::floor(x)), LONG(std::floor(y)));
        Dab(context, last);
        x += stepX;
        y += stepY;
        remaining -= s;
    }
    m_carriedDistance = remaining + s;
    // Dab left this at the last dab, but the carried distance already covers the way from there to
    // the end point.
    m_lastPosition = point;
    return last;
}

// Shifts hue, saturation and lightness by a random share of their deviations. A draw worth 40
// percent with hue deviation 50 adds 72 degrees, so hue 300 wraps to 12. A deviation of 0 takes no
// random number, so the settings affect the later sequence. The top byte of base is kept.
void VirUVBrush::VaryColour(DWORD base)
{
    int hue = 0, saturation = 0, lightness = 0;
    Kernel::RGBToHSL(int(base & 0xFF), int((base >> 8) & 0xFF), int((base >> 16) & 0xFF), hue, saturation, lightness);
    const VirUVBrushTip& tip = *m_tip;
    if (tip.m_HueDeviation != 0) {
        const int v = DrawRandom() * 100 / CBrushRandom::kMax;
        hue = (hue + v * tip.m_HueDeviation * 360 / 10000) % 360;
    }
    if (tip.m_SaturationDeviation != 0) {
        const int v = DrawRandom() * 100 / CBrushRandom::kMax;
        saturation = (saturation + v * tip.m_SaturationDeviation * 255 / 10000) % 255;
    }
    if (tip.m_LightnessDeviation != 0) {
        const int v = DrawRandom() * 100 / CBrushRandom::kMax;
        lightness = (lightness + v * tip.m_LightnessDeviation * 255 / 10000) % 255;
    }
    int red = 0, green = 0, blue = 0;
    Kernel::HSLToRGB(hue, saturation, lightness, red, green, blue);
    SetColour((base & 0xFF000000u) | DWORD(red) | (DWORD(green) << 8) | (DWORD(blue) << 16));
}

void VirUVBrush::Dab(WinPaintContext* context, CPoint point)
{
    VirUVBrushTip* tip = m_tip.get();
    if (!tip) {
        RenderDab(context, point);
        ++m_dabCounter;
        return;
    }
    // These copies are the basis for every varied value and are restored at the end. Without that,
    // each dab would vary the result of the one before.
    const int D = tip->GetDiameter(), A = tip->GetAngle(), O = m_opacity;
    const DWORD C = m_colour;
    const double p = tip->m_CurrentPressure;
    const int n = m_dabCounter;
    const int a = HalfTurnAngle();
    O2DLtBase inverse;
    if (!context || !context->GetTransform().GetInverse(inverse)) inverse = O2DLtBase();

    // The jitter is the percentage of the count that is always painted. A count of 10 with jitter
    // 30 gives least 3 and diff 7, so pressure 0.5 paints 3 + 4 = 7 dabs.
    const int least = tip->m_DabCount * tip->m_DabCountJitter / 100, diff = tip->m_DabCount - least;
    int count = tip->m_DabCount;
    switch (tip->m_DabCountController) {
    case DynamicsController::Direction: count = least + diff * a / 180; break;
    case DynamicsController::Pressure: count = least + VbRoundAway(diff * p); break;
    case DynamicsController::Random: count = least + DrawRandom() * diff / CBrushRandom::kMax; break;
    default: break;
    }
    for (int i = 0; i < count; ++i) {
        // The smallest size is a percentage of the diameter, but at least 1. Diameter 40 with
        // minimum 25 gives 10, so pressure 0.5 yields 25; a fade over 10 dabs reaches 28 at n = 4
        // and stays at 10 from n = 10.
        const int m = std::max(1, D * tip->GetMinDiameter() / 100);
        double size = D;
        switch (tip->m_SizeController) {
        case DynamicsController::Direction: size = m + (D - m) * a / 180.0; break;
        case DynamicsController::Pressure: size = (D - m) * p + m; break;
        case DynamicsController::Random: size = m + DrawRandom() * (D - m) / CBrushRandom::kMax; break;
        case DynamicsController::Fade:
            if (tip->m_SizeFade > 0) size = m + std::max(0, (D - m) - n * (D - m) / tip->m_SizeFade);
            break;
        default: break;
        }
        // Sizes that follow the pen go by quarter pixels, so that the tip's recent masks serve
        // the dabs of a slow change in pressure instead of one mask being built per dab.
        tip->SetDiameter(std::round(size * kDynamicSizeSteps) / kDynamicSizeSteps);

        const int R = tip->GetAngleRange();
        int angle = A;
        switch (tip->m_AngleController) {
        case DynamicsController::Direction: angle = A + m_strokeAngle * R / 360; break;
        case DynamicsController::Pressure: angle = A + int(R * p); break;
        case DynamicsController::Random: angle = A + DrawRandom() * R / CBrushRandom::kMax; break;
        default: break;
        }
        tip->SetAngle(angle);

        // The controllers below start again from O, so m_opacityFactor counts only when none of
        // them sets a value. A fade of 20 from opacity 80 gives 60 at n = 5.
        int opacity = O * m_opacityFactor / 100;
        switch (tip->m_OpacityController) {
        case DynamicsController::Direction: opacity = O * m_strokeAngle / 360; break;
        case DynamicsController::Pressure: opacity = int(O * p); break;
        case DynamicsController::Random: opacity = DrawRandom() * O / CBrushRandom::kMax; break;
        case DynamicsController::Fade:
            if (tip->m_OpacityFade > 0) opacity = std::max(0, O - n * O / tip->m_OpacityFade);
            break;
        default: break;
        }
        m_opacity = opacity;

        CPoint position = point;
        int F = tip->m_Scatter / 2;
        if (tip->m_ScatterController != DynamicsController::None && F > 0) {
            switch (tip->m_ScatterController) {
            case DynamicsController::Direction: F = m_strokeAngle * F / 360; break;
            case DynamicsController::Pressure: F = int((F * D / 100) * p); break;
            case DynamicsController::Random: F = (DrawRandom() * F * D / 100) / CBrushRandom::kMax; break;
            default: break;
            }
            const double theta = DrawRandom() * 2 * kPi / CBrushRandom::kMax - kPi;
            O2DDblSize offset{double(int(F * std::cos(theta))), double(int(F * std::sin(theta)))};
            // The offset is in target pixels, and RenderDab will transform the position, so the
            // offset is first taken back to stroke coordinates.
            inverse.ApplyTo(offset);
            position += CSize(LONG(offset.cx), LONG(offset.cy));
        }
        if (tip->m_ColourVariationEnabled) VaryColour(C);
        RenderDab(context, position);
    }
    m_lastPosition = point;
    tip->SetDiameter(D);
    tip->SetAngle(A);
    m_opacity = O;
    SetColour(C);
    ++m_dabCounter;
}

// Samples the texture at target coordinates rather than from the dab's corner, so neighbouring
// dabs continue one fixed pattern. At scale 200 the factor is 0.5 and each mask pixel covers two
// target pixels. The rectangle must not reach below 0, where the remainder would be a negative
// index.
Kernel::CPtr<CMemoryBitmap> VirUVBrush::GetTexturePatch(const CRect& rect)
{
    if (!m_tip || !m_tip->m_TextureEnabled || rect.IsRectEmpty()) return nullptr;
    const CMemoryBitmap* mask = m_tip->GetTextureMask();
    if (!mask || m_tip->m_Scale <= 0) return nullptr;
    Kernel::CPtr<CMemoryBitmap> patch(new CMemoryBitmap);
    if (!patch->CreateBitmap(rect.Width(), rect.Height(), 8, Kernel::ColourOrder::Grey, 0, false, 0)) return nullptr;
    const double factor = 100.0 / m_tip->m_Scale;
    const LONG mw = mask->Width(), mh = mask->Height();
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        const BYTE* from = mask->GetRow(LONG(y * factor) % mh);
        BYTE* to = patch->GetRow(y - rect.top);
        for (LONG x = rect.left; x < rect.right; ++x) to[x - rect.left] = from[LONG(x * factor) % mw];
    }
    return patch;
}

void VirUVBrush::RenderDab(WinPaintContext* context, CPoint point)
{
    if (m_solidDabs) {
        RenderSolidDab(context, point);
        return;
    }
    if (!context || !m_tip) {
        OCAssertFailed("Verify failed", kVirUVModule, "VirUVBrush", 431);
        return;
    }
    Kernel::CBaseBitmap* target = context->GetTarget();
    if (!target) {
        OCAssertFailed("Verify failed", kVirUVModule, "VirUVBrush", 439);
        return;
    }
    // The mask is fetched before GetSize, because a tip may rebuild its dab here and change its
    // size.
    const Kernel::CPtr<CMemoryBitmap> mask = m_tip->GetDabBitmap(target->GetBitsPerChannel());
    if (!mask) {
        OCAssertFailed("Verify failed", kVirUVModule, "VirUVBrush", 446);
        return;
    }
    const CSize size = m_tip->GetSize();
    O2DDblPoint at(point);
    context->GetTransform().ApplyTo(at);
    const O2DDblRect placement = ExactDabRect(at, size);
    // The placement can lie between pixels, so rounding outwards keeps the partly covered edge
    // pixels.
    const CRect area = placement.RoundOut() & context->GetClipBounds();
    if (area.IsRectEmpty()) return;
    AddDirty(area);
    const Kernel::CPtr<CMemoryBitmap> texture = GetTexturePatch(area);
    // m_colour holds red in its low byte, while the blend colour has alpha on top, then red, green
    // and blue. Pure red 0x0000FF at opacity 50 becomes 0x7FFF0000.
    const DWORD colour = (DWORD(std::clamp(m_opacity, 0, 100) * 255 / 100) << 24) | ((m_colour & 0xFF) << 16) |
                         (m_colour & 0xFF00) | ((m_colour >> 16) & 0xFF);
    BlendBrushBilinear(*target, area, *mask, mask->GetBounds(), texture.get(),
                       texture ? texture->GetBounds() : CRect(), colour, placement, context->m_lockTransparency);
}

void VirUVBrush::RenderSolidDab(WinPaintContext* context, CPoint point)
{
    if (!context || !m_tip || !context->GetTarget()) return;
    Kernel::CBaseBitmap& target = *context->GetTarget();
    const Kernel::CPtr<CMemoryBitmap> mask = m_tip->GetDabBitmap(8);
    if (!mask) return;
    O2DDblPoint at(point);
    context->GetTransform().ApplyTo(at);
    const CSize size = m_tip->GetSize();
    // Solid dabs sit on whole pixels: 10.7 with width 5 starts at 10 - 2 = 8.
    const CPoint corner(LONG(std::floor(at.x)) - size.cx / 2, LONG(std::floor(at.y)) - size.cy / 2);
    const CRect dab(corner.x, corner.y, corner.x + size.cx, corner.y + size.cy);
    const CRect area = dab & context->GetClipBounds();
    if (area.IsRectEmpty()) return;
    AddDirty(area);
    const Kernel::CPtr<CMemoryBitmap> texture = GetTexturePatch(area);
    // Subtracting the corner turns the clipped area into the matching part of the mask.
    BlendSolidBrush(target, area, *mask, area - corner, m_colour & 0xFFFFFF, std::clamp(m_opacity, 0, 100) * 255 / 100,
                    texture.get(), texture ? texture->GetBounds() : CRect(), m_blendMode, context->m_lockTransparency);
}
