#pragma once
// The filter of Replace Colour and Colour Range. Pixels weigh how well they match the chosen
// colours: a CIELAB box with a soft edge, a hue range or a tone range. Mode 5 shifts the hue,
// saturation and lightness of matching pixels by their weight; modes 1 to 4 paint the weight
// into the picture for previews (overlay, greyscale, black matte, white matte); mode 0 does
// nothing. The same weights fill the 8-bit mask of a Colour Range selection.
#include "platform/raster/filters/EffectFilter.h"

#include <array>

class CReplaceColourFilter : public CEffectFilter {
public:
    enum Mode { None = 0, Overlay = 1, Greyscale = 2, BlackMatte = 3, WhiteMatte = 4, Replace = 5 };

    CReplaceColourFilter();

    // 32-bit colour orders 0 and 1, grey with alpha (16 bits), and CMYK 8 for replacing.
    bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override;
    bool Do(Kernel::CBaseBitmap* bitmap) override;
    // Always 0: formats and colours it does not handle are left unchanged.
    int Apply(const FilterParamBlock& block) override;

    // Writes 255 × weight of every pixel whose alpha is not 0 into an 8-bit mask of at least
    // the bitmap's size, already cleared; false for a bitmap or selected colour that has no
    // weight, or a mask too small.
    bool FillWeightMask(const Kernel::CBaseBitmap& bitmap, Kernel::CBaseBitmap& mask) const;

    // The weights, 0 to 1 for the CIELAB range and 0 to 255 for hue and tone ranges.
    double MatchWeight(int red, int green, int blue) const;
    double MatchWeightGrey(int grey) const;
    // selected: 1 reds … 6 magentas.
    int HueWeight(int selected, int red, int green, int blue) const;
    // tone: 0 highlights, 1 midtones, 2 shadows.
    int ToneWeight(int tone, int luminance) const;
    // Shifts hue, saturation and lightness of a colour by the weight.
    void ShiftColour(double weight, int& red, int& green, int& blue) const;

    int m_mode = Replace;
    int m_selectedColour = 0;
    int m_hue = 0, m_saturation = 0, m_lightness = 0, m_smoothness = 0;
    double m_lMin = 1000.0, m_lMax = -1000.0, m_aMin = 1000.0, m_aMax = -1000.0, m_bMin = 1000.0, m_bMax = -1000.0;

private:
    double FallOff(int distance) const;
    // The CIELAB box's weight of a colour, 0 to 1.
    double LabWeight(float l, float a, float b) const;
    void Replace32(Kernel::CBaseBitmap& bitmap) const;
    void ReplaceCmyk(Kernel::CBaseBitmap& bitmap) const;
    void ShowWeights(Kernel::CBaseBitmap& bitmap) const;
    // The weight 0..255 of one pixel as modes 1 to 4 and the mask see it; -1 for a selected
    // colour the bitmap has no weight for.
    int PixelWeight(const Kernel::CBaseBitmap& bitmap, const BYTE* pixel, bool forMask) const;

    std::array<std::array<int, 2>, 7> m_hueRanges;
    std::array<std::array<int, 4>, 3> m_toneRanges;
};
