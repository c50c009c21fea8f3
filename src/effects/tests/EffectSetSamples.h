/*
 * Builds the sample data that round-trip tests compare: small 32-bit textures, and a set of eight
 * effects with settings moved off their defaults. The set's bitmaps come from the 2 x 2 pattern,
 * which is made by the general texture builder. Each call makes new objects, so a test may change
 * what it gets.
 */
#pragma once
// Effect sets for tests that carry effects through their stored forms.
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/LayerEffects.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/effects/SurfaceEffects.h"

#include <initializer_list>
#include <memory>

// A 32-bit BGR bitmap with alpha of the pixels 0xAARRGGBB, row after row.
inline std::unique_ptr<Kernel::CMemoryBaseBitmap> Texture(int width, int height, const std::vector<DWORD>& argb)
{
    // argb must hold at least width * height pixels, as the iterator is not checked against its
    // end.
    auto bitmap = std::make_unique<Kernel::CMemoryBaseBitmap>();
    bitmap->Create(width, height, 32, Kernel::ColourOrder::BGR, 0);
    auto pixel = argb.begin();
    // The lowest byte goes first, which gives blue, green, red, alpha in memory: 0xFFFF0000
    // becomes 00 00 FF FF.
    for (int y = 0; y < height; ++y)
        for (BYTE* to = bitmap->GetRow(y); to < bitmap->GetRow(y) + 4 * width; to += 4, ++pixel)
            for (int i = 0; i < 4; ++i) to[i] = BYTE(*pixel >> (8 * i));
    return bitmap;
}

// A 2 x 2 pattern: red, green / blue, half-transparent white.
inline std::unique_ptr<Kernel::CMemoryBaseBitmap> TwoByTwo()
{
    return Texture(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu});
}

// A set holding every kind, each with settings away from its defaults.
inline CLayerEffects EveryKindChanged()
{
    CDropShadowEffect drop;
    drop.SetRadius(12.5);
    drop.SetDistance(7);
    drop.SetAngle(1.25);
    drop.SetIntensity(2);
    CInnerShadowEffect innerShadow;
    innerShadow.SetColour(0x102030);
    innerShadow.SetOpacity(40);
    COuterGlowEffect outerGlow;
    outerGlow.SetBlendMode(5);
    outerGlow.SetRadius(3);
    CInnerGlowEffect innerGlow;
    innerGlow.SetSource(CInnerGlowEffect::kCentre);
    CBevelEmbossEffect bevel;
    bevel.SetStyle(CBevelEmbossEffect::Pillow);
    bevel.SetSoften(4);
    bevel.SetHighlightColour(0x00FF00);
    bevel.SetInvert(true);
    CColourFillEffect fill;
    fill.SetColour(0xABCDEF);
    CStrokeEffect stroke;
    stroke.SetWidth(9);
    stroke.SetAlignment(CStrokeEffect::Centre);
    stroke.SetFillType(3);
    stroke.SetReverse(true);
    stroke.SetGradient(Kernel::CGradientSolid(0xFF0000FFu, 0x8000FF00u));
    stroke.SetPattern(*TwoByTwo());
    CPhongBevelLayerEffect phong;
    phong.exponent = 42;
    phong.bump3DEnabled = true;
    phong.patternMap.xCurvature = 0.25;
    phong.surface.function.kind = 5;
    phong.surface.function.seed = 999;
    phong.pattern.gain = 0.3;
    // Joins the light a new effect already has, so the stored list has more than one entry.
    phong.lights.push_back(C3DLight{1.0, 0.5, 0x0000FF});
    phong.SetBumpBitmap(*TwoByTwo());
    phong.SetReflectionBitmap(*TwoByTwo());
    const Kernel::CGradientSolid colours(0xFF00FF00u, 0xFFFF0000u);
    phong.pattern.SetGradient(&colours);
    Kernel::CGradientSpline contour;
    // The middle knot lifts 0.4 to 0.8, which bends the contour away from a straight line.
    const double knotsX[] = {0.0, 0.4, 1.0}, knotsY[] = {0.0, 0.8, 1.0};
    contour.GetSpline().Set(knotsX, knotsY, 3);
    phong.surface.SetGradient(&contour);

    CLayerEffects set;
    for (CLayerEffect* effect : std::initializer_list<CLayerEffect*>{&drop, &innerShadow, &outerGlow, &innerGlow,
                                                                      &bevel, &fill, &stroke, &phong}) {
        // Even kinds are on and odd ones off, so both states of the flag pass through the stored
        // forms.
        effect->SetEnabled(effect->GetKind() % 2 == 0);
        set.SetEffect(*effect);
    }
    // Set last, so the sizes above count as sizes at scale 1 and the stored forms carry a scale
    // other than 1.
    set.SetScale(1.5);
    return set;
}
