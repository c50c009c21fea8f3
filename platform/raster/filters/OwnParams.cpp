#include "platform/raster/filters/OwnParams.h"

#include "platform/raster/filters/LightingFilter.h"
#include "platform/raster/filters/SolidColourEffect.h"
#include "platform/schema/OCFF.h"

IMPLEMENT_FILTER_PARAMS(CReplaceColourParams)
const CParamSchema<CReplaceColourParams>& CReplaceColourParams::Schema()
{
    using P = CReplaceColourParams;
    static const CParamSchema<P> schema(kSchema, {
        ParamField<&P::m_mode>(nullptr, 5).Range(0, 5).NotStored(),
        ParamField<&P::m_lMin>("lMin", kEmptyMin),
        ParamField<&P::m_lMax>("lMax", kEmptyMax),
        ParamField<&P::m_aMin>("aMin", kEmptyMin),
        ParamField<&P::m_aMax>("aMax", kEmptyMax),
        ParamField<&P::m_bMin>("bMin", kEmptyMin),
        ParamField<&P::m_bMax>("bMax", kEmptyMax),
        ParamField<&P::m_hue>("Hue", 0).Range(-180, 180),
        ParamField<&P::m_saturation>("Saturation", 0).Range(-100, 100),
        ParamField<&P::m_lightness>("Lightness", 0).Range(-100, 100),
        ParamField<&P::m_smoothness>("Smoothness", 0).Range(0, 100),
        ParamField<&P::m_selectedColour>("SelectedColour", 0).Range(0, 9),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CCalculationsFilterParams)
const CParamSchema<CCalculationsFilterParams>& CCalculationsFilterParams::Schema()
{
    using P = CCalculationsFilterParams;
    static const CParamSchema<P> schema(kSchema, {
        ParamField<&P::m_sourceChannel>(nullptr, 0).Range(0, 4).NotStored(),
        ParamField<&P::m_targetChannel>(nullptr, 0).Range(0, 3).NotStored(),
        ParamField<&P::m_blendMode>(nullptr, 0).NotStored(),
        ParamField<&P::m_opacity>(nullptr, 100).Range(0, 100).NotStored(),
        ParamField<&P::m_invert>(nullptr, 0).NotStored(),
        ParamField<&P::m_preserveTransparency>(nullptr, 0).NotStored(),
    });
    return schema;
}

IMPLEMENT_FILTER_PARAMS(CLightingFilterParams)
const CParamSchema<CLightingFilterParams>& CLightingFilterParams::Schema()
{
    static const CParamSchema<CLightingFilterParams> schema(kSchema, {
        ParamField<&CLightingFilterParams::m_textureChannel>(nullptr, 0u).Range(0u, 5u),
    });
    return schema;
}

void CLightingFilterParams::Serialize(CArchive& ar)
{
    const int stored = Schema().SerializeSchema(ar);
    SerializeBase(ar);
    m_setup.Serialize(ar);
    Schema().SerializeFields(ar, *this, stored);
}

std::unique_ptr<CEffectFilter> CLightingFilterParams::CreateFilter() const
{
    auto filter = std::make_unique<CLightingFilter>();
    SetIntoFilter(*filter);
    return filter;
}

void CLightingFilterParams::SetIntoFilter(CEffectFilter& filter) const
{
    auto* lighting = dynamic_cast<CLightingFilter*>(&filter);
    if (!lighting) return;
    CFilterParams::SetIntoFilter(filter);
    lighting->m_setup = m_setup;
    lighting->m_textureChannel = m_textureChannel;
}

void CLightingFilterParams::RemoveLight(int index)
{
    auto& lights = m_setup.GetShadingOp().m_lights;
    if (index >= 0 && index < int(lights.size())) lights.erase(lights.begin() + index);
}

IMPLEMENT_FILTER_PARAMS(CSolidColourParams)
const CParamSchema<CSolidColourParams>& CSolidColourParams::Schema()
{
    static const CParamSchema<CSolidColourParams> schema(kSchema, {
        ParamField<&CSolidColourParams::m_colour>(nullptr, 0u),
    });
    return schema;
}

std::unique_ptr<CEffectFilter> CSolidColourParams::CreateFilter() const
{
    auto filter = std::make_unique<CSolidColourEffect>();
    SetIntoFilter(*filter);
    return filter;
}

void CSolidColourParams::SetIntoFilter(CEffectFilter& filter) const
{
    auto* solid = dynamic_cast<CSolidColourEffect*>(&filter);
    if (!solid) return;
    CFilterParams::SetIntoFilter(filter);
    solid->m_colour = m_colour;
}
