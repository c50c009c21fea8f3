/*
 * Describes the stored fields of four parameter classes and carries their values into the filters
 * that do the work. Each Schema() builds one static table on its first call and returns that same
 * table afterwards. For three of the classes, CreateFilter makes a filter and hands it to
 * SetIntoFilter, which can also refresh an existing filter and leaves one of another type
 * untouched. The colour range edits and the removal of a light change only the parameters, so a
 * filter sees them after the next SetIntoFilter.
 */
#include "platform/raster/filters/OwnParams.h"

#include "platform/raster/filters/FilterParamsDefinition.h"
#include "platform/raster/filters/LightingFilter.h"
#include "platform/raster/filters/ReplaceColourFilter.h"
#include "platform/raster/filters/SolidColourEffect.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <tuple>

IMPLEMENT_FILTER_PARAMS(CReplaceColourParams)
const CParamSchema<CReplaceColourParams>& CReplaceColourParams::Schema()
{
    using P = CReplaceColourParams;
    // The range defaults are inverted, minimum 1000 above maximum -1000, so that the first colour
    // passed to ExtendRange becomes both ends. The mode has neither a key nor a place in the
    // archive.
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

std::unique_ptr<CEffectFilter> CReplaceColourParams::CreateFilter() const
{
    auto filter = std::make_unique<CReplaceColourFilter>();
    SetIntoFilter(*filter);
    return filter;
}

void CReplaceColourParams::SetIntoFilter(CEffectFilter& filter) const
{
    auto* replace = dynamic_cast<CReplaceColourFilter*>(&filter);
    if (!replace) return;
    replace->m_mode = m_mode;
    replace->m_selectedColour = m_selectedColour;
    replace->m_hue = m_hue;
    replace->m_saturation = m_saturation;
    replace->m_lightness = m_lightness;
    replace->m_smoothness = m_smoothness;
    replace->m_lMin = m_lMin, replace->m_lMax = m_lMax;
    replace->m_aMin = m_aMin, replace->m_aMax = m_aMax;
    replace->m_bMin = m_bMin, replace->m_bMax = m_bMax;
}

// Collapses each axis to a single value, whatever the range was before. A TrimRange straight
// afterwards changes nothing, because no value lies strictly between equal ends.
void CReplaceColourParams::SetRange(double l, double a, double b)
{
    m_lMin = m_lMax = l;
    m_aMin = m_aMax = a;
    m_bMin = m_bMax = b;
}

// Works from the empty range without a special case: with l = 50, min(1000, 50) and max(-1000, 50)
// both give 50. A later l = 30 then widens the range to 30 … 50.
void CReplaceColourParams::ExtendRange(double l, double a, double b)
{
    m_lMin = std::min(m_lMin, l), m_lMax = std::max(m_lMax, l);
    m_aMin = std::min(m_aMin, a), m_aMax = std::max(m_aMax, a);
    m_bMin = std::min(m_bMin, b), m_bMax = std::max(m_bMax, b);
}

void CReplaceColourParams::TrimRange(double l, double a, double b)
{
    // Each tuple holds copies of the minimum and the value but a pointer to the maximum, so the
    // assignment reaches the member. The axes are judged separately: with 20 … 60, a value of 40
    // lowers the maximum to 40, while 20 or 60 leaves it alone. An empty axis never passes the
    // test.
    for (auto [low, high, value] : {std::tuple{m_lMin, &m_lMax, l}, {m_aMin, &m_aMax, a}, {m_bMin, &m_bMax, b}})
        if (low < value && value < *high) *high = value;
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
    // The texture channel carries no Since, unlike the three fields after it, which belong to
    // archives from kSchemaShaderColours on.
    static const CParamSchema<CLightingFilterParams> schema(kSchemaShaderColours, {
        ParamField<&CLightingFilterParams::m_textureChannel>(nullptr, 0u).Range(0u, 5u),
        ParamField<&CLightingFilterParams::m_ambientColour>(nullptr, 0xFFFFFFu).Range(0u, 0xFFFFFFu).Since(kSchemaShaderColours),
        ParamField<&CLightingFilterParams::m_specularColour>(nullptr, 0xFFFFFFu).Range(0u, 0xFFFFFFu).Since(kSchemaShaderColours),
        ParamField<&CLightingFilterParams::m_bumpBlur>(nullptr, 100.0).Range(0.0, 500.0).Since(kSchemaShaderColours),
    });
    return schema;
}

void CLightingFilterParams::Serialize(CArchive& ar)
{
    // The order of these three steps is the archive's layout and must stay the same for reading
    // and writing. The schema number returned here tells SerializeFields which fields the archive
    // holds.
    const int stored = SerializeSchemaAndBase(ar, Schema().GetSchema());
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
    lighting->m_ambientColour = m_ambientColour;
    lighting->m_specularColour = m_specularColour;
    lighting->m_bumpBlur = m_bumpBlur;
}

void CLightingFilterParams::RemoveLight(int index)
{
    auto& lights = m_setup.GetShadingOp().m_lights;
    // Later lights move down by one, so an index kept for any of them must be adjusted after a
    // removal.
    if (index >= 0 && index < int(lights.size())) lights.erase(lights.begin() + index);
}

IMPLEMENT_FILTER_PARAMS(CSolidColourParams)
const CParamSchema<CSolidColourParams>& CSolidColourParams::Schema()
{
    // The colour uses all 32 bits, alpha in the top byte, so it has no Range like the 24-bit
    // lighting colours.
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
