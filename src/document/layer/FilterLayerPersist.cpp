// The filter layer's archive record (schema 12, and the single-filter form before 11) and
// its property list, with the conversion of the older "Filters" list into groups.
#include "src/document/layer/FilterLayer.h"

#include "platform/kernel/ArchiveMaps.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/LayerStrings.h"
#include "src/document/layer/ObjectLists.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Saves and loads the filter layer as an archive record and as a property list, turning older
// filter forms into groups on the way in. Archive records below schema 11 hold one filter object,
// which becomes a single group. Property lists may hold the older flat filter list, which
// ReadOlderFilters splits into groups by mask. Loading drops the cached effects and content bounds
// but does not render.
constexpr int kFlGroupsSince = 11;
constexpr const char* kFlQuenvelParams = "QuenvelParams";
constexpr const char* kFlSource = "SrcBmp";
constexpr const char* kFlQuenvelBitmap = "QuenvelBmp";
constexpr const char* kFlExpanded = "Expanded";
constexpr const char* kFlGroups = "FilterGroups";
constexpr const char* kFlOlderFilters = "Filters";

// The single filter of the older form as one default group: a composite's members, or the
// object itself.
std::unique_ptr<FilterGroup> FlGroupOfOlderFilter(std::unique_ptr<CFilterParams> params)
{
    auto group = std::make_unique<FilterGroup>();
    if (const auto* composite = dynamic_cast<const CCompositeFilterParams*>(params.get())) {
        // The members are cloned because the composite still owns them and is deleted when this
        // function returns. A single filter can be moved instead.
        for (int i = 0; i < composite->GetParamsCount(); ++i)
            group->AddItem(std::make_unique<FilterParamsItem>(composite->GetParams(i)->Clone(), 100, 0, nullptr));
    } else {
        group->AddItem(std::make_unique<FilterParamsItem>(std::move(params), 100, 0, nullptr));
    }
    return group;
}
} // namespace

void CFilterLayer::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    // Lower schemas are let through for conversion; only a higher one is refused.
    if (ar.IsLoading() && schema > kSchema) throw CArchiveException(CArchiveException::badSchema);
    CLayer::Serialize(ar);
    std::unique_ptr<CFilterParams> older;
    // This place held the single filter of the older form. Storing writes null to keep the layout,
    // and loading must read it whatever the schema.
    if (ar.IsStoring()) ar.WriteObject(nullptr);
    else older = ObjectLists::ReadOwned<CFilterParams>(ar);

    // A schema 10 record has no group list, Quenvel data or expanded flag, so reading them would
    // consume the source that follows.
    if (ar.IsLoading() && schema < kFlGroupsSince) {
        m_groups.clear();
        if (older) m_groups.push_back(FlGroupOfOlderFilter(std::move(older)));
    } else {
        // Group entries of another class are skipped.
        ObjectLists::Serialize(ar, m_groups);
        if (ar.IsStoring()) {
            ar.WriteObject(m_quenvelParams.get());
            ar.WriteObject(m_quenvelBitmap.get());
        } else {
            m_quenvelParams = ObjectLists::ReadOwned<CFilterParams>(ar);
            m_quenvelBitmap = ObjectLists::ReadShared<LockedBitmap>(ar);
        }
        OCFF::Serialize(ar, m_expanded);
    }

    if (ar.IsStoring()) {
        ar.WriteObject(m_source.get());
        return;
    }
    // The source comes last in both forms, which is why it is read outside the branches.
    m_source = ObjectLists::ReadShared<LockedBitmap>(ar);
    InvalidateEffects();
    InvalidateContentBounds();
}

bool CFilterLayer::GetProperties(IClassProperty& list) const
{
    using ObjectLists::WriteChild;
    if (!CLayer::GetProperties(list) || !WriteChild(list, kFlQuenvelParams, m_quenvelParams.get()) ||
        !WriteChild(list, kFlSource, m_source.get()) || !WriteChild(list, kFlQuenvelBitmap, m_quenvelBitmap.get()))
        return false;
    list.SetValue(kFlExpanded, CVariant(m_expanded));
    return ObjectLists::WriteItems(list, kFlGroups, m_groups);
}

bool CFilterLayer::SetProperties(IClassProperty& list)
{
    if (!CLayer::SetProperties(list) || !ReadPropOrDefault(list, kFlExpanded, m_expanded, false, GetPropBool))
        return false;
    using ObjectLists::ReadChild;
    // For these three children a null result keeps the current member.
    if (auto params = ReadChild<CFilterParams>(list, kFlQuenvelParams)) m_quenvelParams = std::move(params);
    if (auto source = ReadChild<LockedBitmap>(list, kFlSource)) m_source = source.release();
    if (auto quenvel = ReadChild<LockedBitmap>(list, kFlQuenvelBitmap)) m_quenvelBitmap = quenvel.release();

    // The older list wins when both are there. With neither, the groups are emptied only if the
    // list resets missing values.
    if (IClassProperty* olderList = list.GetChild(kFlOlderFilters)) {
        ReadOlderFilters(ObjectLists::ReadItems<CFilterItem>(*olderList));
    } else if (IClassProperty* groups = list.GetChild(kFlGroups); groups || list.ResetsMissing()) {
        // An entry of another class is skipped.
        m_groups = groups ? ObjectLists::ReadItems<FilterGroup>(*groups) : decltype(m_groups)();
    }
    InvalidateEffects();
    InvalidateContentBounds();
    return true;
}

void CFilterLayer::ReadOlderFilters(std::vector<std::unique_ptr<CFilterItem>> items)
{
    // Filters keep their order: neighbours without a mask share a default group, and each masked
    // one gets a numbered group. A, B, C with a mask, then D give a group of A and B, a numbered
    // one with C and another default one with D.
    m_groups.clear();
    FilterGroup* plain = nullptr;
    for (auto& older : items) {
        // An entry without parameters is dropped and does not end the current run.
        if (!older->GetParams()) continue;
        // The older opacity is converted to percent, so 255 becomes 100.
        auto item = std::make_unique<FilterParamsItem>(older->GetParams()->Clone(), older->GetPercentOpacity(),
                                                       older->GetBlendMode(), nullptr);
        if (older->GetMask()) {
            // The item keeps its own opacity and blend mode, so the group gets neutral values and
            // only adds the mask.
            auto group = std::make_unique<FilterGroup>(NextNumberedGroupName(), 100, 0, older->DetachMask());
            group->AddItem(std::move(item));
            m_groups.push_back(std::move(group));
            // Ends the run; otherwise a later unmasked filter would join the group before this one
            // and be applied too early.
            plain = nullptr;
            continue;
        }
        if (!plain) {
            m_groups.push_back(std::make_unique<FilterGroup>());
            // The pointer stays valid when the vector grows, because the groups are held by
            // unique_ptr.
            plain = m_groups.back().get();
        }
        plain->AddItem(std::move(item));
    }
}

// One more than the highest number in use, so gaps are not filled: with 2 and 5 present the result
// ends in 6. With no numbered group it ends in 1.
std::string CFilterLayer::NextNumberedGroupName() const
{
    const std::string prefix = OCResString(LayerStrings::kFilterGroupName, LayerStrings::Module()).str() + " ";
    int highest = 0;
    for (const auto& group : m_groups) {
        const std::string name = group->GetName();
        // The name must be longer than the prefix with its space, so an unnumbered group is passed
        // over.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // Text that does not start with a number gives 0 and cannot raise the highest.
        const int number = std::atoi(name.c_str() + prefix.size());
        highest = std::max(highest, number);
    }
    return prefix + std::to_string(highest + 1);
}
