// Filter items and groups: fields, copies and the group's item list.
#include "src/document/layer/FilterItem.h"

#include "src/document/layer/FilterNames.h"
#include "src/document/layer/LayerStrings.h"

#include <algorithm>

IMPLEMENT_SERIAL(FilterItem, CObject, 1)
IMPLEMENT_SERIAL(FilterParamsItem, FilterItem, 1)
IMPLEMENT_SERIAL(FilterGroup, FilterItem, 1)
IMPLEMENT_SERIAL(CFilterItem, CObject, 1)

// --- FilterItem ---

FilterItem::FilterItem(int opacity, int blendMode, std::unique_ptr<CRegion> mask) : m_BlendMode(blendMode)
{
    // The setters are used so that their rules hold from the start: an opacity of 150 becomes 100,
    // and the mask is enabled only if there is one.
    SetOpacity(opacity);
    SetMask(std::move(mask));
}

FilterItem::~FilterItem() = default;

void FilterItem::CopyFrom(const FilterItem& other)
{
    if (&other == this) return;
    m_Opacity = other.m_Opacity;
    m_BlendMode = other.m_BlendMode;
    // The region is copied, so the two items never share a mask. SetMask is not used because it
    // would switch on a mask that the other item holds switched off.
    m_Mask = other.m_Mask ? std::make_unique<CRegion>(*other.m_Mask) : nullptr;
    m_MaskEnabled = other.m_MaskEnabled;
    m_ItemEnabled = other.m_ItemEnabled;
}

void FilterItem::SetOpacity(int percent)
{
    m_Opacity = std::clamp(percent, 0, 100);
}

bool FilterItem::SetMask(std::unique_ptr<CRegion> mask)
{
    m_Mask = std::move(mask);
    // Setting a mask also enables it, and setting null disables it; the result tells whether there
    // is a mask now.
    m_MaskEnabled = m_Mask != nullptr;
    return m_MaskEnabled;
}

// --- FilterParamsItem ---

FilterParamsItem::FilterParamsItem(std::unique_ptr<CFilterParams> params, int opacity, int blendMode,
                                   std::unique_ptr<CRegion> mask)
    : FilterItem(opacity, blendMode, std::move(mask)), m_params(std::move(params))
{
}

FilterParamsItem::~FilterParamsItem() = default;

void FilterParamsItem::CopyFrom(const FilterItem& other)
{
    if (&other == this) return;
    FilterItem::CopyFrom(other);
    // An item of another kind gives only the shared fields, and the parameters here stay.
    // Otherwise they are cloned, so that editing the copy leaves the source alone.
    if (const auto* item = dynamic_cast<const FilterParamsItem*>(&other))
        m_params = item->m_params ? item->m_params->Clone() : nullptr;
}

std::unique_ptr<FilterItem> FilterParamsItem::Clone() const
{
    // Cloning goes through CopyFrom, so a field added there reaches clones too.
    auto copy = std::make_unique<FilterParamsItem>();
    copy->CopyFrom(*this);
    return copy;
}

std::string FilterParamsItem::GetName() const
{
    // An item without parameters has an empty name.
    return m_params ? GetFilterKindName(m_params->GetType()) : std::string();
}

// --- FilterGroup ---

FilterGroup::FilterGroup() : m_Name(OCResString(LayerStrings::kFilterGroupName, LayerStrings::Module()).str()) {}

FilterGroup::FilterGroup(std::string name, int opacity, int blendMode, std::unique_ptr<CRegion> mask)
    : FilterItem(opacity, blendMode, std::move(mask)), m_Name(std::move(name))
{
}

FilterGroup::~FilterGroup() = default;

void FilterGroup::CopyFrom(const FilterItem& other)
{
    // Without this check a self-copy would clear the item list before reading from it.
    if (&other == this) return;
    FilterItem::CopyFrom(other);
    const auto* group = dynamic_cast<const FilterGroup*>(&other);
    if (!group) return;
    m_Name = group->m_Name;
    m_items.clear();
    // The virtual Clone keeps each item's own kind and copies nested groups to their full depth.
    // Null entries are left out.
    for (const auto& item : group->m_items)
        if (item) AddItem(item->Clone());
}

std::unique_ptr<FilterItem> FilterGroup::Clone() const
{
    auto copy = std::make_unique<FilterGroup>();
    copy->CopyFrom(*this);
    return copy;
}

FilterItem* FilterGroup::GetItem(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[size_t(index)].get() : nullptr;
}

void FilterGroup::AddItem(std::unique_ptr<FilterItem> item)
{
    if (item) m_items.push_back(std::move(item));
}

void FilterGroup::InsertItem(int index, std::unique_ptr<FilterItem> item)
{
    // An index equal to the count appends. With three items 0 to 3 are accepted; any other index
    // is refused, not clamped, and the item passed in is destroyed on return.
    if (!item || index < 0 || index > GetCount()) return;
    m_items.insert(m_items.begin() + index, std::move(item));
}

std::unique_ptr<FilterItem> FilterGroup::RemoveItem(int index)
{
    if (index < 0 || index >= GetCount()) return nullptr;
    // The item leaves the list before its slot is erased, so the caller receives it intact.
    std::unique_ptr<FilterItem> item = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    return item;
}

// --- CFilterItem ---

CFilterItem::~CFilterItem() = default;

void CFilterItem::SetMask(std::unique_ptr<CRegion> mask)
{
    m_mask = std::move(mask);
    // The flag follows the mask, so a new mask starts enabled whatever the flag was before.
    m_maskEnabled = m_mask != nullptr;
}

std::unique_ptr<CRegion> CFilterItem::DetachMask()
{
    m_maskEnabled = false;
    // A member is not moved from implicitly, so the move is spelled out; it leaves the item
    // without a mask.
    return std::move(m_mask);
}

int CFilterItem::GetPercentOpacity() const
{
    // Values up to 100 are taken as percent, with negative ones raised to 0. Larger ones are read
    // on a scale of 255 and rounded down: 128 gives 50, 255 gives 100, and 300 is first cut to
    // 255.
    if (m_opacity <= 100) return std::max(m_opacity, 0);
    return std::min(m_opacity, 255) * 100 / 255;
}
