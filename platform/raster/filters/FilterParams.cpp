#include "platform/raster/filters/FilterParams.h"

#include "platform/schema/OCFF.h"

IMPLEMENT_DYNAMIC(CFilterParams, CObject)

namespace {
constexpr const char* kMutedKey = "Muted";
}

void CFilterParams::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    SerializeBase(ar);
}

void CFilterParams::SerializeBase(CArchive& ar)
{
    OCFF::Serialize(ar, m_muted);
}

bool CFilterParams::GetProperties(IClassProperty& list) const
{
    if (m_muted) list.SetValue(kMutedKey, CVariant(true));
    return true;
}

bool CFilterParams::SetProperties(IClassProperty& list)
{
    CVariant value;
    if (!list.GetValue(kMutedKey, value)) {
        if (list.ResetsMissing()) m_muted = false;
        return true;
    }
    const auto muted = value.AsBool();
    if (!muted) return false;
    m_muted = *muted;
    return true;
}
