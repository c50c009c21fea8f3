/*
 * Turns a layer's blurred coverage into shadows and glows. Each Render gets that coverage from
 * CEffectsRender, shapes it into a plane of values up to 1 and hands it back through Add with the
 * effect's colour, opacity and blend mode. The two shadows and the outer glow share Spread, which
 * shifts and strengthens the coverage; the inner glow does its own strengthening because it
 * inverts first. The last value given to Add is false for the drop shadow and outer glow and true
 * for the two inner effects.
 */
#include "src/effects/BlurredAlphaEffects.h"

#include "platform/raster/BlendMode.h"
#include "platform/raster/layereffects/EffectKernels.h"
#include "src/effects/EffectsRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The two base classes get only runtime class information; the four effects can also be created
// while reading an archive, and the 1 is their schema number.
IMPLEMENT_DYNAMIC(CBlurredAlphaEffect, CLayerEffect)
IMPLEMENT_DYNAMIC(CShadowEffect, CBlurredAlphaEffect)
IMPLEMENT_SERIAL(CDropShadowEffect, CShadowEffect, 1)
IMPLEMENT_SERIAL(CInnerShadowEffect, CShadowEffect, 1)
IMPLEMENT_SERIAL(COuterGlowEffect, CBlurredAlphaEffect, 1)
IMPLEMENT_SERIAL(CInnerGlowEffect, CBlurredAlphaEffect, 1)

namespace {
constexpr double kFullTurn = 6.283185307179586;
constexpr DWORD kGlowColour = 0xFFFFBE; // pale yellow, red in the high byte

CEffectPlane BlurredInverse(const CEffectPlane& plane)
{
    CEffectPlane inverse = plane;
    for (float& value : inverse.values) value = 1.0f - value;
    return inverse;
}
} // namespace

// --- CBlurredAlphaEffect ---

CBlurredAlphaEffect::CBlurredAlphaEffect(DWORD colour, int opacity, int mode, double radius)
{
    SetColour(colour);
    SetOpacity(opacity);
    SetBlendMode(mode);
    m_radius = radius;
}

const CParamSchema<CBlurredAlphaEffect>& CBlurredAlphaEffect::Fields()
{
    static const CParamSchema<CBlurredAlphaEffect> schema(1, {
        ParamField<&CBlurredAlphaEffect::m_radius>("Radius", 5.0).Range(0.0, 500.0).Finite(),
        ParamField<&CBlurredAlphaEffect::m_intensity>("Intensity", 1.0).Range(1.0, 10.0).Finite(),
    });
    return schema;
}

std::vector<CLayerEffect::ScaledSize> CBlurredAlphaEffect::Sizes()
{
    // The entries point at this object's members, so they are usable only while it lives. The
    // limits repeat those in Fields and have to change with them.
    return {{&m_radius, 0.0, 500.0}};
}

CEffectPlane CBlurredAlphaEffect::Spread(CEffectsRender& render, int dx, int dy) const
{
    // The loop reads up to dx and dy pixels outside the output, so the blur is asked for with a
    // margin of the larger shift.
    const CEffectPlane& blurred = render.Blurred(m_radius, std::max(std::abs(dx), std::abs(dy)));
    const CRect& out = render.Output();
    // The plane starts unset, so the loop below has to write each of its pixels.
    CEffectPlane result = CEffectPlane::Uncleared(out);
    const float intensity = float(m_intensity);
    for (int y = out.top; y < out.bottom; ++y) {
        float* to = result.Row(y);
        // Reading at x - dx moves the coverage right by dx. The cap matters for intensities above
        // 1: 0.4 * 5 = 2.0 becomes 1.
        for (int x = out.left; x < out.right; ++x) to[x] = std::min(1.0f, blurred.At(x - dx, y - dy) * intensity);
    }
    return result;
}

// --- CShadowEffect ---

CShadowEffect::CShadowEffect() : CEffectFields(0x000000u, 191, BlendMode::Multiply, 5.0) {}

