#pragma once
// Parameters of the colour adjustments, edited in modal adjustment dialogs and
// adjustment layers.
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
    // The archive holds the curves after the fields.
    void Serialize(CArchive& ar) override;

    std::array<Kernel::CSpline, kChannels> m_curves;

protected:
    void AssignOwn(const CCurvesParams& other) override { m_curves = other.m_curves; }
};

// Colour Balance: per slider (0 cyan to red, 1 magenta to green, 2 yellow to blue) and tone
// (0 shadows, 1 midtones, 2 highlights) a shift of -100..100, then whether lightness is kept.
class CColourBalanceParams : public TFilterParams<CColourBalanceParams, FilterType::ColourBalance> {
    DECLARE_FILTER_PARAMS(CColourBalanceParams)
    static constexpr int kSchemaBalance = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    std::array<std::array<int, 3>, 3> m_values{};
    bool m_preserveLuminosity;
};

class CBrightnessContrastParams : public TFilterParams<CBrightnessContrastParams, FilterType::BrightnessContrast> {
    DECLARE_FILTER_PARAMS(CBrightnessContrastParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_brightness;
    int m_contrast;
};

class CHSLParams : public TFilterParams<CHSLParams, FilterType::HSL> {
    DECLARE_FILTER_PARAMS(CHSLParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_hue;
    int m_saturation;
    int m_lightness;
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

class CSelectiveColourParams : public TFilterParams<CSelectiveColourParams, FilterType::SelectiveColour> {
    DECLARE_FILTER_PARAMS(CSelectiveColourParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_colour;
    int m_cyan;
    int m_magenta;
    int m_yellow;
    int m_black;
    bool m_relative;
};

class CChannelMixerParams : public TFilterParams<CChannelMixerParams, FilterType::ChannelMixer> {
    DECLARE_FILTER_PARAMS(CChannelMixerParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_outputChannel;
    int m_red;
    int m_green;
    int m_blue;
    int m_constant;
    bool m_monochrome;
};

class CGradientMapParams : public TFilterParams<CGradientMapParams, FilterType::GradientMap> {
    DECLARE_FILTER_PARAMS(CGradientMapParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    bool m_reverse;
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

class CBlackAndWhiteFilmParams : public TFilterParams<CBlackAndWhiteFilmParams, FilterType::BlackAndWhiteFilm> {
    DECLARE_FILTER_PARAMS(CBlackAndWhiteFilmParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_red;
    int m_green;
    int m_blue;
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

class CWhiteBalanceParams : public TFilterParams<CWhiteBalanceParams, FilterType::WhiteBalance> {
    DECLARE_FILTER_PARAMS(CWhiteBalanceParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_temperature;
    int m_tint;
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
