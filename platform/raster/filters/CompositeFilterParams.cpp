// The composite parameters' member list: copies, comparison, the filter it makes and its
// archive and property forms.
#include "platform/raster/filters/ArtisticParams.h"

#include "platform/raster/filters/CompositeEffectFilter.h"

namespace {
// GetProperties writes the members under this name and SetProperties looks them up by it, so the
// two must agree.
constexpr const char* kCompositeMembers = "Params";
// Every stored member takes at least a class reference.
constexpr ULONGLONG kMinMemberBytes = 2;
} // namespace

CCompositeFilterParams::CCompositeFilterParams(const CCompositeFilterParams& other) : TFilterParams(other)
{
    AssignOwn(other);
}

CCompositeFilterParams::~CCompositeFilterParams() = default;

// An index out of range gives null; the list keeps ownership of what is returned.
CFilterParams* CCompositeFilterParams::GetParams(int index) const
{
    return index >= 0 && index < GetParamsCount() ? m_children[size_t(index)].get() : nullptr;
}

// Null is dropped here, so the loops over the members can dereference each one unchecked.
void CCompositeFilterParams::AddParams(std::unique_ptr<CFilterParams> params)
{
    if (params) m_children.push_back(std::move(params));
}

void CCompositeFilterParams::AssignOwn(const CCompositeFilterParams& other)
{
    // Without this, self-assignment would clear the members before they could be cloned.
    if (&other == this) return;
    m_children.clear();
    for (const auto& child : other.m_children) AddParams(child->Clone());
}

bool CCompositeFilterParams::IsEqual(const CFilterParams& other) const
{
    // The cast below is valid only if the base comparison has turned away objects of other
    // classes.
    if (!TFilterParams::IsEqual(other)) return false;
    const auto& composite = static_cast<const CCompositeFilterParams&>(other);
    // Equal counts keep GetParams from giving null in the loop, which compares members by
    // position, so order matters.
    if (composite.GetParamsCount() != GetParamsCount()) return false;
    for (int i = 0; i < GetParamsCount(); ++i)
        if (!GetParams(i)->IsEqual(*composite.GetParams(i))) return false;
    return true;
}

std::unique_ptr<CEffectFilter> CCompositeFilterParams::CreateFilter() const
{
    if (IsMuted()) return nullptr;
    auto composite = std::make_unique<CCompositeEffectFilter>();
    for (const auto& child : m_children) {
        std::unique_ptr<CEffectFilter> filter = child->CreateFilter();
        // A member may make no filter, as a muted or effectively empty nested composite does; it
        // is skipped.
        if (!filter) continue;
        child->SetIntoFilter(*filter);
        // A member masked on its own (a composite masks its stack itself) acts through its mask.
        if (child->HasMask() && child->GetType() != FilterType::CompositeFilter) {
            // The wrapper holds one filter, so the mask mixes that member's result with the image
            // the member before it left, not with the stack's source.
            auto masked = std::make_unique<CCompositeEffectFilter>();
            masked->AddFilter(std::move(filter));
            masked->SetOutlineMask(child->GetMask());
            filter = std::move(masked);
        }
        composite->AddFilter(std::move(filter));
    }
    if (composite->GetFilterCount() == 0) return nullptr;
    composite->SetOutlineMask(GetMask());
    return composite;
}

void CCompositeFilterParams::Serialize(CArchive& ar)
{
    TFilterParams::Serialize(ar);
    if (ar.IsStoring()) {
        ar << DWORD(m_children.size());
        for (const auto& child : m_children) ar.WriteObject(child.get());
        return;
    }
    DWORD count = 0;
    ar >> count;
    // The count comes from the archive, so it is checked against the bytes left before the loop
    // relies on it: 3 members need at least 6.
    ar.EnsureAvailable(count, kMinMemberBytes);
    m_children.clear();
    for (DWORD i = 0; i < count; ++i)
        AddParams(std::unique_ptr<CFilterParams>(
            static_cast<CFilterParams*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFilterParams)))));
}

bool CCompositeFilterParams::GetProperties(IClassProperty& list) const
{
    if (!TFilterParams::GetProperties(list)) return false;
    IClassProperty* members = list.AddChild(kCompositeMembers);
    for (const auto& child : m_children)
        if (!members->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*child)) return false;
    return true;
}

bool CCompositeFilterParams::SetProperties(IClassProperty& list)
{
    if (!TFilterParams::SetProperties(list)) return false;
    // Loading replaces the members; a list without the child node leaves none and still succeeds.
    m_children.clear();
    if (IClassProperty* members = list.GetChild(kCompositeMembers))
        for (IClassProperty* item : members->GetItems()) AddParams(item->ReadObjectOf<CFilterParams>());
    return true;
}
