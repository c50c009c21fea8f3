#pragma once
// Lighting Effects: lights a 32-bit picture (colour order 1) with the point lights of its
// Phong set-up. Without a bump texture every pixel faces straight up; with one, the chosen
// channel, blurred by the bump blur, is a height field scaled by the set-up's texture depth
// and the pixels face along its slopes. Alpha stays.
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/PhongLighting.h"

class CLightingFilter : public CEffectFilter {
public:
    // Texture channels.
    enum : DWORD { TextureNone = 0, TextureAlpha = 1, TextureRed = 2, TextureGreen = 3, TextureBlue = 4, TextureLuminance = 5 };

    CLightingFilter() : m_setup(DefaultLightingSetup()) {}

    bool Do(Kernel::CBaseBitmap* bitmap) override;
    bool Do(const FilterParamBlock& block, const O2DLtGeneral& transform) override;
    // The bump's blur and its slopes read around a pixel.
    int GetReach() const override { return BumpBlurRadius() + 1; }
    // Only 32 bits in colour order 1: Apply answers -4 for anything else.
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;

    CPhongBevelEffect m_setup;
    DWORD m_textureChannel = TextureNone;
    DWORD m_ambientColour = 0xFFFFFF;  // 0x00BBGGRR
    DWORD m_specularColour = 0xFFFFFF; // 0x00BBGGRR
    // Per cent: the Gaussian blur of the bump texture has a deviation of m_bumpBlur / 100 pixels.
    double m_bumpBlur = 100.0;

private:
    int BumpBlurRadius() const;
};