const CParamSchema<CShadowEffect>& CShadowEffect::Fields()
{
    static const CParamSchema<CShadowEffect> schema(1, {
        ParamField<&CShadowEffect::m_angle>("Angle", 5.497787143782138).Range(-kFullTurn, kFullTurn).Finite(),
        ParamField<&CShadowEffect::m_distance>("Distance", 5.0).Range(0.0, 1000.0).Finite(),
    });
    return schema;
}

std::vector<CLayerEffect::ScaledSize> CShadowEffect::Sizes()
{
    auto sizes = CBlurredAlphaEffect::Sizes();
    sizes.push_back({&m_distance, 0.0, 1000.0});
    return sizes;
}

int CShadowEffect::GetReach() const
{
    // Rounded up, as Offset may round a distance of 5.5 to 6 pixels.
    return EffectKernels::BlurReach(GetRadius()) + int(std::ceil(m_distance));
}

CPoint CShadowEffect::Offset() const
{
    // The image's y runs downwards, so the sine is negated. Distance 5 at 315 degrees: 3.54 rounds
    // to 4 and -3.54 to -4, giving (4, 4).
    return CPoint(int(std::lround(m_distance * std::cos(m_angle))), int(-std::lround(m_distance * std::sin(m_angle))));
}

std::string CDropShadowEffect::GetName() const
{
    return "Drop Shadow";
}

void CDropShadowEffect::Render(CEffectsRender& render) const
{
    const CPoint shift = Offset();
    render.Add(GetKind(), {Spread(render, shift.x, shift.y), GetColour(), {}, GetOpacity(), GetBlendMode(), false});
}

std::string CInnerShadowEffect::GetName() const
{
    return "Inner Shadow";
}

void CInnerShadowEffect::Render(CEffectsRender& render) const
{
    const CPoint shift = Offset();
    // Inverted after the intensity is applied: 0.4 at intensity 2 gives 1 - 0.8 = 0.2.
    render.Add(GetKind(),
               {BlurredInverse(Spread(render, shift.x, shift.y)), GetColour(), {}, GetOpacity(), GetBlendMode(), true});
}

// --- glows ---

COuterGlowEffect::COuterGlowEffect() : CBlurredAlphaEffect(kGlowColour, 191, BlendMode::Screen, 10.0) {}

std::string COuterGlowEffect::GetName() const
{
    return "Outer Glow";
}

int COuterGlowEffect::GetReach() const
{
    return EffectKernels::BlurReach(GetRadius());
}

void COuterGlowEffect::Render(CEffectsRender& render) const
{
    render.Add(GetKind(), {Spread(render, 0, 0), GetColour(), {}, GetOpacity(), GetBlendMode(), false});
}

CInnerGlowEffect::CInnerGlowEffect() : CEffectFields(kGlowColour, 191, BlendMode::Screen, 10.0) {}

const CParamSchema<CInnerGlowEffect>& CInnerGlowEffect::Fields()
{
    static const CParamSchema<CInnerGlowEffect> schema(1, {
        ParamField<&CInnerGlowEffect::m_source>("Source", kEdge).Range(kCentre, kEdge),
    });
    return schema;
}

std::string CInnerGlowEffect::GetName() const
{
    return "Inner Glow";
}

int CInnerGlowEffect::GetInputReach() const
{
    return EffectKernels::BlurReach(GetRadius());
}

void CInnerGlowEffect::Render(CEffectsRender& render) const
{
    // From the edge the glow is strongest where the blurred coverage falls; from the centre,
    // where it stays whole.
    CEffectPlane glow = m_source == kEdge ? BlurredInverse(render.Blurred(GetRadius()))
                                          : CEffectPlane(render.Blurred(GetRadius()));
    const float intensity = float(GetIntensity());
    // Here the intensity follows the inversion: (1 - 0.4) * 2 = 1.2 is capped at 1. Both branches
    // above made a copy, so the render's own blurred plane stays as it was.
    for (float& value : glow.values) value = std::min(1.0f, value * intensity);
    render.Add(GetKind(), {std::move(glow), GetColour(), {}, GetOpacity(), GetBlendMode(), true});
}
