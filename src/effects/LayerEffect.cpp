#include "src/effects/LayerEffect.h"

#include "platform/schema/OCFF.h"

IMPLEMENT_DYNAMIC(CLayerEffect, CObject)

namespace {
constexpr int kEffectSchema = 10;
constexpr const char* kEnabledKey = "Enabled";
} // namespace

bool CLayerEffect::IsEqual(const CLayerEffect& other) const
{
    return GetKind() == other.GetKind() && m_enabled == other.m_enabled;
}

void CLayerEffect::Serialize(CArchive& ar)
{
    int schema = kEffectSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsLoading() && schema != kEffectSchema) throw CArchiveException(CArchiveException::badSchema);
    OCFF::Serialize(ar, m_enabled);
}

bool CLayerEffect::GetProperties(IClassProperty& list) const
{
    list.SetValue(kEnabledKey, CVariant(m_enabled ? 1 : 0));
    return true;
}

bool CLayerEffect::SetProperties(IClassProperty& list)
{
    return ReadPropOrDefault(list, kEnabledKey, m_enabled, false, GetPropBool);
}
