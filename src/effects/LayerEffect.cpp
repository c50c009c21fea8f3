/*
 * Handles the settings that all effects have in common through one schema, so that comparing,
 * archiving and property lists work on the same four fields. Sizes belong to the derived classes
 * and are reached only through the pointers that Sizes() hands out.
 */
#include "src/effects/LayerEffect.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CLayerEffect, CObject)

const CParamSchema<CLayerEffect>& CLayerEffect::Schema()
{
    static const CParamSchema<CLayerEffect> schema(11, {
        ParamField<&CLayerEffect::m_enabled>("Enabled", false),
        ParamField<&CLayerEffect::m_colour>("Colour", 0u).Range(0u, 0xFFFFFFu).Since(11),
        ParamField<&CLayerEffect::m_opacity>("Opacity", 255).Range(0, 255).Since(11),
        ParamField<&CLayerEffect::m_blendMode>("BlendMode", 0).Range(0, 63).Since(11),
    });
    return schema;
}

bool CLayerEffect::IsEqual(const CLayerEffect& other) const
{
    return GetKind() == other.GetKind() && Schema().Equal(*this, other);
}

std::vector<double> CLayerEffect::GetSizes() const
{
    std::vector<double> values;
    // Sizes() hands out writable pointers and so is not const; the values are only read here.
    for (const ScaledSize& size : const_cast<CLayerEffect*>(this)->Sizes()) values.push_back(*size.value);
    return values;
}

void CLayerEffect::Scale(double factor)
{
    // Clamping cannot be undone: with a most of 250, 150 doubled gives 250, and halving that gives
    // 125.
    for (const ScaledSize& size : Sizes()) *size.value = std::clamp(*size.value * factor, size.least, size.most);
}

void CLayerEffect::Serialize(CArchive& ar)
{
    Schema().Serialize(ar, *this);
}

bool CLayerEffect::GetProperties(IClassProperty& list) const
{
    Schema().GetProperties(list, *this);
    return true;
}

bool CLayerEffect::SetProperties(IClassProperty& list)
{
    // A value the list does not hold reads as its default.
    const bool enabled = m_enabled;
    const DWORD colour = m_colour;
    const int opacity = m_opacity, mode = m_blendMode;
    Schema().Reset(*this);
    if (Schema().SetProperties(list, *this)) return true;
    // Reset has already overwritten the fields, so a refused list needs the saved values put back.
    m_enabled = enabled;
    m_colour = colour;
    m_opacity = opacity;
    m_blendMode = mode;
    return false;
}
