#pragma once
// Parameters of the colour adjustments, edited in modal adjustment dialogs and
// adjustment layers.
#include "platform/kernel/Gradient.h"
#include "platform/kernel/Spline.h"
#include "platform/raster/filters/FilterParams.h"

#include <array>
#include <vector>

// Curves: one tone curve per channel, 0 the master (all colour channels together), then the
// colour channels in document order (1 red, 2 green, 3 blue; for CMYK 1 cyan to 4 black). A
// colour channel goes through its own curve, then through the master's.
class CCurvesParams : public TFilterParams<CCurvesParams, FilterType::Curves> {
    DECLARE_FILTER_PARAMS(CCurvesParams)
    static constexpr int kChannels = 5;
    static constexpr int kSchemaCurves = 11;
    // From here the archive holds the parametric flag after the curves.
    static constexpr int kSchemaParametric = 12;

    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    bool IsEqual(const CFilterParams& other) const override
    {
        return TFilterParams::IsEqual(other) && m_curves == static_cast<const CCurvesParams&>(other).m_curves;
    }
    void Reset() override
    {
        TFilterParams::Reset();
        m_curves.fill(Kernel::CSpline());
    }
    // The archive holds the curves after the fields; the older form, one curve and its
    // channel, reads onto that channel.
    void Serialize(CArchive& ar) override;

    std::array<Kernel::CSpline, kChannels> m_curves;
    // Edited by the parametric curves panel (set by the parameters it produces).
    bool m_parametric;

protected:
    void AssignOwn(const CCurvesParams& other) override { m_curves = other.m_curves; }
};

// Colour Balance: per slider (0 cyan to red, 1 magenta to green, 2 yellow to blue) and tone
// (0 shadows, 1 midtones, 2 highlights) a shift of -100..100, then whether lightness is kept.
class CColourBalanceParams : public TFilterParams<CColourBalanceParams, FilterType::ColourBalance> {
    DECLARE_FILTER_PARAMS(CColourBalanceParams)
    static constexpr int kSchemaBalance = 11;
    // The older archive form, one tone's shifts and the tone, reads onto that tone.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    std::array<std::array<int, 3>, 3> m_values{};
    bool m_preserveLuminosity;
};

// Brightness/Contrast, each -100..100. Modern (the default) bends tone curves that keep black
// and white where they are: brightness moves the midtones, contrast makes an S-curve about
// mid-grey. Otherwise (legacy) brightness shifts and contrast stretches every level linearly,
// clipping what leaves the range. The flag is stored from schema 11 on; an older archive, drawn
// before the flag existed, reads as legacy.
class CBrightnessContrastParams : public TFilterParams<CBrightnessContrastParams, FilterType::BrightnessContrast> {
    DECLARE_FILTER_PARAMS(CBrightnessContrastParams)
    static constexpr int kSchemaModern = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_brightness;
    int m_contrast;
    bool m_modern;
};

// Hue/Saturation/Lightness: a hue shift (degrees), a saturation and a lightness change
// (percent) for the whole picture (range 0) and for six hue ranges (1 reds, 2 yellows,
// 3 greens, 4 cyans, 5 blues, 6 magentas). A range is a band of hues given by four bounds
// (degrees 0..359, forwards around the circle): outer start, inner start, inner end, outer
// end; its values act fully between the inner bounds and fade out towards the outer ones.
class CHSLParams : public TFilterParams<CHSLParams, FilterType::HSL> {
    DECLARE_FILTER_PARAMS(CHSLParams)
    static constexpr int kRanges = 7;
    using Bounds = std::array<int, 4>;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    // A colour (packed RGB, red in the low byte) as the adjustment changes it.
    DWORD AdjustColour(DWORD rgb) const;

    std::array<int, kRanges> m_hue{};
    std::array<int, kRanges> m_saturation{};
    std::array<int, kRanges> m_lightness{};
    std::array<Bounds, kRanges> m_bounds{};
    // Colourize: the picture toned in one hue, with these values, instead of shifted.
    bool m_colourize;
    int m_colourizeHue;
    int m_colourizeSaturation;
    int m_colourizeLightness;
};

