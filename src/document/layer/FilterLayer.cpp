// The filter layer's fields, copies, geometry and the editing of its groups and items.
#include "src/document/layer/FilterLayer.h"

// Edits the filter groups and their items and re-renders the layer from its kept source. An edit
// looks up its target by group and item index, changes it, then calls UpdateFilteredBitmap, which
// rebuilds the pixels. SetFilterParams, SetBlendOptions and EnableFilter put the old state back
// when that render fails. Copying and setting the source do not render, so their callers must do
// so when the pixels have to follow.
IMPLEMENT_SERIAL(CFilterLayer, CLayer, 1)

CFilterLayer::CFilterLayer() = default;

CFilterLayer::~CFilterLayer() = default;

CRect CFilterLayer::GetLocalRect() const
{
    return m_source ? CRect(CPoint(0, 0), m_source->GetSize()) : CRect();
}

void CFilterLayer::Offset(CPoint distance)
{
    CLayer::Offset(distance);
    // Group masks travel with the layer so that they keep covering the same pixels. A move changes
    // no pixel values, so nothing is rendered here.
    for (const auto& group : m_groups)
        if (CRegion* mask = group->GetMask()) mask->Offset(distance);
}

bool CFilterLayer::Transform(const O2DLtBase& transform, bool parentSpace)
{
    if (transform.IsIdentity()) return true;
    // Saved before the base call and put back after it, so that CDrawObject::Transform adds the
    // new step to the full earlier transform. The render then draws the source once through the
    // combined result.
    const O2DLtPlanar kept = GetTransform();
    CLayer::Transform(transform, parentSpace);
    // A pure move leaves the masks out of this loop; Offset is the method that shifts them.
    if (!transform.IsTranslate())
        for (const auto& group : m_groups)
            if (CRegion* mask = group->GetMask()) mask->Transform(transform, parentSpace);
    SetTransform(kept);
    CDrawObject::Transform(transform, parentSpace);
    UpdateFilteredBitmap();
    return true;
}

CLayer& CFilterLayer::CopyFrom(const CLayer& other)
{
    CLayer::CopyFrom(other);
    // A self-copy must be kept out: CopyFilterLayer clears the groups before reading those of the
    // other layer, so it would lose them all.
    if (const auto* filterLayer = dynamic_cast<const CFilterLayer*>(&other); filterLayer && filterLayer != this)
        CopyFilterLayer(*filterLayer);
    return *this;
}

void CFilterLayer::CopyFilterLayer(const CFilterLayer& other)
{
    m_source = other.m_source ? other.m_source->Clone() : nullptr;
    m_quenvelBitmap = other.m_quenvelBitmap ? other.m_quenvelBitmap->Clone() : nullptr;
    m_groups.clear();
    for (const auto& group : other.m_groups) {
        // Filled through CopyFrom because Clone answers a FilterItem pointer, while this list
        // holds FilterGroup pointers.
        auto copy = std::make_unique<FilterGroup>();
        copy->CopyFrom(*group);
        m_groups.push_back(std::move(copy));
    }
    m_quenvelParams = other.m_quenvelParams ? other.m_quenvelParams->Clone() : nullptr;
    m_expanded = other.m_expanded;
}

bool CFilterLayer::SetSourceBitmap(LockedBitmap* bitmap)
{
    m_source = bitmap;
    SetStateFlag(3, true);
    return true;
}

bool CFilterLayer::SetQuenvelParams(std::unique_ptr<CFilterParams>& params)
{
    // Runs before the parameters are taken, so a failure leaves them with the caller.
    if (!ApplyQuenvel(params.get())) return false;
    m_quenvelParams = std::move(params);
    UpdateFilteredBitmap();
    return true;
}

void CFilterLayer::EnableQuenvel(bool enable)
{
    // Nothing to do when the set already has the wanted state: for enable true and not muted, both
    // sides are false.
    if (!m_quenvelParams || m_quenvelParams->IsMuted() == !enable) return;
    m_quenvelParams->SetMuted(!enable, false);
    // Disabling drops the Quenvel bitmap, so enabling has to compute it again from the source
    // before the render.
    if (enable) ApplyQuenvel(m_quenvelParams.get());
    else m_quenvelBitmap = nullptr;
    UpdateFilteredBitmap();
}

void CFilterLayer::DeleteQuenvelFilters()
{
    if (!m_quenvelParams) return;
    m_quenvelParams.reset();
    m_quenvelBitmap = nullptr;
    UpdateFilteredBitmap();
}

FilterGroup* CFilterLayer::GetFilterGroup(int group) const
{
    return group >= 0 && group < GetFilterGroupCount() ? m_groups[size_t(group)].get() : nullptr;
}

FilterItem* CFilterLayer::GetFilterItem(int group, int item) const
{
    FilterGroup* found = GetFilterGroup(group);
    // Item -1 answers the group itself, which lets blend options and the enabled switch work on
    // groups and items through one path.
    if (!found || item == -1) return found;
    return found->GetItem(item);
}

CFilterParams* CFilterLayer::GetFilterParams(int group, int item) const
{
    // The cast fails for a group, so item -1 gives null here.
    const auto* paramsItem = dynamic_cast<FilterParamsItem*>(GetFilterItem(group, item));
    return paramsItem ? paramsItem->GetParams() : nullptr;
}

CRegion* CFilterLayer::GetItemMask(int group) const
{
    const FilterGroup* found = GetFilterGroup(group);
    return found ? found->GetMask() : nullptr;
}

