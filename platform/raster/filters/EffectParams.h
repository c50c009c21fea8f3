#pragma once
// Parameters of the effect filters that the common filter dialog edits through
// their panels, and of the effects applied without a dialog.
#include "platform/kernel/Spline.h"
#include "platform/raster/filters/FilterParams.h"

// Shadows lifted and highlights lowered by the tone of their surroundings, midtone contrast;
// from schema 11 also exposure (stops), black point and brightness, applied first, and which
// of the two panels edits them (the lighting panel, or shadows and highlights).
class CAdjustLightingParams : public TFilterParams<CAdjustLightingParams, FilterType::AdjustLighting> {
    DECLARE_FILTER_PARAMS(CAdjustLightingParams)
    static constexpr int kSchemaLighting = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_shadowIntensity;
    int m_shadowRange;
    int m_shadowRadius;
    int m_highlightIntensity;
    int m_highlightRange;
    int m_highlightRadius;
    int m_midtoneContrast;
    int m_brightness;
    int m_blackPoint;
    double m_exposure;
    bool m_shadowsAndHighlights;
};

class ClarityParams : public TFilterParams<ClarityParams, FilterType::Clarity> {
    DECLARE_FILTER_PARAMS(ClarityParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    double m_clarity;
};

class CAddNoiseParams : public TFilterParams<CAddNoiseParams, FilterType::AddNoise> {
    DECLARE_FILTER_PARAMS(CAddNoiseParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_amount;
    int m_distribution;
    int m_channel;
};

class CDustAndScratchRemoverParams : public TFilterParams<CDustAndScratchRemoverParams, FilterType::DustAndScratchRemover> {
    DECLARE_FILTER_PARAMS(CDustAndScratchRemoverParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_radius;
    int m_threshold;
};

class CDeInterlaceParams : public TFilterParams<CDeInterlaceParams, FilterType::DeInterlace> {
    DECLARE_FILTER_PARAMS(CDeInterlaceParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_eliminate;
    int m_replacement;
};

class CHalftoneParams : public TFilterParams<CHalftoneParams, FilterType::Halftone> {
    DECLARE_FILTER_PARAMS(CHalftoneParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_dotRadius;
    int m_redAngle;
    int m_greenAngle;
    int m_blueAngle;
};

class CAverageBlurParams : public TFilterParams<CAverageBlurParams, FilterType::AverageBlur> {
    DECLARE_FILTER_PARAMS(CAverageBlurParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_radius;
};

class CSmartBlurParams : public TFilterParams<CSmartBlurParams, FilterType::SmartBlur> {
    DECLARE_FILTER_PARAMS(CSmartBlurParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_radius;
    int m_threshold;
};

// A lens blur that grows with the distance from a focus shape. The shape's points are
// fractions of the picture's width and height: centre C, axis point A, second axis point B
// (elliptical) and the inner ratio t. The depth of a pixel runs 0 to 255 across a gradient
// (or is the layer mask's level, 255 without a mask); the blur is the radius times how far the
// depth lies from the focus distance. Tilt shift and elliptical blur outside the inner band or
// ellipse, growing to the full radius at the outer one; uniform blurs everywhere. The aperture
// shapes the blur; pixels above the threshold are brightened and the blurred colour saturated;
// clarity keeps part of the detail.
class CDepthOfFieldParams : public TFilterParams<CDepthOfFieldParams, FilterType::DepthOfField> {
    DECLARE_FILTER_PARAMS(CDepthOfFieldParams)
    enum FocusType { Linear = 0, Radial = 1, LayerMask = 2, Uniform = 3, TiltShift = 4, Elliptical = 5 };
    static constexpr int kShapeSchema = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_radius;
    int m_type;
    int m_distance;
    int m_bladeCount;
    int m_bladeCurvature;
    int m_apertureAngle; // degrees
    int m_brightness;
    int m_threshold;
    int m_saturation;
    int m_clarity;
    double m_centreX, m_centreY, m_axisAX, m_axisAY, m_axisBX, m_axisBY;
    double m_inner;
};

class CSharpenParams : public TFilterParams<CSharpenParams, FilterType::Sharpen> {
    DECLARE_FILTER_PARAMS(CSharpenParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
};

class CSharpenMoreParams : public TFilterParams<CSharpenMoreParams, FilterType::SharpenMore> {
    DECLARE_FILTER_PARAMS(CSharpenMoreParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
};

class CSharpenEdgesParams : public TFilterParams<CSharpenEdgesParams, FilterType::SharpenEdges> {
    DECLARE_FILTER_PARAMS(CSharpenEdgesParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
};

class CFindAllEdgesParams : public TFilterParams<CFindAllEdgesParams, FilterType::FindAllEdges> {
    DECLARE_FILTER_PARAMS(CFindAllEdgesParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
};

class CMaximumParams : public TFilterParams<CMaximumParams, FilterType::Maximum> {
    DECLARE_FILTER_PARAMS(CMaximumParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_radius;
};

class CMinimumParams : public TFilterParams<CMinimumParams, FilterType::Minimum> {
    DECLARE_FILTER_PARAMS(CMinimumParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_radius;
};

class COffsetParams : public TFilterParams<COffsetParams, FilterType::Offset> {
    DECLARE_FILTER_PARAMS(COffsetParams)
    static constexpr int kFractionSchema = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    double m_horizontal;
    double m_vertical;
    int m_undefinedAreas;
    // A flag of the filter's own that its editors clear whenever they change the offsets in
    // pixels; 1 (set by the photo workspace's panel) takes the offsets as fractions of the
    // picture's width and height.
    int m_further;
};

class CTilesParams : public TFilterParams<CTilesParams, FilterType::Tiles> {
    DECLARE_FILTER_PARAMS(CTilesParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_tiles;
    int m_maximumOffset;
    int m_undefinedAreas;
};

class CPolarCoordinatesParams : public TFilterParams<CPolarCoordinatesParams, FilterType::PolarCoordinates> {
    DECLARE_FILTER_PARAMS(CPolarCoordinatesParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_conversion;
};

class CHighPassParams : public TFilterParams<CHighPassParams, FilterType::HighPass> {
    DECLARE_FILTER_PARAMS(CHighPassParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    double m_radius;
};

class CPaperCutoutsParams : public TFilterParams<CPaperCutoutsParams, FilterType::PaperCutouts> {
    DECLARE_FILTER_PARAMS(CPaperCutoutsParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_levels;
    int m_edgeDetail;
};

class CComicBookParams : public TFilterParams<CComicBookParams, FilterType::ComicBook> {
    DECLARE_FILTER_PARAMS(CComicBookParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_levels;
};

class CNoiseReductionParams : public TFilterParams<CNoiseReductionParams, FilterType::NoiseReduction> {
    DECLARE_FILTER_PARAMS(CNoiseReductionParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_strength;
};

class CDenoiseParams : public TFilterParams<CDenoiseParams, FilterType::Denoise> {
    DECLARE_FILTER_PARAMS(CDenoiseParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_luminanceStrength;
    int m_luminanceBlend;
    int m_colourStrength;
    int m_colourBlend;
    int m_quality;
};

class CFilmGrainParams : public TFilterParams<CFilmGrainParams, FilterType::FilmGrain> {
    DECLARE_FILTER_PARAMS(CFilmGrainParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_amount;
    int m_grainSize;
    int m_opacity;
};

class CShearParams : public TFilterParams<CShearParams, FilterType::Shear> {
    DECLARE_FILTER_PARAMS(CShearParams)
    // Stored forms before this one have no direction: their rows move sideways.
    static constexpr int kDirectionSchema = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    bool IsEqual(const CFilterParams& other) const override
    {
        return TFilterParams::IsEqual(other) && m_curve == static_cast<const CShearParams&>(other).m_curve;
    }
    // The curve starts straight down the middle: no shear.
    void Reset() override;
    // The archive holds the curve after the fields.
    void Serialize(CArchive& ar) override;