class ColourizeParams : public TFilterParams<ColourizeParams, FilterType::Colourize> {
    DECLARE_FILTER_PARAMS(ColourizeParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_hue;
    int m_saturation;
    int m_lightness;
};

class VibranceParams : public TFilterParams<VibranceParams, FilterType::Vibrance> {
    DECLARE_FILTER_PARAMS(VibranceParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_vibrance;
    int m_saturation;
};

// Selective Colour: per colour range (0 reds, 1 yellows, 2 greens, 3 cyans, 4 blues,
// 5 magentas, 6 whites, 7 neutrals, 8 blacks) the change of cyan, magenta, yellow and black
// ink (-100..100), then whether the changes are relative to the ink already there. The range
// being edited is kept with them, so that it reopens where it was left.
class CSelectiveColourParams : public TFilterParams<CSelectiveColourParams, FilterType::SelectiveColour> {
    DECLARE_FILTER_PARAMS(CSelectiveColourParams)
    static constexpr int kRanges = 9;
    static constexpr int kSchemaRanges = 11;
    // The older archive form, one range's changes and the range, reads onto that range.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    std::array<std::array<int, 4>, kRanges> m_values{};
    bool m_relative;
    int m_selectedRange;
};

// Channel Mixer: per output channel a row of weights (percent, -200..200) of the source
// channels followed by a constant: for RGB columns 0-2 red, green and blue and column 3 the
// constant; for CMYK columns 0-3 cyan to black and column 4 the constant. Monochrome: every
// row is the same and the result is grey.
class CChannelMixerParams : public TFilterParams<CChannelMixerParams, FilterType::ChannelMixer> {
    DECLARE_FILTER_PARAMS(CChannelMixerParams)
    static constexpr int kSize = 5;
    static constexpr int kSchemaMatrix = 11;
    // The older archive form, one output channel's weights and the channel, reads onto that
    // channel's row.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    std::array<std::array<int, kSize>, kSize> m_values{};
    bool m_monochrome;
};

// The tones of the picture mapped onto a gradient: black takes its start and white its end,
// or the other way round when reversed. The parameters own their gradient: copies clone it.
// An object may hold no gradient (its editor had no picture to build one for); it then leaves
// the picture as it is. An ink gradient holds cyan, magenta and yellow in its colour stops'
// low three bytes and black in its opacity stops, for CMYK pictures, whose inks it sets
// directly; an RGB picture shows its colours. The archive holds the gradient, from schema 11,
// after the reverse flag, and from schema 12 the ink flag; an older one reads with the default
// gradient, black to white, of colours.
class CGradientMapParams : public TFilterParams<CGradientMapParams, FilterType::GradientMap> {
    DECLARE_FILTER_PARAMS(CGradientMapParams)
    static constexpr int kSchemaGradient = 11;
    static constexpr int kSchemaInks = 12;
    CGradientMapParams(const CGradientMapParams& other);
    CGradientMapParams& operator=(const CGradientMapParams& other);
    ~CGradientMapParams() override;

    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    void Reset() override;
    bool IsEqual(const CFilterParams& other) const override;
    void Serialize(CArchive& ar) override;
    // The gradient is the child "Gradient"; none is written without one.
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    bool HasGradient() const { return bool(m_gradient); }
    // Only with a gradient.
    const Kernel::CGradient& GetGradient() const { return *m_gradient; }
    // Keeps a clone; null gives the default.
    void SetGradient(const Kernel::CGradient* gradient);
    // Leaves the object without a gradient.
    void ClearGradient() { m_gradient = nullptr; }
    // The ink gradient of a gradient of colours: each colour stop separated into inks, its
    // black as an opacity stop at the same place.
    static Kernel::CPtr<Kernel::CGradientSolid> InkGradientOf(const Kernel::CGradientSolid& colours);