bool CFilterLayer::IsFilterEnabled(int group, int item) const
{
    const FilterItem* found = GetFilterItem(group, item);
    return found && found->IsEnabled();
}

void CFilterLayer::AddFilterGroup(std::unique_ptr<FilterGroup> group)
{
    if (!group) return;
    // Asked before the move, which leaves group null. An empty group has no filter to apply and
    // needs no render.
    const bool hasItems = group->GetCount() > 0;
    m_groups.push_back(std::move(group));
    if (hasItems) UpdateFilteredBitmap();
}

bool CFilterLayer::AddFilter(int group, std::unique_ptr<CFilterParams> params, int opacity, int blendMode,
                             std::unique_ptr<CRegion> mask)
{
    FilterGroup* found = GetFilterGroup(group);
    if (!params || !found) return false;
    found->AddItem(std::make_unique<FilterParamsItem>(std::move(params), opacity, blendMode, std::move(mask)));
    UpdateFilteredBitmap();
    return true;
}

void CFilterLayer::InsertFilter(int group, int item, std::unique_ptr<FilterItem> object)
{
    if (!object) return;
    if (item == -1) {
        auto* asGroup = dynamic_cast<FilterGroup*>(object.get());
        // An index equal to the count is allowed and appends.
        if (!asGroup || group < 0 || group > GetFilterGroupCount()) return;
        // Released only after the checks, so a rejected object is still deleted by its owner. From
        // here the new FilterGroup pointer owns it.
        object.release();
        m_groups.insert(m_groups.begin() + group, std::unique_ptr<FilterGroup>(asGroup));
    } else {
        FilterGroup* found = GetFilterGroup(group);
        if (!found || item < 0 || item > found->GetCount()) return;
        found->InsertItem(item, std::move(object));
    }
    UpdateFilteredBitmap();
}

void CFilterLayer::DeleteFilter(int group, int item)
{
    // Detaches without rendering, then renders once, and only when something was taken out.
    if (DetachFilter(group, item, false)) UpdateFilteredBitmap();
}

std::unique_ptr<FilterItem> CFilterLayer::DetachFilter(int group, int item, bool rerender)
{
    std::unique_ptr<FilterItem> taken;
    if (item == -1) {
        if (!GetFilterGroup(group)) return nullptr;
        // The group is moved out first, then its empty slot is erased; later groups drop by one
        // index.
        taken = std::move(m_groups[size_t(group)]);
        m_groups.erase(m_groups.begin() + group);
    } else if (FilterGroup* found = GetFilterGroup(group)) {
        taken = found->RemoveItem(item);
    }
    if (taken && rerender) UpdateFilteredBitmap();
    return taken;
}

bool CFilterLayer::SetFilterParams(int group, int item, std::unique_ptr<CFilterParams> params)
{
    auto* paramsItem = dynamic_cast<FilterParamsItem*>(GetFilterItem(group, item));
    if (!paramsItem || !params) return false;
    // Held until the render has succeeded, so the old parameters can be put back.
    std::unique_ptr<CFilterParams> old = paramsItem->DetachParams();
    paramsItem->SetParams(std::move(params));
    if (UpdateFilteredBitmap()) return true;
    paramsItem->SetParams(std::move(old));
    return false;
}

bool CFilterLayer::SetBlendOptions(int group, int item, int blendMode, int opacity, bool rerender)
{
    FilterItem* found = GetFilterItem(group, item);
    if (!found) return false;
    const int oldMode = found->GetBlendMode(), oldOpacity = found->GetOpacity();
    found->SetBlendMode(blendMode);
    found->SetOpacity(opacity);
    // Without rerender the new values stay and the answer is true; the pixels are then the
    // caller's task.
    if (!rerender || UpdateFilteredBitmap()) return true;
    found->SetBlendMode(oldMode);
    found->SetOpacity(oldOpacity);
    return false;
}

bool CFilterLayer::EnableFilter(int group, int item, bool enable)
{
    FilterItem* found = GetFilterItem(group, item);
    if (!found) return false;
    if (found->IsEnabled() == enable) return true;
    found->SetEnabled(enable);
    if (UpdateFilteredBitmap()) return true;
    // The early return ruled out an unchanged state, so the opposite of enable is the old one.
    found->SetEnabled(!enable);
    return false;
}

std::unique_ptr<CLayer> CFilterLayer::CreatePlaneLayer(int plane, int filterMaskIndex) const
{
    if (plane != LayerPlane::FilterMask) return CLayer::CreatePlaneLayer(plane, filterMaskIndex);
    const CRegion* mask = GetItemMask(filterMaskIndex);
    return mask ? CreateRegionLayer(*mask) : nullptr;
}

void CFilterLayer::SetFilterMask(int group, std::unique_ptr<CRegion> mask)
{
    FilterGroup* found = GetFilterGroup(group);
    if (!found) return;
    // SetMask also sets the mask's enabled flag: a new mask takes effect at once and null turns it
    // off.
    found->SetMask(std::move(mask));
    UpdateFilteredBitmap();
}

void CFilterLayer::DeleteFilterMask(int group)
{
    FilterGroup* found = GetFilterGroup(group);
    if (!found) return;
    // Unlike setting a null mask, this leaves the mask's enabled flag as it was.
    found->DeleteMask();
    UpdateFilteredBitmap();
}

void CFilterLayer::EnableFilterMask(int group, bool enable)
{
    FilterGroup* found = GetFilterGroup(group);
    if (!found) return;
    found->SetMaskEnabled(enable);
    UpdateFilteredBitmap();
}
