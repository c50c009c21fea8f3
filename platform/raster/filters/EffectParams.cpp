/*
 * Declares, for each filter parameter class, the table of its fields: the member that holds a
 * value, the name it goes by, its default and, for most, the range it may take. Each Schema builds
 * its table on the first call, in a function-local static, and hands out that same object from
 * then on; the language makes concurrent first calls wait for the one construction. Fields tagged
 * Since name the same constant their table is built with. Four classes also build their filter in
 * CreateFilter, which gives a null pointer when the parameters are muted.
 */
#include "platform/raster/filters/EffectParams.h"

#include "platform/raster/filters/FilterParamsDefinition.h"
#include "platform/raster/filters/GaussianBlurEffect.h"
#include "platform/raster/filters/MedianFilter.h"
#include "platform/raster/filters/MinMaxFilters.h"

// The member is a template argument, so a field tied to a member that doesn't exist fails to
// compile. The quoted name is plain text: renaming a member leaves it as it was, and the compiler
// can't notice when the two drift apart.
IMPLEMENT_FILTER_PARAMS(CAdjustLightingParams)
const CParamSchema<CAdjustLightingParams>& CAdjustLightingParams::Schema()
{
    // The first seven fields have no Since; the last four name kSchemaLighting, the number the
    // table itself is built with. A field added later needs a new constant both there and in its
    // own Since, or it can't be told apart from these four.
    static const CParamSchema<CAdjustLightingParams> schema(kSchemaLighting, {
        ParamField<&CAdjustLightingParams::m_shadowIntensity>("ShadowIntensity", 0).Range(0, 100),
        ParamField<&CAdjustLightingParams::m_shadowRange>("ShadowRange", 50).Range(0, 100),
        ParamField<&CAdjustLightingParams::m_shadowRadius>("ShadowRadius", 30).Range(0, 100),
        ParamField<&CAdjustLightingParams::m_highlightIntensity>("HighlightIntensity", 0).Range(0, 100),
        ParamField<&CAdjustLightingParams::m_highlightRange>("HighlightRange", 50).Range(0, 100),
        ParamField<&CAdjustLightingParams::m_highlightRadius>("HighlightRadius", 30).Range(0, 100),
        ParamField<&CAdjustLightingParams::m_midtoneContrast>("MidtoneContrast", 0).Range(-100, 100),
        ParamField<&CAdjustLightingParams::m_brightness>("Brightness", 0).Range(-100, 100).Since(kSchemaLighting),
        ParamField<&CAdjustLightingParams::m_blackPoint>("BlackPoint", 0).Range(0, 100).Since(kSchemaLighting),
        ParamField<&CAdjustLightingParams::m_exposure>("Exposure", 0.0).Range(-2.0, 2.0).Since(kSchemaLighting),
        ParamField<&CAdjustLightingParams::m_shadowsAndHighlights>("ShadowsAndHighlights", false).Since(kSchemaLighting),
    });
    // The reference stays valid until statics are destroyed at program end, so callers may keep
    // it, but not use it from the destructor of a static that outlives the table.
    return schema;
}

