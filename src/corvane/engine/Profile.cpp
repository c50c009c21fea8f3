/*
 * Manages an ordered stack of filter panels, the named groups that divide it and the masks stored
 * by name, with raw development panels in a list of their own. Groups are not stored as lists:
 * GroupRange works them out from the panels' first-in-group flags and the number of group names,
 * so code that changes one must keep the other in step. Copies are made by cloning panels, so
 * profiles do not share them. Families own profiles and clans own families; both search by name
 * and remove by pointer.
 */
#include "src/corvane/engine/Profile.h"

#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelFactory.h"

#include <algorithm>

namespace OndixCorvane {

Profile::Profile(const Profile& other)
    : m_name(other.m_name), m_groupNames(other.m_groupNames), m_thumbnailId(other.m_thumbnailId),
      m_livePreview(other.m_livePreview)
{
    for (const std::unique_ptr<CvnPlugin>& panel : other.m_panels) AddPlugin(panel->Clone());
    for (const std::unique_ptr<CvnPlugin>& panel : other.m_rawPanels) m_rawPanels.push_back(panel->Clone());
    for (const auto& [name, mask] : other.m_masks) m_masks[name] = mask;
    // A copy has at least one group name, even when the source had none.
    if (m_groupNames.empty()) m_groupNames.push_back(LoadResourceString(IDS_GLOBAL_GROUP));
}

// Sorts a panel by kind and ties it to the profile's masks. The first panel with a given mask name
// stores a copy of its mask; later panels with that name are pointed at the stored one, whatever
// their own contained.
void Profile::AddPlugin(std::unique_ptr<CvnPlugin> panel)
{
    if (panel->IsRaw()) {
        m_rawPanels.push_back(std::move(panel));
        return;
    }
    if (const Kernel::CPtr<CFilterParamsMask> mask = panel->GetMask()) {
        // The reference is to the map's own entry, created null for a new name, so the assignment
        // below fills the map.
        Kernel::CPtr<CFilterParamsMask>& stored = m_masks[mask->GetName()];
        if (!stored) stored = new CFilterParamsMask(*mask);
        panel->SetMask(stored, false);
    }
    m_panels.push_back(std::move(panel));
}

void Profile::AddRawPlugins()
{
    // The development's kinds in the order they apply; the two that every development needs
    // open, the rest minimised.
    const std::pair<const char*, bool> kinds[] = {{"PluginRawOutputFormat", true},   {"PluginRawWhiteBalance", true},
                                                  {"PluginRawHighlights", false},    {"PluginRawNoiseReduction", false},
                                                  {"PluginRawChromaticAberration", false}};
    for (const auto& [className, open] : kinds) {
        std::unique_ptr<CvnPlugin> panel = CreatePanelByName(className);
        // A kind the factory cannot make is skipped and the others are still added. Nothing here
        // checks for panels already present, so a second call would add them twice; PhotoResource
        // asks for the count first.
        if (!panel) continue;
        panel->Minimize(!open);
        AddPlugin(std::move(panel));
    }
}

// Appends clones of the other profile's filter panels; its raw panels and mask table are not taken
// over. The returned pointer is to the first clone, still owned by this profile, or null when
// there was nothing to add.
CvnPlugin* Profile::Add(const Profile& other, bool temporary, bool expand)
{
    CvnPlugin* first = nullptr;
    for (const std::unique_ptr<CvnPlugin>& panel : other.m_panels) {
        std::unique_ptr<CvnPlugin> clone = panel->Clone();
        if (temporary) clone->SetTemporary(true);
        if (expand) clone->Minimize(false);
        if (!first) first = clone.get();
        m_panels.push_back(std::move(clone));
    }
    return first;
}

CvnPlugin* Profile::Insert(int index, const Profile& other)
{
    std::vector<std::unique_ptr<CvnPlugin>> clones;
    // All clones are made before the insertion, so the loop is not disturbed even if other is this
    // profile.
    for (const std::unique_ptr<CvnPlugin>& panel : other.m_panels) clones.push_back(panel->Clone());
    // With 4 panels, index -3 inserts at 0 and index 9 at 4, the end.
    const auto at = m_panels.begin() + std::clamp(index, 0, GetPluginCount());
    const auto first = m_panels.insert(at, std::make_move_iterator(clones.begin()), std::make_move_iterator(clones.end()));
    // With nothing inserted, first may be the end iterator and must not be read. The moved-from
    // vector keeps its length, so empty() still tells.
    return clones.empty() ? nullptr : first->get();
}

// order lists old indices in their new sequence: {2, 0, 1} turns A, B, C into C, A, B. Each index
// must be in range and appear once; a panel left out is destroyed, and a repeated index would
// store an empty pointer.
void Profile::Reorder(const std::vector<int>& order)
{
    std::vector<std::unique_ptr<CvnPlugin>> reordered;
    for (const int i : order) reordered.push_back(std::move(m_panels[size_t(i)]));
    m_panels = std::move(reordered);
}

bool Profile::HasTemporary() const
{
    return std::any_of(m_panels.begin(), m_panels.end(), [](const auto& panel) { return panel->IsTemporary(); });
}

bool Profile::RemoveTemporary()
{
    return std::erase_if(m_panels, [](const auto& panel) { return panel->IsTemporary(); }) > 0;
}

void Profile::MakePermanent()
{
    for (const std::unique_ptr<CvnPlugin>& panel : m_panels) panel->SetTemporary(false);
}

// Returns a half-open range. With 5 panels flagged at 2 and 4, the starts are {0, 2, 4}: under
// three names group 1 is {2, 4} and group 2 is {4, 5}. Under two names, group 1 takes the rest,
// {2, 5}; under four, group 3 is the empty {5, 5}. A negative group means the whole stack.
std::pair<int, int> Profile::GroupRange(int group) const
{
    const int count = int(m_panels.size());
    if (group < 0) return {0, count};
    if (group >= GetNumGroups()) return {count, count};
    // The first panel opens group 0 whether or not it is flagged, so the loop starts at 1.
    std::vector<int> starts{0};
    for (int i = 1; i < count; ++i)
        if (m_panels[size_t(i)]->IsFirstInGroup()) starts.push_back(i);
    const auto startOf = [&](int g) { return g < int(starts.size()) ? starts[size_t(g)] : count; };
    const int first = std::min(startOf(group), count);
    const int last = group == GetNumGroups() - 1 ? count : std::max(first, startOf(group + 1));
    return {first, last};
}

// Treats the change as renaming in place: a mask follows its group's position. If {A, B} becomes
// {A, C}, the mask under B moves to C; if it becomes {A}, that mask is dropped. A mask belonging
// to no old group stays only if its key is among the new names.
void Profile::SetGroupNames(std::vector<std::string> names)
{
    const auto isNew = [&](const std::string& key) { return std::find(names.begin(), names.end(), key) != names.end(); };
    const auto oldIndex = [&](const std::string& key) {
        return int(std::find(m_groupNames.begin(), m_groupNames.end(), key) - m_groupNames.begin());
    };
    std::map<std::string, Kernel::CPtr<CFilterParamsMask>> masks;
    for (const auto& [key, mask] : m_masks) {
        const int index = oldIndex(key);
        if (index < int(m_groupNames.size())) {
            if (index < int(names.size())) masks[names[size_t(index)]] = mask;
        } else if (isNew(key)) {
            // emplace does not overwrite, while the assignment above does, so a mask moved by
            // position wins a clash in either order.
            masks.emplace(key, mask);
        }
    }
    m_masks = std::move(masks);
    m_groupNames = std::move(names);
}

int Profile::GetEnabled(int group, bool masksCount) const
{
    // For the whole profile the masks, when there are some, are counted instead of the panels.
    if (group == -1 && masksCount && !m_masks.empty()) return CountMasks();
    const auto [first, last] = GroupRange(group);
    return int(std::count_if(m_panels.begin() + first, m_panels.begin() + last,
                             [](const std::unique_ptr<CvnPlugin>& panel) { return panel->IsEnabled(); }));
}

void Profile::DeleteGroup(int group)
{
    if (group < 0 || group >= GetNumGroups()) return;
    // The range is worked out before anything is erased, since it depends on both panels and
    // names.
    const auto [first, last] = GroupRange(group);
    m_panels.erase(m_panels.begin() + first, m_panels.begin() + last);
    m_groupNames.erase(m_groupNames.begin() + group);
}

void Profile::ReorderGroups(const std::vector<int>& order)
{
    // Ranges are collected up front because GroupRange reads the panels, which the loop below
    // moves away.
    std::vector<std::pair<int, int>> ranges;
    for (int group = 0; group < GetNumGroups(); ++group) ranges.push_back(GroupRange(group));
    std::vector<std::unique_ptr<CvnPlugin>> panels;
    std::vector<std::string> names;
    std::vector<bool> kept(m_groupNames.size(), false);
    // With A of 2 panels, B of 1 and C of 3, order {2, 0} yields C's three panels, then A's two; B
    // goes with its panel and mask. Invalid or repeated indices are skipped, so no panel is moved
    // twice.
    for (const int group : order) {
        if (group < 0 || group >= GetNumGroups() || kept[size_t(group)]) continue;
        kept[size_t(group)] = true;
        const auto [first, last] = ranges[size_t(group)];
        for (int i = first; i < last; ++i) panels.push_back(std::move(m_panels[size_t(i)]));
        names.push_back(m_groupNames[size_t(group)]);
    }
    // Must run before the names are replaced, as masks are found by the old ones.
    for (size_t group = 0; group < kept.size(); ++group)
        if (!kept[group]) m_masks.erase(m_groupNames[group]);
    m_panels = std::move(panels);
    m_groupNames = std::move(names);
}

void Profile::AddMask(const Kernel::CPtr<CFilterParamsMask>& mask)
{
    if (mask) m_masks[mask->GetName()] = mask;
}

Kernel::CPtr<CFilterParamsMask> Profile::GetMaskByID(const std::string& name) const
{
    const auto found = m_masks.find(name);
    return found == m_masks.end() ? nullptr : found->second;
}

void Profile::RenameMask(const std::string& from, const std::string& to)
{
    const auto found = m_masks.find(from);
    if (found == m_masks.end() || from == to) return;
    // This reference keeps the mask alive while its entry is erased. The same object is renamed,
    // so panels holding it see the new name, and a group of the old name is renamed with it.
    Kernel::CPtr<CFilterParamsMask> mask = found->second;
    m_masks.erase(found);
    mask->SetName(to);
    m_masks[to] = mask;
    std::replace(m_groupNames.begin(), m_groupNames.end(), from, to);
}

void Profile::DeleteMask(const Kernel::CPtr<CFilterParamsMask>& mask)
{
    if (!mask || !m_masks.contains(mask->GetName())) return;
    const std::string name = mask->GetName();
    // Matches by name, not by pointer, so a panel holding another mask object of this name loses
    // it as well.
    for (const std::unique_ptr<CvnPlugin>& panel : m_panels)
        if (panel->GetMask() && panel->GetMask()->GetName() == name) panel->SetMask(nullptr, false);
    m_masks.erase(name);
}

std::unique_ptr<Profile> Profile::ClonePermanent(bool withDisabled, int group) const
{
    const auto kept = [withDisabled](const CvnPlugin& panel) { return !panel.IsTemporary() && (withDisabled || panel.IsEnabled()); };
    std::unique_ptr<Profile> copy;
    if (group < 0) {
        copy = std::make_unique<Profile>(*this);
        // Runs backwards so that a deletion does not shift the panels still to be checked.
        for (int i = copy->GetPluginCount() - 1; i >= 0; --i)
            if (!kept(*copy->GetPlugin(i))) copy->DeletePlugin(i);
    } else {
        copy = std::make_unique<Profile>(m_name);
        copy->m_thumbnailId = m_thumbnailId;
        copy->m_livePreview = m_livePreview;
        const auto [first, last] = GroupRange(group);
        for (int i = first; i < last; ++i) {
            if (!kept(*m_panels[size_t(i)])) continue;
            std::unique_ptr<CvnPlugin> clone = m_panels[size_t(i)]->Clone();
            // Without its mask, the clone registers none in the copy; without its flag, the panels
            // form one unbroken run.
            clone->SetMask(nullptr, false);
            clone->SetFirstInGroup(false);
            copy->AddPlugin(std::move(clone));
        }
    }
    // Set for both branches, since the copy constructor does not carry the bitmap over.
    copy->m_bitmap = m_bitmap;
    return copy;
}

Profile& Profile::operator=(const Profile& other)
{
    if (this == &other) return *this;
    // Copying first leaves this profile unchanged if cloning throws. Pointers to the old panels
    // are invalid afterwards.
    Profile copy(other);
    m_name = std::move(copy.m_name);
    m_panels = std::move(copy.m_panels);
    m_rawPanels = std::move(copy.m_rawPanels);
    m_groupNames = std::move(copy.m_groupNames);
    m_masks = std::move(copy.m_masks);
    m_thumbnailId = copy.m_thumbnailId;
    m_livePreview = copy.m_livePreview;
    return *this;
}

// Compares identity and searches the filter panels only, so a raw panel gives -1.
int Profile::GetIndex(const CvnPlugin* panel) const
{
    const auto found = std::find_if(m_panels.begin(), m_panels.end(),
                                    [&](const std::unique_ptr<CvnPlugin>& held) { return held.get() == panel; });
    return found == m_panels.end() ? -1 : int(found - m_panels.begin());
}

// One disabled panel alone is empty with countDisabled false and not empty with true; raw panels
// are not looked at.
bool Profile::IsEmpty(bool countDisabled) const
{
    return std::none_of(m_panels.begin(), m_panels.end(),
                        [&](const std::unique_ptr<CvnPlugin>& panel) { return countDisabled || panel->IsEnabled(); });
}

// The reference stays valid as the family grows, because the vector moves pointers and not
// profiles; it ends with RemoveProfile.
Profile& ProfileFamily::AddProfile(std::unique_ptr<Profile> profile)
{
    m_profiles.push_back(std::move(profile));
    return *m_profiles.back();
}

// Among equal names the one added first is found.
Profile* ProfileFamily::FindProfile(const std::string& name) const
{
    for (const std::unique_ptr<Profile>& profile : m_profiles)
        if (profile->GetName() == name) return profile.get();
    return nullptr;
}

void ProfileFamily::RemoveProfile(const Profile* profile)
{
    std::erase_if(m_profiles, [&](const std::unique_ptr<Profile>& held) { return held.get() == profile; });
}

ProfileFamily& ProfileClan::AddFamily(std::unique_ptr<ProfileFamily> family)
{
    m_families.push_back(std::move(family));
    return *m_families.back();
}

// Destroys the family together with the profiles it owns; a pointer not held here changes nothing.
void ProfileClan::RemoveFamily(const ProfileFamily* family)
{
    std::erase_if(m_families, [&](const std::unique_ptr<ProfileFamily>& held) { return held.get() == family; });
}

ProfileFamily* ProfileClan::FindFamily(const std::string& name) const
{
    for (const std::unique_ptr<ProfileFamily>& family : m_families)
        if (family->GetName() == name) return family.get();
    return nullptr;
}

} // namespace OndixCorvane
