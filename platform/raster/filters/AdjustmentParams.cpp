#include "platform/raster/filters/AdjustmentParams.h"

#include "platform/afx/Exceptions.h"
#include "platform/raster/filters/PointEffects.h"
#include "platform/schema/OCFF.h"

IMPLEMENT_FILTER_PARAMS(CCurvesParams)
const CParamSchema<CCurvesParams>& CCurvesParams::Schema()
{
    // Before, one curve and the channel it applied to.
    static const CParamSchema<CCurvesParams> schema =
        CParamSchema<CCurvesParams>(kSchemaCurves, {}).RefusingOlder(kSchemaCurves, {"Channel"});
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CColourBalanceParams)
namespace {
template <int Slider, int Tone>
int BalanceGet(const CColourBalanceParams& p)
{
    return p.m_values[Slider][Tone];
}
template <int Slider, int Tone>
void BalanceSet(CColourBalanceParams& p, const int& value)
{
    p.m_values[Slider][Tone] = value;
}
template <int Slider, int Tone>
CParamSchema<CColourBalanceParams>::Field BalanceField(const char* name)
{
    return ParamField<CColourBalanceParams, int>(name, &BalanceGet<Slider, Tone>, &BalanceSet<Slider, Tone>, 0).Range(-100, 100);
}
} // namespace