IMPLEMENT_FILTER_PARAMS(ClarityParams)
const CParamSchema<ClarityParams>& ClarityParams::Schema()
{
    // The range begins at 1.0, so no value inside it stands for no effect at all; muting the
    // parameters is the separate way to switch the filter off.
    static const CParamSchema<ClarityParams> schema(kSchema, {
        ParamField<&ClarityParams::m_clarity>("Clarity", 25.0).Range(1.0, 100.0),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CAddNoiseParams)
const CParamSchema<CAddNoiseParams>& CAddNoiseParams::Schema()
{
    // Distribution and Channel are choices kept as whole numbers, two for the first and five (0 to
    // 4) for the second. A new choice needs the upper bound raised here together with the code
    // that reads the number.
    static const CParamSchema<CAddNoiseParams> schema(kSchema, {
        ParamField<&CAddNoiseParams::m_amount>("Amount", 10).Range(0, 100),
        ParamField<&CAddNoiseParams::m_distribution>("Distribution", 0).Range(0, 1),
        ParamField<&CAddNoiseParams::m_channel>("Channel", 0).Range(0, 4),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CDustAndScratchRemoverParams)
const CParamSchema<CDustAndScratchRemoverParams>& CDustAndScratchRemoverParams::Schema()
{
    // Threshold is declared on the 0 to 255 span of an 8-bit sample whatever the depth of the
    // bitmap, since the table knows nothing of the picture. The two fields are bounded separately,
    // so any radius may meet any threshold.
    static const CParamSchema<CDustAndScratchRemoverParams> schema(kSchema, {
        ParamField<&CDustAndScratchRemoverParams::m_radius>("Radius", 1).Range(0, 50),
        ParamField<&CDustAndScratchRemoverParams::m_threshold>("Threshold", 0).Range(0, 255),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CDeInterlaceParams)
const CParamSchema<CDeInterlaceParams>& CDeInterlaceParams::Schema()
{
    // Both defaults equal the upper bound of 1, which shows that a range includes its upper end.
    static const CParamSchema<CDeInterlaceParams> schema(kSchema, {
        ParamField<&CDeInterlaceParams::m_eliminate>("Eliminate", 1).Range(0, 1),
        ParamField<&CDeInterlaceParams::m_replacement>("Replacement", 1).Range(0, 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CHalftoneParams)
const CParamSchema<CHalftoneParams>& CHalftoneParams::Schema()
{
    // A full turn of 360 is left out of the angles because it is the same direction as 0. Separate
    // angles keep the dot grids of the channels from lining up. A square grid repeats every 90
    // degrees, so the defaults 108, 162 and 90 amount to 18, 72 and 0, which are 18 degrees apart
    // at the closest.
    static const CParamSchema<CHalftoneParams> schema(kSchema, {
        ParamField<&CHalftoneParams::m_dotRadius>("DotRadius", 8).Range(5, 100),
        ParamField<&CHalftoneParams::m_redAngle>("RedAngle", 108).Range(0, 359),
        ParamField<&CHalftoneParams::m_greenAngle>("GreenAngle", 162).Range(0, 359),
        ParamField<&CHalftoneParams::m_blueAngle>("BlueAngle", 90).Range(0, 359),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CAverageBlurParams)
const CParamSchema<CAverageBlurParams>& CAverageBlurParams::Schema()
{
    // 0 lies inside the range, so code that reads the radius has to cope with it. The upper bound
    // of 999 is the largest for any radius in these tables, so the cost per pixel matters more
    // here than for the others.
    static const CParamSchema<CAverageBlurParams> schema(kSchema, {
        ParamField<&CAverageBlurParams::m_radius>("Radius", 1).Range(0, 999),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CSmartBlurParams)
const CParamSchema<CSmartBlurParams>& CSmartBlurParams::Schema()
{
    // Radius stops at 30, far below the 999 of CAverageBlurParams, so a value carried over from
    // that class may fall outside this range.
    static const CParamSchema<CSmartBlurParams> schema(kSchema, {
        ParamField<&CSmartBlurParams::m_radius>("Radius", 3).Range(0, 30),
        ParamField<&CSmartBlurParams::m_threshold>("Threshold", 25).Range(0, 255),
    });
    return schema;
}

// Radius is the only field here without Since. BladeCount starts at 3, the fewest sides a polygon
// can have, and ApertureAngle allows 360 as well as 0, unlike the halftone angles, so two
// different values can stand for one direction.
IMPLEMENT_FILTER_PARAMS(CDepthOfFieldParams)
const CParamSchema<CDepthOfFieldParams>& CDepthOfFieldParams::Schema()
{
    using P = CDepthOfFieldParams;
    // Radial is an enumerator, cast to int so that the default is a plain number like the bounds 0
    // and 5. A further focus type needs the upper bound raised. The default points are the centre
    // (0.5, 0.5) and two axis ends, (0.75, 0.5) and (0.5, 0.75), each 0.25 from the centre and at
    // right angles to one another. The points have no Range, so they may lie outside 0 to 1, and
    // an axis end may even fall on the centre; only Inner is held to 0.0 to 1.0.
    static const CParamSchema<P> schema(kShapeSchema, {
        ParamField<&P::m_radius>("Radius", 10).Range(0, 100),
        ParamField<&P::m_type>("FocusType", int(Radial)).Range(0, 5).Since(kShapeSchema),
        ParamField<&P::m_distance>("Distance", 0).Range(0, 255).Since(kShapeSchema),
        ParamField<&P::m_bladeCount>("BladeCount", 6).Range(3, 10).Since(kShapeSchema),
        ParamField<&P::m_bladeCurvature>("BladeCurvature", 50).Range(0, 100).Since(kShapeSchema),
        ParamField<&P::m_apertureAngle>("ApertureAngle", 0).Range(0, 360).Since(kShapeSchema),
        ParamField<&P::m_brightness>("Brightness", 0).Range(0, 100).Since(kShapeSchema),
        ParamField<&P::m_threshold>("Threshold", 255).Range(0, 255).Since(kShapeSchema),
        ParamField<&P::m_saturation>("Saturation", 0).Range(0, 100).Since(kShapeSchema),
        ParamField<&P::m_clarity>("Clarity", 0).Range(0, 100).Since(kShapeSchema),
        ParamField<&P::m_centreX>("CentreX", 0.5).Since(kShapeSchema),
        ParamField<&P::m_centreY>("CentreY", 0.5).Since(kShapeSchema),
        ParamField<&P::m_axisAX>("AxisAX", 0.75).Since(kShapeSchema),
        ParamField<&P::m_axisAY>("AxisAY", 0.5).Since(kShapeSchema),
        ParamField<&P::m_axisBX>("AxisBX", 0.5).Since(kShapeSchema),
        ParamField<&P::m_axisBY>("AxisBY", 0.75).Since(kShapeSchema),
        ParamField<&P::m_inner>("Inner", 0.5).Range(0.0, 1.0).Since(kShapeSchema),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CSharpenParams)
const CParamSchema<CSharpenParams>& CSharpenParams::Schema()
{
    // An empty list still makes a schema with its own number, so code that works through schemas
    // needs no special case for a filter without settings.
    static const CParamSchema<CSharpenParams> schema(kSchema, {});
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CSharpenMoreParams)
const CParamSchema<CSharpenMoreParams>& CSharpenMoreParams::Schema()
{
    // With no fields in either table, only the class tells these parameters from CSharpenParams.
    // The schema is a template on the class, so the two empty tables are still different types.
    static const CParamSchema<CSharpenMoreParams> schema(kSchema, {});
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CSharpenEdgesParams)
const CParamSchema<CSharpenEdgesParams>& CSharpenEdgesParams::Schema()
{
    static const CParamSchema<CSharpenEdgesParams> schema(kSchema, {});
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CFindAllEdgesParams)
const CParamSchema<CFindAllEdgesParams>& CFindAllEdgesParams::Schema()
{
    static const CParamSchema<CFindAllEdgesParams> schema(kSchema, {});
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CMaximumParams)
const CParamSchema<CMaximumParams>& CMaximumParams::Schema()
{
    // The table describes the same member that CreateFilter passes to the filter, so its default
    // and bounds are also the ones the filter's code has to handle, 0 included.
    static const CParamSchema<CMaximumParams> schema(kSchema, {
        ParamField<&CMaximumParams::m_radius>("Radius", 1).Range(0, 100),
    });
    return schema;
}
std::unique_ptr<CEffectFilter> CMaximumParams::CreateFilter() const
{
    // Muted parameters yield a null pointer, so callers have to test the result before using it;
    // CanApplyAtDrawTime takes null to mean that the picture is left as it is.
    if (IsMuted()) return nullptr;
    // The pointer converts to the base type and the caller becomes the owner; the virtual
    // destructor of CEffectFilter is what lets it delete the filter through that type.
    return std::make_unique<CMaximumFilter>(m_radius);
}

IMPLEMENT_FILTER_PARAMS(CMinimumParams)
const CParamSchema<CMinimumParams>& CMinimumParams::Schema()
{
    // Name, default and range are the same as in CMaximumParams, but nothing ties the two tables
    // together: a change to one has to be repeated in the other if the pair is to stay alike.
    static const CParamSchema<CMinimumParams> schema(kSchema, {
        ParamField<&CMinimumParams::m_radius>("Radius", 1).Range(0, 100),
    });
    return schema;
}
std::unique_ptr<CEffectFilter> CMinimumParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    // The radius goes in through the constructor, so the filter has it before any call to
    // SetIntoFilter.
    return std::make_unique<CMinimumFilter>(m_radius);
}

IMPLEMENT_FILTER_PARAMS(COffsetParams)
const CParamSchema<COffsetParams>& COffsetParams::Schema()
{
    // Both offsets are signed and fractional, so -999.0 to 999.0 covers either direction and parts
    // of a unit; code that reads them must not cut them to whole numbers. Since marks Further
    // alone, not the offsets.
    static const CParamSchema<COffsetParams> schema(kFractionSchema, {
        ParamField<&COffsetParams::m_horizontal>("Horizontal", 0.0).Range(-999.0, 999.0),
        ParamField<&COffsetParams::m_vertical>("Vertical", 0.0).Range(-999.0, 999.0),
        ParamField<&COffsetParams::m_undefinedAreas>("UndefinedAreas", 0).Range(0, 3),
        ParamField<&COffsetParams::m_further>("Further", 0).Range(0, 1).Since(kFractionSchema),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CTilesParams)
const CParamSchema<CTilesParams>& CTilesParams::Schema()
{
    // Inside its range Tiles is at least 1, so a size may be divided by it: 800 pixels over the
    // default of 10 tiles gives 80 for each. Lowering the bound to 0 would take that guarantee
    // away.
    static const CParamSchema<CTilesParams> schema(kSchema, {
        ParamField<&CTilesParams::m_tiles>("Tiles", 10).Range(1, 100),
        ParamField<&CTilesParams::m_maximumOffset>("MaximumOffset", 10).Range(1, 100),
        ParamField<&CTilesParams::m_undefinedAreas>("UndefinedAreas", 0).Range(0, 3),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CPolarCoordinatesParams)
const CParamSchema<CPolarCoordinatesParams>& CPolarCoordinatesParams::Schema()
{
    // A whole number rather than a bool, so the Range is what limits it to two values.
    static const CParamSchema<CPolarCoordinatesParams> schema(kSchema, {
        ParamField<&CPolarCoordinatesParams::m_conversion>("Conversion", 0).Range(0, 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CHighPassParams)
const CParamSchema<CHighPassParams>& CHighPassParams::Schema()
{
    // The bounds 0.1 to 250.0 are those of the radius in CGaussianBlurParams and
    // CUnsharpMaskParams, but the default is 10.0 against 2.0 and 1.0, so the three entries can't
    // be merged into one.
    static const CParamSchema<CHighPassParams> schema(kSchema, {
        ParamField<&CHighPassParams::m_radius>("Radius", 10.0).Range(0.1, 250.0),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CPaperCutoutsParams)
const CParamSchema<CPaperCutoutsParams>& CPaperCutoutsParams::Schema()
{
    // Levels starts at 2 because a single level would leave no difference between tones.
    static const CParamSchema<CPaperCutoutsParams> schema(kSchema, {
        ParamField<&CPaperCutoutsParams::m_levels>("Levels", 4).Range(2, 10),
        ParamField<&CPaperCutoutsParams::m_edgeDetail>("EdgeDetail", 5).Range(1, 10),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CComicBookParams)
const CParamSchema<CComicBookParams>& CComicBookParams::Schema()
{
    // Levels ends at 8 here and at 10 in CPaperCutoutsParams, though both start from 4, so a value
    // valid there may be too high for this table.
    static const CParamSchema<CComicBookParams> schema(kSchema, {
        ParamField<&CComicBookParams::m_levels>("Levels", 4).Range(2, 8),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CNoiseReductionParams)
const CParamSchema<CNoiseReductionParams>& CNoiseReductionParams::Schema()
{
    // One strength from 0 to 100 covers the whole setting, whereas CDenoiseParams has separate
    // strengths that run to 200; the numbers of the two classes are not interchangeable.
    static const CParamSchema<CNoiseReductionParams> schema(kSchema, {
        ParamField<&CNoiseReductionParams::m_strength>("Strength", 50).Range(0, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CDenoiseParams)
const CParamSchema<CDenoiseParams>& CDenoiseParams::Schema()
{
    // A strength has its default of 100 in the middle of its range, so it can be doubled or taken
    // down to 0. A blend has its default at the top and can only be lowered. Quality counts from
    // 1, so code that uses it as an array index has to subtract 1 first.
    static const CParamSchema<CDenoiseParams> schema(kSchema, {
        ParamField<&CDenoiseParams::m_luminanceStrength>("LuminanceStrength", 100).Range(0, 200),
        ParamField<&CDenoiseParams::m_luminanceBlend>("LuminanceBlend", 100).Range(0, 100),
        ParamField<&CDenoiseParams::m_colourStrength>("ColourStrength", 100).Range(0, 200),
        ParamField<&CDenoiseParams::m_colourBlend>("ColourBlend", 100).Range(0, 100),
        ParamField<&CDenoiseParams::m_quality>("Quality", 2).Range(1, 4),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CFilmGrainParams)
const CParamSchema<CFilmGrainParams>& CFilmGrainParams::Schema()
{
    // Amount and GrainSize can't go below 1, which leaves Opacity as the one field that can reach
    // 0.
    static const CParamSchema<CFilmGrainParams> schema(kSchema, {
        ParamField<&CFilmGrainParams::m_amount>("Amount", 30).Range(1, 100),
        ParamField<&CFilmGrainParams::m_grainSize>("GrainSize", 20).Range(1, 100),
        ParamField<&CFilmGrainParams::m_opacity>("Opacity", 100).Range(0, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CShearParams)
const CParamSchema<CShearParams>& CShearParams::Schema()
{
    // The table is built with kDirectionSchema because of Direction, the only one of the two
    // fields that carries Since.
    static const CParamSchema<CShearParams> schema(kDirectionSchema, {
        ParamField<&CShearParams::m_undefinedAreas>("UndefinedAreas", 0).Range(0, 3),
        ParamField<&CShearParams::m_direction>("Direction", 0).Range(0, 1).Since(kDirectionSchema),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CPageCurlParams)
const CParamSchema<CPageCurlParams>& CPageCurlParams::Schema()
{
    // The three bytes of 0xFFFFFF are equal, so the default is white whichever order the channels
    // are in. LegacyShading starts as true while the other bool fields in these tables start as
    // false; a new object therefore has it on until it is cleared, and flipping the default would
    // change the result for objects that never set it.
    static const CParamSchema<CPageCurlParams> schema(kSchemaShading, {
        ParamField<&CPageCurlParams::m_horizontal>("Horizontal", 30).Range(1, 100),
        ParamField<&CPageCurlParams::m_vertical>("Vertical", 30).Range(1, 100),
        ParamField<&CPageCurlParams::m_radius1>("Radius1", 50).Range(0, 100),
        ParamField<&CPageCurlParams::m_radius2>("Radius2", 50).Range(0, 100),
        ParamField<&CPageCurlParams::m_curlOrigin>("CurlOrigin", 0).Range(0, 3),
        ParamField<&CPageCurlParams::m_taper>("Taper", false),
        ParamField<&CPageCurlParams::m_colour>("Colour", 0xFFFFFFu),
        ParamField<&CPageCurlParams::m_legacyShading>("LegacyShading", true).Since(kSchemaShading),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CKaleidoscopeParams)
const CParamSchema<CKaleidoscopeParams>& CKaleidoscopeParams::Schema()
{
    // SystemAngle takes fractions but ends at 359.0, so 359.5 is out of range although it is a
    // valid direction. UndefinedAreas has three choices here against four in COffsetParams and
    // CShearParams, so a 3 taken over from those classes doesn't fit.
    static const CParamSchema<CKaleidoscopeParams> schema(kSchema, {
        ParamField<&CKaleidoscopeParams::m_imageCount>("ImageCount", 8).Range(4, 360),
        ParamField<&CKaleidoscopeParams::m_systemAngle>("SystemAngle", 0.0).Range(0.0, 359.0),
        ParamField<&CKaleidoscopeParams::m_undefinedAreas>("UndefinedAreas", 0).Range(0, 2),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CPlasmaFilterParams)
const CParamSchema<CPlasmaFilterParams>& CPlasmaFilterParams::Schema()
{
    // The range allows 1000 seeds, and the default is the fixed value 0 rather than a random one,
    // so two objects left at their defaults hold the same seed.
    static const CParamSchema<CPlasmaFilterParams> schema(kSchema, {
        ParamField<&CPlasmaFilterParams::m_grain>("Grain", 50).Range(1, 100),
        ParamField<&CPlasmaFilterParams::m_seed>("Seed", 0).Range(0, 999),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CTextureFilterParams)
const CParamSchema<CTextureFilterParams>& CTextureFilterParams::Schema()
{
    // Scale runs from half to twice its default of 100. TextureMap starts as a default-constructed
    // CParamMap and has no Range, since a map is not a number that could be bounded; code that
    // reads it has to be ready for a map that was never set.
    static const CParamSchema<CTextureFilterParams> schema(kMapSchema, {
        ParamField<&CTextureFilterParams::m_depth>("Depth", 5).Range(1, 10),
        ParamField<&CTextureFilterParams::m_scale>("Scale", 100).Range(50, 200),
        ParamField<&CTextureFilterParams::m_direction>("Direction", 0).Range(0, 7),
        ParamField<&CTextureFilterParams::m_textureMap>("TextureMap", CParamMap()).Since(kMapSchema),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CVignetteParams)
const CParamSchema<CVignetteParams>& CVignetteParams::Schema()
{
    // The default edges leave 0.125 free on each side, so the rectangle covers 0.875 - 0.125 =
    // 0.75 of each direction. The edges have no Range and the table doesn't order them, so code
    // that reads them can't count on left being below right or top below bottom.
    static const CParamSchema<CVignetteParams> schema(kRectSchema, {
        ParamField<&CVignetteParams::m_blur>("Blur", 50).Range(0, 200),
        ParamField<&CVignetteParams::m_colour>("Colour", 0x000000u),
        ParamField<&CVignetteParams::m_left>("Left", 0.125).Since(kRectSchema),
        ParamField<&CVignetteParams::m_right>("Right", 0.875).Since(kRectSchema),
        ParamField<&CVignetteParams::m_top>("Top", 0.125).Since(kRectSchema),
        ParamField<&CVignetteParams::m_bottom>("Bottom", 0.875).Since(kRectSchema),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CTileMakerParams)
const CParamSchema<CTileMakerParams>& CTileMakerParams::Schema()
{
    // ResizeToFit is a yes or no kept as a whole number, unlike the bool Taper in CPageCurlParams,
    // so its Range has to stay to rule out other numbers.
    static const CParamSchema<CTileMakerParams> schema(kSchema, {
        ParamField<&CTileMakerParams::m_overlap>("Overlap", 5).Range(0, 25),
        ParamField<&CTileMakerParams::m_resizeToFit>("ResizeToFit", 0).Range(0, 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CStainedGlassParams)
const CParamSchema<CStainedGlassParams>& CStainedGlassParams::Schema()
{
    // Each range is checked by itself: a cell size of 5 with a border of 20 lies within both, so
    // the drawing code has to cope with a border wider than its cell.
    static const CParamSchema<CStainedGlassParams> schema(kSchema, {
        ParamField<&CStainedGlassParams::m_cellSize>("CellSize", 20).Range(5, 100),
        ParamField<&CStainedGlassParams::m_border>("Border", 3).Range(1, 20),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CDisplaceFilterParams)
const CParamSchema<CDisplaceFilterParams>& CDisplaceFilterParams::Schema()
{
    // UndefinedAreas has only two choices here, fewer than in the other tables that use the name,
    // so the numbers can't be passed between classes unchecked. Either scale may be 0 while the
    // other is not, which leaves a displacement along one axis.
    static const CParamSchema<CDisplaceFilterParams> schema(kMapSchema, {
        ParamField<&CDisplaceFilterParams::m_scaleMode>("ScaleMode", 0).Range(0, 1),
        ParamField<&CDisplaceFilterParams::m_undefinedAreas>("UndefinedAreas", 0).Range(0, 1),
        ParamField<&CDisplaceFilterParams::m_horizontalScale>("HorizontalScale", 10).Range(0, 100),
        ParamField<&CDisplaceFilterParams::m_verticalScale>("VerticalScale", 10).Range(0, 100),
        ParamField<&CDisplaceFilterParams::m_displacementMap>("DisplacementMap", CParamMap()).Since(kMapSchema),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CGlassFilterParams)
const CParamSchema<CGlassFilterParams>& CGlassFilterParams::Schema()
{
    // Scale begins at 1 and can therefore serve as a divisor; Refraction and Smoothness may both
    // be 0 and can't.
    static const CParamSchema<CGlassFilterParams> schema(kSchema, {
        ParamField<&CGlassFilterParams::m_refraction>("Refraction", 100).Range(0, 500),
        ParamField<&CGlassFilterParams::m_smoothness>("Smoothness", 5).Range(0, 25),
        ParamField<&CGlassFilterParams::m_scale>("Scale", 100).Range(1, 1000),
        ParamField<&CGlassFilterParams::m_invert>("Invert", false),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CMedianFilterParams)
const CParamSchema<CMedianFilterParams>& CMedianFilterParams::Schema()
{
    // A radius of 0 is a usable lower bound, as the median of a single pixel is that pixel.
    static const CParamSchema<CMedianFilterParams> schema(kSchema, {
        ParamField<&CMedianFilterParams::m_radius>("Radius", 1).Range(0, 100),
    });
    return schema;
}
std::unique_ptr<CEffectFilter> CMedianFilterParams::CreateFilter() const
{
    // Each CreateFilter makes this test for itself; without it, muted parameters would hand out a
    // working filter.
    if (IsMuted()) return nullptr;
    return std::make_unique<CMedianFilter>(m_radius);
}

IMPLEMENT_FILTER_PARAMS(CUnsharpMaskParams)
const CParamSchema<CUnsharpMaskParams>& CUnsharpMaskParams::Schema()
{
    // Amount is a fraction-based number up to 5.0, whereas CEmbossFilterParams keeps an amount of
    // 1 to 500 in whole numbers: the same name doesn't mean the same scale.
    static const CParamSchema<CUnsharpMaskParams> schema(kSchema, {
        ParamField<&CUnsharpMaskParams::m_amount>("Amount", 1.0).Range(0.01, 5.0),
        ParamField<&CUnsharpMaskParams::m_radius>("Radius", 1.0).Range(0.1, 250.0),
        ParamField<&CUnsharpMaskParams::m_threshold>("Threshold", 0).Range(0, 255),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CSolarizeParams)
const CParamSchema<CSolarizeParams>& CSolarizeParams::Schema()
{
    // The upper bound is 256, one above the largest 8-bit sample, so the threshold can lie beyond
    // all of them: a test for samples of at least 256 matches none, while one for at least 255
    // still matches full white. A bound of 255 would lose that setting.
    static const CParamSchema<CSolarizeParams> schema(kSchema, {
        ParamField<&CSolarizeParams::m_threshold>("Threshold", 128).Range(0, 256),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CMosaicParams)
const CParamSchema<CMosaicParams>& CMosaicParams::Schema()
{
    // The range starts at 2 because cells of a single pixel would leave the picture as it is.
    static const CParamSchema<CMosaicParams> schema(kSchema, {
        ParamField<&CMosaicParams::m_cellSize>("CellSize", 8).Range(2, 250),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CTraceContourParams)
const CParamSchema<CTraceContourParams>& CTraceContourParams::Schema()
{
    // 127 is the middle of 0 to 255, rounded down from 127.5.
    static const CParamSchema<CTraceContourParams> schema(kSchema, {
        ParamField<&CTraceContourParams::m_level>("Level", 127).Range(0, 255),
        ParamField<&CTraceContourParams::m_edge>("Edge", 0).Range(0, 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CMotionBlurParams)
const CParamSchema<CMotionBlurParams>& CMotionBlurParams::Schema()
{
    // Angles end at 359, so one computed elsewhere has to be wrapped before it is stored: 365
    // becomes 5, and -90 becomes 270.
    static const CParamSchema<CMotionBlurParams> schema(kSchema, {
        ParamField<&CMotionBlurParams::m_distance>("Distance", 10).Range(0, 999),
        ParamField<&CMotionBlurParams::m_angle>("Angle", 0).Range(0, 359),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CRadialBlurParams)
const CParamSchema<CRadialBlurParams>& CRadialBlurParams::Schema()
{
    // The origin is a fraction of the picture, not a pixel position, so the same parameters suit a
    // picture of any size: 0.5 across 800 pixels is 400.
    static const CParamSchema<CRadialBlurParams> schema(kSchema, {
        ParamField<&CRadialBlurParams::m_intensity>("Intensity", 20).Range(0, 100),
        ParamField<&CRadialBlurParams::m_originX>("OriginX", 0.5).Range(0.0, 1.0),
        ParamField<&CRadialBlurParams::m_originY>("OriginY", 0.5).Range(0.0, 1.0),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CZoomBlurParams)
const CParamSchema<CZoomBlurParams>& CZoomBlurParams::Schema()
{
    // The fields, ranges and defaults match those of CRadialBlurParams, but the table is separate,
    // so a change meant for both has to be made twice.
    static const CParamSchema<CZoomBlurParams> schema(kSchema, {
        ParamField<&CZoomBlurParams::m_intensity>("Intensity", 20).Range(0, 100),
        ParamField<&CZoomBlurParams::m_originX>("OriginX", 0.5).Range(0.0, 1.0),
        ParamField<&CZoomBlurParams::m_originY>("OriginY", 0.5).Range(0.0, 1.0),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CFragmentParams)
const CParamSchema<CFragmentParams>& CFragmentParams::Schema()
{
    static const CParamSchema<CFragmentParams> schema(kSchema, {
        ParamField<&CFragmentParams::m_intensity>("Intensity", 10).Range(0, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CDiffuseGlowParams)
const CParamSchema<CDiffuseGlowParams>& CDiffuseGlowParams::Schema()
{
    // Opacity starts at the top of its range and Intensity in the middle; the Threshold of 128 is
    // the first value in the upper half of 0 to 255.
    static const CParamSchema<CDiffuseGlowParams> schema(kSchema, {
        ParamField<&CDiffuseGlowParams::m_blur>("Blur", 10).Range(0, 50),
        ParamField<&CDiffuseGlowParams::m_intensity>("Intensity", 50).Range(0, 100),
        ParamField<&CDiffuseGlowParams::m_opacity>("Opacity", 100).Range(0, 100),
        ParamField<&CDiffuseGlowParams::m_threshold>("Threshold", 128).Range(0, 255),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CGaussianBlurParams)
const CParamSchema<CGaussianBlurParams>& CGaussianBlurParams::Schema()
{
    // The lower bound of 0.1 keeps the width above zero. The exponent of a Gaussian divides by the
    // square of its width, so 0 would give no defined weights.
    static const CParamSchema<CGaussianBlurParams> schema(kSchema, {
        ParamField<&CGaussianBlurParams::m_radius>("Radius", 2.0).Range(0.1, 250.0),
    });
    return schema;
}
std::unique_ptr<CEffectFilter> CGaussianBlurParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    // This radius has fractional bounds, unlike those of the maximum, minimum and median
    // parameters, so a value such as 2.5 has to reach the filter without rounding.
    return std::make_unique<CGaussianBlurEffect>(m_radius);
}

IMPLEMENT_FILTER_PARAMS(CTwirlParams)
const CParamSchema<CTwirlParams>& CTwirlParams::Schema()
{
    // The angle covers two full turns either way, 720 / 360 = 2. It must not be reduced to a
    // single turn: 90 and 450 point the same way, but as twists they differ by a whole turn.
    static const CParamSchema<CTwirlParams> schema(kSchema, {
        ParamField<&CTwirlParams::m_angle>("Angle", 90).Range(-720, 720),
        ParamField<&CTwirlParams::m_originX>("OriginX", 0.5).Range(0.0, 1.0),
        ParamField<&CTwirlParams::m_originY>("OriginY", 0.5).Range(0.0, 1.0),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CRippleParams)
const CParamSchema<CRippleParams>& CRippleParams::Schema()
{
    // Ripples may be 0, so code that derives a wavelength by dividing by it has to test for that
    // first.
    static const CParamSchema<CRippleParams> schema(kSchema, {
        ParamField<&CRippleParams::m_ripples>("Ripples", 20).Range(0, 200),
        ParamField<&CRippleParams::m_originX>("OriginX", 0.5).Range(0.0, 1.0),
        ParamField<&CRippleParams::m_originY>("OriginY", 0.5).Range(0.0, 1.0),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CWaveParams)
const CParamSchema<CWaveParams>& CWaveParams::Schema()
{
    static const CParamSchema<CWaveParams> schema(kSchema, {
        ParamField<&CWaveParams::m_intensity>("Intensity", 10).Range(0, 100),
        ParamField<&CWaveParams::m_waves>("Waves", 10).Range(0, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CPinchPunchParams)
const CParamSchema<CPinchPunchParams>& CPinchPunchParams::Schema()
{
    // The range reaches equally far on both sides of 0, but the default of 50 lies halfway up the
    // positive side, so a new object doesn't start out neutral.
    static const CParamSchema<CPinchPunchParams> schema(kSchema, {
        ParamField<&CPinchPunchParams::m_intensity>("Intensity", 50).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CLensDistortionParams)
const CParamSchema<CLensDistortionParams>& CLensDistortionParams::Schema()
{
    // The range is that of CPinchPunchParams, but the default is the midpoint 0, so the two
    // entries can't share one definition.
    static const CParamSchema<CLensDistortionParams> schema(kSchema, {
        ParamField<&CLensDistortionParams::m_intensity>("Intensity", 0).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CLensVignetteParams)
const CParamSchema<CLensVignetteParams>& CLensVignetteParams::Schema()
{
    // Unlike CVignetteParams, this table has no rectangle and no colour; a signed Intensity and a
    // MidPoint take their place, so settings can't be carried from one class to the other.
    static const CParamSchema<CLensVignetteParams> schema(kSchema, {
        ParamField<&CLensVignetteParams::m_intensity>("Intensity", 0).Range(-100, 100),
        ParamField<&CLensVignetteParams::m_midPoint>("MidPoint", 50).Range(0, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CChromaticAberrationParams)
const CParamSchema<CChromaticAberrationParams>& CChromaticAberrationParams::Schema()
{
    // One signed number serves each colour pair, so its sign has to survive any conversion; both
    // start at 0, midway between the two ends.
    static const CParamSchema<CChromaticAberrationParams> schema(kSchema, {
        ParamField<&CChromaticAberrationParams::m_redCyan>("RedCyan", 0).Range(-100, 100),
        ParamField<&CChromaticAberrationParams::m_blueYellow>("BlueYellow", 0).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CSphereParams)
const CParamSchema<CSphereParams>& CSphereParams::Schema()
{
    static const CParamSchema<CSphereParams> schema(kSchema, {
        ParamField<&CSphereParams::m_intensity>("Intensity", 50).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CCylinderParams)
const CParamSchema<CCylinderParams>& CCylinderParams::Schema()
{
    // Intensity has the range and default it has in CSphereParams; Mode is the additional choice,
    // limited to 0 and 1.
    static const CParamSchema<CCylinderParams> schema(kSchema, {
        ParamField<&CCylinderParams::m_intensity>("Intensity", 50).Range(-100, 100),
        ParamField<&CCylinderParams::m_mode>("Mode", 0).Range(0, 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CGlowingEdgesParams)
const CParamSchema<CGlowingEdgesParams>& CGlowingEdgesParams::Schema()
{
    // Smoothness ends at 10 here and at 25 in CGlassFilterParams, though both start at 5.
    static const CParamSchema<CGlowingEdgesParams> schema(kSchema, {
        ParamField<&CGlowingEdgesParams::m_brightness>("Brightness", 50).Range(0, 100),
        ParamField<&CGlowingEdgesParams::m_smoothness>("Smoothness", 5).Range(0, 10),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CLensFlaresParams)
const CParamSchema<CLensFlaresParams>& CLensFlaresParams::Schema()
{
    // The two scales carry Since and start at 0.0, which is also their lower bound. Code that
    // reads them will therefore meet 0.0 in any object that leaves them alone, and must not divide
    // by them without a test.
    static const CParamSchema<CLensFlaresParams> schema(kScaleSchema, {
        ParamField<&CLensFlaresParams::m_brightness>("Brightness", 1.0).Range(0.0, 2.0),
        ParamField<&CLensFlaresParams::m_lensType>("LensType", 0).Range(0, 2),
        ParamField<&CLensFlaresParams::m_originX>("OriginX", 0.5).Range(0.0, 1.0),
        ParamField<&CLensFlaresParams::m_originY>("OriginY", 0.5).Range(0.0, 1.0),
        ParamField<&CLensFlaresParams::m_scaleX>("ScaleX", 0.0).Range(0.0, 100.0).Since(kScaleSchema),
        ParamField<&CLensFlaresParams::m_scaleY>("ScaleY", 0.0).Range(0.0, 100.0).Since(kScaleSchema),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CEmbossFilterParams)
const CParamSchema<CEmbossFilterParams>& CEmbossFilterParams::Schema()
{
    // Depth and Amount start at 1, so neither can be 0. At the default of 135 degrees the sine and
    // cosine have the same size, about 0.707, so a shift in that direction goes equally far along
    // both axes.
    static const CParamSchema<CEmbossFilterParams> schema(kSchema, {
        ParamField<&CEmbossFilterParams::m_depth>("Depth", 3).Range(1, 100),
        ParamField<&CEmbossFilterParams::m_amount>("Amount", 100).Range(1, 500),
        ParamField<&CEmbossFilterParams::m_angle>("Angle", 135).Range(0, 359),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CSOParams)
const CParamSchema<CSOParams>& CSOParams::Schema()
{
    // Zero in all three bytes is black in either channel order. Colour has no Range, so the table
    // sets no limit on its upper byte, while Tolerance is held to the span of an 8-bit sample.
    static const CParamSchema<CSOParams> schema(kSchema, {
        ParamField<&CSOParams::m_colour>("Colour", 0x000000u),
        ParamField<&CSOParams::m_tolerance>("Tolerance", 14).Range(0, 255),
    });
    return schema;
}
