/*
 * Carries the state that parameter objects hold besides their own fields (muted flag, expanded
 * flag, mask) through archives, property lists, copies and comparison. Storing picks the lowest
 * schema word, from the class's own up, that can hold this state, and loading follows the word it
 * reads. Property lists leave out default values, so reading one has to settle what a missing key
 * means.
 */
#include "platform/raster/filters/FilterParams.h"

#include "platform/schema/OCFF.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFilterParams, CObject)

namespace {
constexpr const char* kMutedKey = "Muted";
constexpr const char* kExpandedKey = "Expanded";
constexpr const char* kMaskKey = "Mask";
} // namespace

void CFilterParams::Serialize(CArchive& ar) { SerializeSchemaAndBase(ar, kSchema); }

int CFilterParams::SerializeSchemaAndBase(CArchive& ar, int classSchema)
{
    int schema = classSchema;
    // With class schema 10, a closed panel without a mask stores 12 and an object with a mask
    // stores 13; a class word that is already higher stays.
    if (ar.IsStoring() && (!m_expanded || m_mask)) schema = std::max(classSchema, m_mask ? kMaskRefineSchema : kPanelStateSchema);
    OCFF::SerializeSchema(ar, schema);
    OCFF::Serialize(ar, m_muted);
    if (schema < kPanelStateSchema) {
        if (ar.IsLoading()) {
            m_expanded = true;
            m_mask = nullptr;
        }
        return schema;
    }
    OCFF::Serialize(ar, m_expanded);
    bool masked = bool(m_mask);
    OCFF::Serialize(ar, masked);
    // Loading fills a new mask, since the former one may be shared with other holders.
    if (ar.IsLoading()) m_mask = masked ? new CFilterParamsMask : nullptr;
    // An archive with word 12 holds a mask without refinements, which then keeps the defaults of a
    // new mask.
    if (m_mask) m_mask->Serialize(ar, schema >= kMaskRefineSchema);
    return schema;
}

bool CFilterParams::BaseEqual(const CFilterParams& other) const
{
    if (m_muted != other.m_muted || bool(m_mask) != bool(other.m_mask)) return false;
    // Either both masks exist here or neither does; they are compared by content, not by pointer.
    return !m_mask || m_mask->IsEqual(*other.m_mask);
}

void CFilterParams::AssignBase(const CFilterParams& other)
{
    if (&other == this) return;
    m_muted = other.m_muted;
    m_expanded = other.m_expanded;
    m_supportMask = other.m_supportMask;
    m_mask = other.m_mask ? new CFilterParamsMask(*other.m_mask) : nullptr;
}

bool CFilterParams::GetProperties(IClassProperty& list) const
{
    if (m_muted) list.SetValue(kMutedKey, CVariant(true));
    if (!m_expanded) list.SetValue(kExpandedKey, CVariant(false));
    if (m_mask && !m_mask->GetProperties(*list.AddChild(kMaskKey))) return false;
    return true;
}

bool CFilterParams::SetProperties(IClassProperty& list)
{
    const auto readFlag = [&](const char* key, bool missing, bool& into) {
        CVariant value;
        if (!list.GetValue(key, value)) {
            if (list.ResetsMissing()) into = missing;
            return true;
        }
        const std::optional<bool> flag = value.AsBool();
        if (flag) into = *flag;
        return flag.has_value();
    };
    // Values are read into locals and committed together at the end, so a refused list leaves the
    // base's members as they were.
    bool muted = m_muted, expanded = m_expanded;
    if (!readFlag(kMutedKey, false, muted) || !readFlag(kExpandedKey, true, expanded)) return false;
    Kernel::CPtr<CFilterParamsMask> mask = list.ResetsMissing() ? nullptr : m_mask;
    if (IClassProperty* stored = list.GetChild(kMaskKey)) {
        // The present mask is not filled in place: other holders would see the change, even one
        // from a list that is then refused.
        mask = new CFilterParamsMask;
        if (!mask->SetProperties(*stored)) return false;
    }
    m_muted = muted;
    m_expanded = expanded;
    m_mask = std::move(mask);
    return true;
}