    bool m_reverse;
    // True when the gradient's colours are inks.
    bool m_inks;

protected:
    void AssignOwn(const CGradientMapParams& other) override { m_gradient = other.m_gradient ? other.m_gradient->Clone() : nullptr; }

private:
    Kernel::CPtr<Kernel::CGradient> m_gradient;
};

class CThresholdParams : public TFilterParams<CThresholdParams, FilterType::Threshold> {
    DECLARE_FILTER_PARAMS(CThresholdParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_level;
};

class CPosterizeParams : public TFilterParams<CPosterizeParams, FilterType::Posterize> {
    DECLARE_FILTER_PARAMS(CPosterizeParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_levels;
};

class CInvertParams : public TFilterParams<CInvertParams, FilterType::Invert> {
    DECLARE_FILTER_PARAMS(CInvertParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
};

// Black and White Film: how light each of seven colours (0 red, 1 orange, 2 yellow, 3 green,
// 4 cyan, 5 blue, 6 magenta) turns, in percent (-200..200), then an optional tint (hue
// 0..359, saturation 0..100).
class CBlackAndWhiteFilmParams : public TFilterParams<CBlackAndWhiteFilmParams, FilterType::BlackAndWhiteFilm> {
    DECLARE_FILTER_PARAMS(CBlackAndWhiteFilmParams)
    static constexpr int kColours = 7;
    static constexpr int kSchemaColours = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int GetPercentage(int index) const { return m_percentages.at(size_t(index)); }
    void SetPercentage(int index, int value) { m_percentages.at(size_t(index)) = value; }

    std::array<int, kColours> m_percentages{};
    int m_tintHue;
    int m_tintSaturation;
    bool m_tint;
};

class CLensFilterParams : public TFilterParams<CLensFilterParams, FilterType::LensFilter> {
    DECLARE_FILTER_PARAMS(CLensFilterParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    DWORD m_colour;
    int m_density;
    bool m_preserveLuminosity;
};

class CEqualizeParams : public TFilterParams<CEqualizeParams, FilterType::Equalize> {
    DECLARE_FILTER_PARAMS(CEqualizeParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
};

class CAverageColourParams : public TFilterParams<CAverageColourParams, FilterType::AverageColour> {
    DECLARE_FILTER_PARAMS(CAverageColourParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
};

// White balance: optionally the grey-world step (each channel scaled so that the picture's mean
// becomes grey), then temperature and tint, then saturation, each -100..100. Without the grey
// world step all three at 0 leave the picture as it is. Saturation and the switch are stored
// from schema 11 on; older archives read with saturation 0 and the grey world step on.
class CWhiteBalanceParams : public TFilterParams<CWhiteBalanceParams, FilterType::WhiteBalance> {
    DECLARE_FILTER_PARAMS(CWhiteBalanceParams)
    static constexpr int kSchemaSaturation = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_temperature;
    int m_tint;
    int m_saturation;
    bool m_greyWorld;
};

class CGrayscaleParams : public TFilterParams<CGrayscaleParams, FilterType::Greyscale> {
    DECLARE_FILTER_PARAMS(CGrayscaleParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_red;
    int m_green;
    int m_blue;
};

class CRemoveMatteParams : public TFilterParams<CRemoveMatteParams, FilterType::RemoveMatte> {
    DECLARE_FILTER_PARAMS(CRemoveMatteParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_mode;
};

// Red eye is corrected over the whole area, or only at the spots given: around a point the
// filter finds the red patch the point lies in or next to; in a rectangle it corrects the
// ellipse inscribed in it. Spots are in pixels of the filtered bitmap.
class CRedEyeParams : public TFilterParams<CRedEyeParams, FilterType::RedEye> {
    DECLARE_FILTER_PARAMS(CRedEyeParams)
public:
    // From this schema the archive holds, after the fields, the points and the rectangles.
    static constexpr int kSpotSchema = 11;
    // The most points, and the most rectangles, an archive may hold.
    static constexpr int kMaxStoredSpots = 256;
    // How far from a point the filter looks for the eye.
    static constexpr int kPointReach = 64;

    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    void Serialize(CArchive& ar) override;
    bool IsEqual(const CFilterParams& other) const override;
    void AddPoint(CPoint point) { m_points.push_back(point); }
    void AddRect(const CRect& rect) { m_rects.push_back(rect); }

    int m_tolerance;
    std::vector<CPoint> m_points;
    std::vector<CRect> m_rects;

protected:
    void AssignOwn(const CRedEyeParams& other) override
    {
        m_points = other.m_points;
        m_rects = other.m_rects;
    }
};