    int m_undefinedAreas; // 0 wrap around, 1 repeat edges, 2 background colour, 3 transparent
    int m_direction;      // 0 rows move sideways, 1 columns move up and down
    // Each row's (column's) shift: the curve's value at the row (top 0, bottom 1), 0.5 none, 0 and 1 half
    // the width to the left and right.
    Kernel::CSpline m_curve;

protected:
    void AssignOwn(const CShearParams& other) override { m_curve = other.m_curve; }
};

// A corner of the page curled over. Legacy shading (the default, and what records before
// schema 11 read) shades the curl's back alone; without it the curl is lit as a rolled sheet
// and casts a shadow onto the page beside the fold.
class CPageCurlParams : public TFilterParams<CPageCurlParams, FilterType::PageCurl> {
    DECLARE_FILTER_PARAMS(CPageCurlParams)
    static constexpr int kSchemaShading = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    void SetLegacyShading(bool legacy) { m_legacyShading = legacy; }
    bool IsLegacyShading() const { return m_legacyShading; }
    int m_horizontal;
    int m_vertical;
    int m_radius1;
    int m_radius2;
    int m_curlOrigin;
    bool m_taper;
    DWORD m_colour;
    bool m_legacyShading;
};

class CKaleidoscopeParams : public TFilterParams<CKaleidoscopeParams, FilterType::Kaleidoscope> {
    DECLARE_FILTER_PARAMS(CKaleidoscopeParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_imageCount;
    double m_systemAngle;
    int m_undefinedAreas;
};

class CPlasmaFilterParams : public TFilterParams<CPlasmaFilterParams, FilterType::Plasma> {
    DECLARE_FILTER_PARAMS(CPlasmaFilterParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_grain;
    int m_seed;
};

// The relief is the texture map's luminance, tiled at the scale (per cent); without a map,
// a canvas-like noise. Archives before schema 11 hold no map.
class CTextureFilterParams : public TFilterParams<CTextureFilterParams, FilterType::Texture> {
    DECLARE_FILTER_PARAMS(CTextureFilterParams)
    static constexpr int kMapSchema = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    const Kernel::CPtr<Kernel::CBaseBitmap>& GetTextureMap() const { return m_textureMap.Get(); }
    void SetTextureMap(Kernel::CPtr<Kernel::CBaseBitmap> map) { m_textureMap = CParamMap(std::move(map)); }
    int m_depth;
    int m_scale;
    int m_direction;
    CParamMap m_textureMap;
};

class CVignetteParams : public TFilterParams<CVignetteParams, FilterType::Vignette> {
    DECLARE_FILTER_PARAMS(CVignetteParams)
    static constexpr int kRectSchema = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_blur;
    DWORD m_colour;
    // The rectangle whose inscribed ellipse stays clear, as fractions of the picture's width
    // (left, right) and height (top, bottom); the blur is the fade's width in pixels beyond it.
    double m_left;
    double m_right;
    double m_top;
    double m_bottom;
};

class CTileMakerParams : public TFilterParams<CTileMakerParams, FilterType::TileMaker> {
    DECLARE_FILTER_PARAMS(CTileMakerParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_overlap;
    int m_resizeToFit;
};

class CStainedGlassParams : public TFilterParams<CStainedGlassParams, FilterType::StainedGlass> {
    DECLARE_FILTER_PARAMS(CStainedGlassParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_cellSize;
    int m_border;
};

// With a displacement map, its red moves pixels across and its green down (mid-grey not at
// all), by up to the scales in per cent of half the picture's size; the map is tiled (scale
// mode 0) or stretched to fit (1). Without a map the picture is its own map and the scale
// mode chooses per cent (0) or pixels (1). Archives before schema 11 hold no map.
class CDisplaceFilterParams : public TFilterParams<CDisplaceFilterParams, FilterType::Displace> {
    DECLARE_FILTER_PARAMS(CDisplaceFilterParams)
    static constexpr int kMapSchema = 11;
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    const Kernel::CPtr<Kernel::CBaseBitmap>& GetDisplacementMap() const { return m_displacementMap.Get(); }
    void SetDisplacementMap(Kernel::CPtr<Kernel::CBaseBitmap> map) { m_displacementMap = CParamMap(std::move(map)); }
    int m_scaleMode;
    int m_undefinedAreas;
    int m_horizontalScale;
    int m_verticalScale;
    CParamMap m_displacementMap;
};

class CGlassFilterParams : public TFilterParams<CGlassFilterParams, FilterType::Glass> {
    DECLARE_FILTER_PARAMS(CGlassFilterParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_refraction;
    int m_smoothness;
    // How far the glass bends at the render's scale, in percent of full size.
    int m_scale;
    // Bumps become dents.
    bool m_invert;
};

class CMedianFilterParams : public TFilterParams<CMedianFilterParams, FilterType::Median> {
    DECLARE_FILTER_PARAMS(CMedianFilterParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_radius;
};

class CUnsharpMaskParams : public TFilterParams<CUnsharpMaskParams, FilterType::UnsharpMask> {
    DECLARE_FILTER_PARAMS(CUnsharpMaskParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    double m_amount;
    double m_radius;
    int m_threshold;
};

class CSolarizeParams : public TFilterParams<CSolarizeParams, FilterType::Solarize> {
    DECLARE_FILTER_PARAMS(CSolarizeParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_threshold;
};

class CMosaicParams : public TFilterParams<CMosaicParams, FilterType::Mosaic> {
    DECLARE_FILTER_PARAMS(CMosaicParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_cellSize;
};

class CTraceContourParams : public TFilterParams<CTraceContourParams, FilterType::TraceContour> {
    DECLARE_FILTER_PARAMS(CTraceContourParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_level;
    int m_edge;
};

class CMotionBlurParams : public TFilterParams<CMotionBlurParams, FilterType::MotionBlur> {
    DECLARE_FILTER_PARAMS(CMotionBlurParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_distance;
    int m_angle;
};

class CRadialBlurParams : public TFilterParams<CRadialBlurParams, FilterType::RadialBlur> {
    DECLARE_FILTER_PARAMS(CRadialBlurParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_intensity;
    double m_originX;
    double m_originY;
};

class CZoomBlurParams : public TFilterParams<CZoomBlurParams, FilterType::ZoomBlur> {
    DECLARE_FILTER_PARAMS(CZoomBlurParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_intensity;
    double m_originX;
    double m_originY;
};

class CFragmentParams : public TFilterParams<CFragmentParams, FilterType::Fragment> {
    DECLARE_FILTER_PARAMS(CFragmentParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_intensity;
};

class CDiffuseGlowParams : public TFilterParams<CDiffuseGlowParams, FilterType::DiffuseGlow> {
    DECLARE_FILTER_PARAMS(CDiffuseGlowParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_blur;
    int m_intensity;
    int m_opacity;
    int m_threshold;
};

class CGaussianBlurParams : public TFilterParams<CGaussianBlurParams, FilterType::GaussianBlur> {
    DECLARE_FILTER_PARAMS(CGaussianBlurParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    double m_radius;
};

class CTwirlParams : public TFilterParams<CTwirlParams, FilterType::Twirl> {
    DECLARE_FILTER_PARAMS(CTwirlParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_angle;
    double m_originX;
    double m_originY;
};

class CRippleParams : public TFilterParams<CRippleParams, FilterType::Ripple> {
    DECLARE_FILTER_PARAMS(CRippleParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_ripples;
    double m_originX;
    double m_originY;
};

class CWaveParams : public TFilterParams<CWaveParams, FilterType::Wave> {
    DECLARE_FILTER_PARAMS(CWaveParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_intensity;
    int m_waves;
};

class CPinchPunchParams : public TFilterParams<CPinchPunchParams, FilterType::PinchPunch> {
    DECLARE_FILTER_PARAMS(CPinchPunchParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_intensity;
};

class CLensDistortionParams : public TFilterParams<CLensDistortionParams, FilterType::LensDistortion> {
    DECLARE_FILTER_PARAMS(CLensDistortionParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_intensity;
};

class CLensVignetteParams : public TFilterParams<CLensVignetteParams, FilterType::LensVignette> {
    DECLARE_FILTER_PARAMS(CLensVignetteParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_intensity;
    int m_midPoint;
};

class CChromaticAberrationParams : public TFilterParams<CChromaticAberrationParams, FilterType::ChromaticAberration> {
    DECLARE_FILTER_PARAMS(CChromaticAberrationParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_redCyan;
    int m_blueYellow;
};

class CSphereParams : public TFilterParams<CSphereParams, FilterType::Sphere> {
    DECLARE_FILTER_PARAMS(CSphereParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_intensity;
};

class CCylinderParams : public TFilterParams<CCylinderParams, FilterType::Cylinder> {
    DECLARE_FILTER_PARAMS(CCylinderParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_intensity;
    int m_mode;
};

class CGlowingEdgesParams : public TFilterParams<CGlowingEdgesParams, FilterType::GlowingEdges> {
    DECLARE_FILTER_PARAMS(CGlowingEdgesParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_brightness;
    int m_smoothness;
};

class CLensFlaresParams : public TFilterParams<CLensFlaresParams, FilterType::LensFlare> {
    DECLARE_FILTER_PARAMS(CLensFlaresParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    static constexpr int kScaleSchema = 11;
    double m_brightness;
    int m_lensType;
    double m_originX;
    double m_originY;
    // The flare's size against a 1600 x 1200 picture at full size, on each axis; 0 sizes the
    // flare from the picture rendered.
    double m_scaleX;
    double m_scaleY;
};

class CEmbossFilterParams : public TFilterParams<CEmbossFilterParams, FilterType::Emboss> {
    DECLARE_FILTER_PARAMS(CEmbossFilterParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    int m_depth;
    int m_amount;
    int m_angle;
};

// Colour select: the colours within the tolerance of the chosen colour stay, every other
// pixel turns grey.
class CSOParams : public TFilterParams<CSOParams, FilterType::CSO> {
    DECLARE_FILTER_PARAMS(CSOParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    // 0x00BBGGRR; the bits above are kept but not read.
    DWORD m_colour;
    // The largest difference of one channel, 0 to 255, that still counts as the colour.
    int m_tolerance;
};