// The midtones keep the plain names; the other tones add theirs.
const CParamSchema<CColourBalanceParams>& CColourBalanceParams::Schema()
{
    // Before, one tone's three shifts and the tone they applied to.
    static const CParamSchema<CColourBalanceParams> schema = CParamSchema<CColourBalanceParams>(kSchemaBalance, {
        BalanceField<0, 0>("CyanRedShadows"),
        BalanceField<0, 1>("CyanRed"),
        BalanceField<0, 2>("CyanRedHighlights"),
        BalanceField<1, 0>("MagentaGreenShadows"),
        BalanceField<1, 1>("MagentaGreen"),
        BalanceField<1, 2>("MagentaGreenHighlights"),
        BalanceField<2, 0>("YellowBlueShadows"),
        BalanceField<2, 1>("YellowBlue"),
        BalanceField<2, 2>("YellowBlueHighlights"),
        ParamField<&CColourBalanceParams::m_preserveLuminosity>("PreserveLuminosity", true),
    }).RefusingOlder(kSchemaBalance, {"TonalRange"});
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CBrightnessContrastParams)
const CParamSchema<CBrightnessContrastParams>& CBrightnessContrastParams::Schema()
{
    static const CParamSchema<CBrightnessContrastParams> schema(kSchema, {
        ParamField<&CBrightnessContrastParams::m_brightness>("Brightness", 0).Range(-100, 100),
        ParamField<&CBrightnessContrastParams::m_contrast>("Contrast", 0).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CHSLParams)
const CParamSchema<CHSLParams>& CHSLParams::Schema()
{
    static const CParamSchema<CHSLParams> schema(kSchema + 1, {
        ParamField<&CHSLParams::m_hue>("Hue", 0).Range(-180, 180),
        ParamField<&CHSLParams::m_saturation>("Saturation", 0).Range(-100, 100),
        ParamField<&CHSLParams::m_lightness>("Lightness", 0).Range(-100, 100),
        ParamField<&CHSLParams::m_colourize>("Colourize", false).Since(kSchema + 1),
        ParamField<&CHSLParams::m_colourizeHue>("ColourizeHue", 0).Range(0, 359).Since(kSchema + 1),
        ParamField<&CHSLParams::m_colourizeSaturation>("ColourizeSaturation", 25).Range(0, 100).Since(kSchema + 1),
        ParamField<&CHSLParams::m_colourizeLightness>("ColourizeLightness", 0).Range(-100, 100).Since(kSchema + 1),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(ColourizeParams)
const CParamSchema<ColourizeParams>& ColourizeParams::Schema()
{
    static const CParamSchema<ColourizeParams> schema(kSchema, {
        ParamField<&ColourizeParams::m_hue>("Hue", 0).Range(0, 359),
        ParamField<&ColourizeParams::m_saturation>("Saturation", 25).Range(0, 100),
        ParamField<&ColourizeParams::m_lightness>("Lightness", 0).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(VibranceParams)
const CParamSchema<VibranceParams>& VibranceParams::Schema()
{
    static const CParamSchema<VibranceParams> schema(kSchema, {
        ParamField<&VibranceParams::m_vibrance>("Vibrance", 0).Range(-100, 100),
        ParamField<&VibranceParams::m_saturation>("Saturation", 0).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CSelectiveColourParams)
const CParamSchema<CSelectiveColourParams>& CSelectiveColourParams::Schema()
{
    static const CParamSchema<CSelectiveColourParams> schema(kSchema, {
        ParamField<&CSelectiveColourParams::m_colour>("Colour", 0).Range(0, 8),
        ParamField<&CSelectiveColourParams::m_cyan>("Cyan", 0).Range(-100, 100),
        ParamField<&CSelectiveColourParams::m_magenta>("Magenta", 0).Range(-100, 100),
        ParamField<&CSelectiveColourParams::m_yellow>("Yellow", 0).Range(-100, 100),
        ParamField<&CSelectiveColourParams::m_black>("Black", 0).Range(-100, 100),
        ParamField<&CSelectiveColourParams::m_relative>("Relative", true),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CChannelMixerParams)
const CParamSchema<CChannelMixerParams>& CChannelMixerParams::Schema()
{
    static const CParamSchema<CChannelMixerParams> schema(kSchema, {
        ParamField<&CChannelMixerParams::m_outputChannel>("OutputChannel", 0).Range(0, 3),
        ParamField<&CChannelMixerParams::m_red>("Red", 100).Range(-200, 200),
        ParamField<&CChannelMixerParams::m_green>("Green", 0).Range(-200, 200),
        ParamField<&CChannelMixerParams::m_blue>("Blue", 0).Range(-200, 200),
        ParamField<&CChannelMixerParams::m_constant>("Constant", 0).Range(-200, 200),
        ParamField<&CChannelMixerParams::m_monochrome>("Monochrome", false),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CGradientMapParams)
const CParamSchema<CGradientMapParams>& CGradientMapParams::Schema()
{
    static const CParamSchema<CGradientMapParams> schema(kSchema, {
        ParamField<&CGradientMapParams::m_reverse>("Reverse", false),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CThresholdParams)
const CParamSchema<CThresholdParams>& CThresholdParams::Schema()
{
    static const CParamSchema<CThresholdParams> schema(kSchema, {
        ParamField<&CThresholdParams::m_level>("Level", 128).Range(0, 255),
    });
    return schema;
}
std::unique_ptr<CEffectFilter> CThresholdParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    return std::make_unique<CThresholdEffect>(m_level);
}

IMPLEMENT_FILTER_PARAMS(CPosterizeParams)
const CParamSchema<CPosterizeParams>& CPosterizeParams::Schema()
{
    static const CParamSchema<CPosterizeParams> schema(kSchema, {
        ParamField<&CPosterizeParams::m_levels>("Levels", 4).Range(2, 255),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CInvertParams)
const CParamSchema<CInvertParams>& CInvertParams::Schema()
{
    static const CParamSchema<CInvertParams> schema(kSchema, {});
    return schema;
}
std::unique_ptr<CEffectFilter> CInvertParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    return std::make_unique<CInvertEffect>();
}

IMPLEMENT_FILTER_PARAMS(CBlackAndWhiteFilmParams)
const CParamSchema<CBlackAndWhiteFilmParams>& CBlackAndWhiteFilmParams::Schema()
{
    static const CParamSchema<CBlackAndWhiteFilmParams> schema(kSchema, {
        ParamField<&CBlackAndWhiteFilmParams::m_red>("Red", 40).Range(-200, 300),
        ParamField<&CBlackAndWhiteFilmParams::m_green>("Green", 40).Range(-200, 300),
        ParamField<&CBlackAndWhiteFilmParams::m_blue>("Blue", 20).Range(-200, 300),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CLensFilterParams)
const CParamSchema<CLensFilterParams>& CLensFilterParams::Schema()
{
    static const CParamSchema<CLensFilterParams> schema(kSchema, {
        ParamField<&CLensFilterParams::m_colour>("Colour", 0x66ECFFu),
        ParamField<&CLensFilterParams::m_density>("Density", 25).Range(1, 100),
        ParamField<&CLensFilterParams::m_preserveLuminosity>("PreserveLuminosity", true),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CEqualizeParams)
const CParamSchema<CEqualizeParams>& CEqualizeParams::Schema()
{
    static const CParamSchema<CEqualizeParams> schema(kSchema, {});
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CAverageColourParams)
const CParamSchema<CAverageColourParams>& CAverageColourParams::Schema()
{
    static const CParamSchema<CAverageColourParams> schema(kSchema, {});
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CWhiteBalanceParams)
const CParamSchema<CWhiteBalanceParams>& CWhiteBalanceParams::Schema()
{
    static const CParamSchema<CWhiteBalanceParams> schema(kSchema, {
        ParamField<&CWhiteBalanceParams::m_temperature>("Temperature", 0).Range(-100, 100),
        ParamField<&CWhiteBalanceParams::m_tint>("Tint", 0).Range(-100, 100),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CGrayscaleParams)
const CParamSchema<CGrayscaleParams>& CGrayscaleParams::Schema()
{
    static const CParamSchema<CGrayscaleParams> schema(kSchema, {
        ParamField<&CGrayscaleParams::m_red>("Red", 30).Range(-200, 200),
        ParamField<&CGrayscaleParams::m_green>("Green", 59).Range(-200, 200),
        ParamField<&CGrayscaleParams::m_blue>("Blue", 11).Range(-200, 200),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CRemoveMatteParams)
const CParamSchema<CRemoveMatteParams>& CRemoveMatteParams::Schema()
{
    static const CParamSchema<CRemoveMatteParams> schema(kSchema, {
        ParamField<&CRemoveMatteParams::m_mode>("Mode", 0).Range(0, 2),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CRedEyeParams)
const CParamSchema<CRedEyeParams>& CRedEyeParams::Schema()
{
    static const CParamSchema<CRedEyeParams> schema(kSpotSchema, {
        ParamField<&CRedEyeParams::m_tolerance>("Tolerance", 50).Range(0, 100),
    });
    return schema;
}

void CRedEyeParams::Serialize(CArchive& ar)
{
    const int stored = Schema().SerializeSchema(ar);
    SerializeBase(ar);
    Schema().SerializeFields(ar, *this, stored);
    if (stored < kSpotSchema) return;
    const auto serializeCount = [&](size_t current) {
        int count = int(current);
        OCFF::Serialize(ar, count);
        if (ar.IsLoading() && (count < 0 || count > kMaxStoredSpots)) AfxThrowArchiveException(CArchiveException::badIndex);
        return size_t(count);
    };
    m_points.resize(serializeCount(m_points.size()));
    for (CPoint& point : m_points) OCFF::Serialize(ar, point);
    m_rects.resize(serializeCount(m_rects.size()));
    for (CRect& rect : m_rects) OCFF::Serialize(ar, rect);
}

bool CRedEyeParams::IsEqual(const CFilterParams& other) const
{
    if (!TFilterParams::IsEqual(other)) return false;
    const auto& spots = static_cast<const CRedEyeParams&>(other);
    return m_points == spots.m_points && m_rects == spots.m_rects;
}
