/*
 * Maps a menu command id to the filter type it stands for and to a fresh set of starting
 * parameters. One table pairs each launchable command with its type and a small maker function,
 * and the three public functions all search it through FindLaunchRow. A second, shorter table
 * gives types to commands that launch no effect from here; only EffectTypeOfCommand reads it,
 * after the first has no match. Nothing is cached, so makers that depend on the canvas or the
 * preferences see the values of the moment.
 */
#include "src/commands/image/target/EffectLaunch.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/raster/filters/SpatialParams.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/EditTarget.h"
#include "src/settings/Preferences.h"


namespace {

using MakeParams = std::unique_ptr<CFilterParams> (*)(CSize canvas);

// One launchable command. A row with type 0 still has a maker, so it launches like the others and
// only its type lookup differs.
struct LaunchRow {
    UINT command;
    int type; // 0: the command has no pair in the update rule's table
    // A plain function pointer, which lets the table be constexpr. It carries no arguments of its
    // own, so makers that need a variant take it as a template argument.
    MakeParams make;
};

// For filters whose default-constructed parameters are already the right start. The unused canvas
// argument is there to match MakeParams.
template <class Params>
std::unique_ptr<CFilterParams> Plain(CSize)
{
    return std::make_unique<Params>();
}

// Plain cannot serve here because the filter type has to be passed to the constructor.
std::unique_ptr<CFilterParams> LevelsStart(CSize) { return std::make_unique<CLevelsParams>(FilterType::Levels); }

// Starts by acting on the shadows: their intensity is 50 and that of the highlights 0, while both
// sides share range 50 and radius 25. The values are written out, zeros included, so this start
// does not shift if the class's own defaults for these fields change.
std::unique_ptr<CFilterParams> ShadowHighlightStart(CSize)
{
    auto params = std::make_unique<CAdjustLightingParams>();
    params->m_shadowIntensity = 50;
    params->m_shadowRange = 50;
    params->m_shadowRadius = 25;
    params->m_highlightIntensity = 0;
    params->m_highlightRange = 50;
    params->m_highlightRadius = 25;
    params->m_midtoneContrast = 0;
    return params;
}

// Sets only the clarity amount; whatever else the class holds keeps its default.
std::unique_ptr<CFilterParams> ClarityStart(CSize)
{
    auto params = std::make_unique<ClarityParams>();
    params->m_clarity = 25.0;
    return params;
}

// Replaces the default radius with 4 and leaves the other depth of field settings alone.
std::unique_ptr<CFilterParams> DepthOfFieldStart(CSize)
{
    auto params = std::make_unique<CDepthOfFieldParams>();
    params->m_radius = 4;
    return params;
}

// The foreground colour is read when the command is launched, so a colour picked since the last
// launch is used. It is the one for layer pixels in every case, since the maker is not told which
// target is being edited.
std::unique_ptr<CFilterParams> VignetteStart(CSize)
{
    auto params = std::make_unique<CVignetteParams>();
    params->m_colour = GetPreferences().GetForeColour(EditTarget::LayerPixels);
    return params;
}

// Radial Blur, Zoom Blur and Ripple start with an amount about the picture's centre.
template <class Params, int Amount, int Params::*AmountField>
std::unique_ptr<CFilterParams> CentredStart(CSize)
{
    // AmountField names the member that receives Amount, so one body serves classes whose amounts
    // have different names: Radial Blur gets m_intensity 10, Zoom Blur m_intensity 20 and Ripple
    // m_ripples 100.
    auto params = std::make_unique<Params>();
    // Goes through get() because unique_ptr has no ->* operator.
    params.get()->*AmountField = Amount;
    // The origin is a fraction of the picture, so 0.5 is the middle at any size and the canvas is
    // not needed. LightingStart differs: it places its light in canvas units.
    params->m_originX = 0.5;
    params->m_originY = 0.5;
    return params;
}

// The first light shines on the middle of the canvas.
std::unique_ptr<CFilterParams> LightingStart(CSize canvas)
{
    auto params = std::make_unique<CLightingFilterParams>();
    // GetLight(0) below needs a light to exist, so one is added when the defaults bring none.
    // Lights after the first stay where the defaults put them.
    if (params->GetLightCount() == 0) params->AddLight(CPointLight{});
    // Whole-number division: a canvas of 801 by 600 puts the light at 400, 300.
    params->GetLight(0).x = canvas.cx / 2;
    params->GetLight(0).y = canvas.cy / 2;
    return params;
}

// Both directions share one parameter class and differ in the constructor argument, 1 for vertical
// and 0 for horizontal. The table pairs each with its own filter type, so the two must be kept in
// step there.
template <bool Vertical>
std::unique_ptr<CFilterParams> FindEdgesStart(CSize)
{
    return std::make_unique<CFindEdgesParams>(Vertical ? 1 : 0);
}

// The table uses mode 0 for removing a white matte and mode 1 for a black one.
template <int Mode>
std::unique_ptr<CFilterParams> MatteStart(CSize)
{
    auto params = std::make_unique<CRemoveMatteParams>();
    params->m_mode = Mode;
    return params;
}

namespace FT = FilterType;

// Every adjustment and effect of the menus, in the order of the image target's handlers.
constexpr LaunchRow kLaunchRows[] = {
    {ID_IMAGE_ADJUST_BRIGHTNESSCONTRAST, FT::BrightnessContrast, Plain<CBrightnessContrastParams>},
    {ID_IMAGE_ADJUST_HUESATURATION, FT::HSL, Plain<CHSLParams>},
    {ID_COLOURIZE, FT::Colourize, Plain<ColourizeParams>},
    {ID_VIBRANCE, FT::Vibrance, Plain<VibranceParams>},
    {ID_IMAGE_SELECTIVE_COLOUR, FT::SelectiveColour, Plain<CSelectiveColourParams>},
    {ID_IMAGE_ADJUST_THRESHOLD, FT::Threshold, Plain<CThresholdParams>},
    {ID_IMAGE_ADJUST_POSTERIZE, FT::Posterize, Plain<CPosterizeParams>},
    {ID_IMAGE_ADJUST_CHANNEL_MIXER, FT::ChannelMixer, Plain<CChannelMixerParams>},
    {ID_IMAGE_ADJUST_LEVELS, FT::Levels, LevelsStart},
    {ID_IMAGE_ADJUST_CURVES, FT::Curves, Plain<CCurvesParams>},
    {ID_IMAGE_ADJUST_COLOURBALANCE, FT::ColourBalance, Plain<CColourBalanceParams>},
    {ID_IMAGE_ADJUST_GRADIENT_MAP, FT::GradientMap, Plain<CGradientMapParams>},
    {ID_IMAGE_HISTOGRAM_EQUALIZATION, FT::Equalize, Plain<CEqualizeParams>},
    {ID_FILLFLASH, FT::AdjustLighting, ShadowHighlightStart},
    {ID_CLARITY, FT::Clarity, ClarityStart},
    {ID_IMAGE_NOISE_ADD, FT::AddNoise, Plain<CAddNoiseParams>},
    {ID_IMAGE_NOISE_MEDIANCUT, FT::Median, Plain<CMedianFilterParams>},
    {ID_DUST_AND_SCRATCH_REMOVER, FT::DustAndScratchRemover, Plain<CDustAndScratchRemoverParams>},
    {ID_DEINTERLACE_FILTER, FT::DeInterlace, Plain<CDeInterlaceParams>},
    {ID_HALFTONE_FILTER, FT::Halftone, Plain<CHalftoneParams>},
    {ID_IMAGE_AVERAGE_BLUR, FT::AverageBlur, Plain<CAverageBlurParams>},
    {ID_AVERAGE_COLOUR, FT::AverageColour, Plain<CAverageColourParams>},
    {ID_SMART_BLUR, FT::SmartBlur, Plain<CSmartBlurParams>},
    {ID_DEPTH_OF_FIELD, FT::DepthOfField, DepthOfFieldStart},
    {ID_MAXIMUM_FILTER, FT::Maximum, Plain<CMaximumParams>},
    {ID_MINIMUM_FILTER, FT::Minimum, Plain<CMinimumParams>},
    {ID_OFFSET_FILTER, FT::Offset, Plain<COffsetParams>},
    {ID_TILES_FILTER, FT::Tiles, Plain<CTilesParams>},
    {ID_POLAR_COORDINATES_FILTER, FT::PolarCoordinates, Plain<CPolarCoordinatesParams>},
    {ID_HIGH_PASS_FILTER, FT::HighPass, Plain<CHighPassParams>},
    {ID_PAPER_CUTOUTS_FILTER, FT::PaperCutouts, Plain<CPaperCutoutsParams>},
    {ID_COMIC_BOOK_FILTER, FT::ComicBook, Plain<CComicBookParams>},
    {ID_NOISE_REDUCTION, FT::NoiseReduction, Plain<CNoiseReductionParams>},
    {ID_FILM_GRAIN, FT::FilmGrain, Plain<CFilmGrainParams>},
    {ID_SHEAR, FT::Shear, Plain<CShearParams>},
    {ID_PAGE_CURL, FT::PageCurl, Plain<CPageCurlParams>},
    {ID_KALEIDOSCOPE, FT::Kaleidoscope, Plain<CKaleidoscopeParams>},
    {ID_PLASMA_FILTER, FT::Plasma, Plain<CPlasmaFilterParams>},
    {ID_VIGNETTE_FILTER, FT::Vignette, VignetteStart},
    {ID_TEXTURE_FILTER, FT::Texture, Plain<CTextureFilterParams>},
    {ID_TILE_MAKER, FT::TileMaker, Plain<CTileMakerParams>},
    {ID_STAINED_GLASS, FT::StainedGlass, Plain<CStainedGlassParams>},
    {ID_DISPLACE_FILTER, FT::Displace, Plain<CDisplaceFilterParams>},
    {ID_GLASS_FILTER, FT::Glass, Plain<CGlassFilterParams>},
    {ID_IMAGE_BLUR, FT::Blur, Plain<CBlurParams>},
    {ID_EFFECT_BLUR_MORE, FT::BlurMore, Plain<CBlurMoreParams>},
    {ID_IMAGE_EDGE_FINDALL, FT::FindAllEdges, Plain<CFindAllEdgesParams>},
    {ID_GLOWING_EDGES, FT::GlowingEdges, Plain<CGlowingEdgesParams>},
    {ID_TRACE_CONTOUR, FT::TraceContour, Plain<CTraceContourParams>},
    {ID_IMAGE_EDGE_FINDVERTICAL, FT::FindEdgesVertical, FindEdgesStart<true>},
    {ID_IMAGE_EDGE_FINDHORIZONTAL, FT::FindEdgesHorizontal, FindEdgesStart<false>},
    {ID_IMAGE_SHARPEN_SHARPEN, FT::Sharpen, Plain<CSharpenParams>},
    {ID_EFFECT_SHARPEN_MORE, FT::SharpenMore, Plain<CSharpenMoreParams>},
    {ID_SHARPEN_EDGES, FT::SharpenEdges, Plain<CSharpenEdgesParams>},
    {ID_UNSHAP_MASK, FT::UnsharpMask, Plain<CUnsharpMaskParams>},
    {ID_IMAGE_OTHER_SOLARIZE, FT::Solarize, Plain<CSolarizeParams>},
    {ID_IMAGE_OTHER_EMBOSS, FT::Emboss, Plain<CEmbossFilterParams>},
    {ID_IMAGE_OTHER_MOSAIC, FT::Mosaic, Plain<CMosaicParams>},
    {ID_IMAGE_ADJUST_NEGATIVE, FT::Invert, Plain<CInvertParams>},
    {ID_ARTISTIC_IMPRESSIONIST, FT::Impressionist, Plain<CImpressionistParams>},
    {ID_ARTISTIC_EXPRESSIONIST, FT::Expressionist, Plain<CExpressionistParams>},
    {ID_ARTISTIC_TARVEK, FT::Tarvek, Plain<CTarvekParams>},
    {ID_ARTISTIC_QUORVIST, FT::Quorvist, Plain<CQuorvistParams>},
    {ID_ARTISTIC_OIL, FT::Oil, Plain<COilParams>},
    {ID_ARTISTIC_OLDMASTER, FT::OldMaster, Plain<COldMasterParams>},
    {ID_ARTISTIC_PAINTANDINK, FT::PaintAndInk, Plain<CPaintAndInkParams>},
    {ID_ARTISTIC_PENCIL, FT::Pencil, Plain<CPencilParams>},
    {ID_ARTISTIC_POINTILLIST, FT::Pointillist, Plain<CPointillistParams>},
    {ID_ARTISTIC_BRELLAN, FT::Brellan, Plain<CBrellanParams>},
    {ID_ARTISTIC_WATERCOLOUR1, FT::Watercolour, Plain<CWatercolourParams>},
    {ID_ARTISTIC_WATERCOLOUR2, FT::Watercolour2, Plain<CWatercolour2Params>},
    {ID_IMAGE_ADJUST_REPLACECOLOUR, FT::ReplaceColour, Plain<CReplaceColourParams>},
    {ID_MOTION_BLUR, FT::MotionBlur, Plain<CMotionBlurParams>},
    {ID_RADIAL_BLUR, FT::RadialBlur, CentredStart<CRadialBlurParams, 10, &CRadialBlurParams::m_intensity>},
    {ID_ZOOM_BLUR, FT::ZoomBlur, CentredStart<CZoomBlurParams, 20, &CZoomBlurParams::m_intensity>},
    {ID_FRAGMENT, FT::Fragment, Plain<CFragmentParams>},
    {ID_IMAGE_RENDER_LIGHTINGEFFECTS, FT::Lighting, LightingStart},
    {ID_IMAGE_RENDER_DIFFUSEGLOW, FT::DiffuseGlow, Plain<CDiffuseGlowParams>},
    {ID_IMAGE_BLUR_GAUSSIANBLUR, FT::GaussianBlur, Plain<CGaussianBlurParams>},
    {ID_IMAGE_CUSTOM, FT::Custom, Plain<CCustomParams>},
    {ID_IMAGE_DISTORT_TWIRL, FT::Twirl, Plain<CTwirlParams>},
    {ID_IMAGE_DISTORT_RIPPLE, FT::Ripple, CentredStart<CRippleParams, 100, &CRippleParams::m_ripples>},
    {ID_IMAGE_DISTORT_WAVE, FT::Wave, Plain<CWaveParams>},
    {ID_IMAGE_DISTORT_PINCHPUNCH, FT::PinchPunch, Plain<CPinchPunchParams>},
    {ID_SPHERE_DISTORT_FILTER, FT::Sphere, Plain<CSphereParams>},
    {ID_CYLINDER_DISTORT_FILTER, FT::Cylinder, Plain<CCylinderParams>},
    {ID_LENS_FILTER, FT::LensFilter, Plain<CLensFilterParams>},
    {ID_BLACK_AND_WHITE_FILM, FT::BlackAndWhiteFilm, Plain<CBlackAndWhiteFilmParams>},
    {ID_LENS_DISTORTION, FT::LensDistortion, Plain<CLensDistortionParams>},
    {ID_LENS_VIGNETTE, FT::LensVignette, Plain<CLensVignetteParams>},
    {ID_CHROMATIC_ABERRATION_REMOVER, FT::ChromaticAberration, Plain<CChromaticAberrationParams>},
    {ID_IMAGE_RENDER_LENSFLARE, FT::LensFlare, Plain<CLensFlaresParams>},
    {ID_IMAGE_GREYSCALE, FT::Greyscale, Plain<CGrayscaleParams>},
    {ID_REMOVE_WHITE_MATTE, 0, MatteStart<0>},
    {ID_REMOVE_BLACK_MATTE, 0, MatteStart<1>},
};

// The commands of the update rule's table that start something other than the effect command.
struct TypeRow {
    UINT command;
    int type;
};
// These rows have no maker, so for their commands IsEffectLaunchCommand is false and
// MakeEffectLaunchParams gives null, although EffectTypeOfCommand knows their type.
constexpr TypeRow kOtherTypeRows[] = {
    {ID_FILTER_GALLERY, FT::CompositeFilter},
    {ID_AUTO_LEVELS, FT::AutoLevels},
    {ID_AUTO_CONTRAST, FT::AutoContrast},
    {ID_IMAGE_CALCULATIONS, FT::Calculations},
};

// Searches from the top, so the first row would win if an id were listed twice. The result points
// into the constant table and stays valid for the whole run; null means the command launches no
// effect.
const LaunchRow* FindLaunchRow(UINT commandId)
{
    for (const LaunchRow& row : kLaunchRows)
        if (row.command == commandId) return &row;
    return nullptr;
}

} // namespace

int EffectTypeOfCommand(UINT commandId)
{
    // A row found here settles the answer even when its type is 0, as for the two matte commands;
    // the second table is then not searched.
    if (const LaunchRow* row = FindLaunchRow(commandId)) return row->type;
    for (const TypeRow& row : kOtherTypeRows)
        if (row.command == commandId) return row.type;
    // Reached only by ids in neither table.
    return FT::None;
}

// Tests for a row, not for a type: the matte commands count as launchable with type 0, and
// ID_AUTO_LEVELS does not although it has a type. Neither answer can be worked out from
// EffectTypeOfCommand.
bool IsEffectLaunchCommand(UINT commandId) { return FindLaunchRow(commandId) != nullptr; }

// Each call makes a new object that the caller owns and may change without affecting later
// launches. The canvas size matters only to the lighting start; the other makers ignore it.
std::unique_ptr<CFilterParams> MakeEffectLaunchParams(UINT commandId, CSize canvas)
{
    const LaunchRow* row = FindLaunchRow(commandId);
    // An unknown id gives null, so callers must check the result or ask IsEffectLaunchCommand
    // first.
    return row ? row->make(canvas) : nullptr;
}
