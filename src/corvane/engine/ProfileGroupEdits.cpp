// Mask groups made and filled: a new group at the end with its default panels, and panels
// added to or replacing the panels of one group while the others stay as they are.
#include "src/corvane/engine/Profile.h"

#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

void Profile::AddGroup(const std::string& name, const Kernel::CPtr<CFilterParamsMask>& mask, const CFilterParams* defaults,
                       const CSize& imageSize, int colourOrder)
{
    // Panels without named groups are the whole image's group, which stays the first.
    if (m_groupNames.empty()) m_groupNames.push_back(LoadResourceString(IDS_GLOBAL_GROUP));
    m_masks[name] = mask;
    m_groupNames.push_back(name);
    Profile made;
    made.SetFilterParams(defaults, imageSize, colourOrder, false);
    InsertClones(GetPluginCount(), made, false, false, true, mask);
}

CvnPlugin* Profile::AddToGroup(int group, const Profile& other, bool temporary, bool expand)
{
    const bool named = group >= 0 && group < GetNumGroups();
    const auto [first, last] = GroupRange(named ? group : -1);
    const bool starts = named && group > 0 && first == last;
    return InsertClones(last, other, temporary, expand, starts, starts ? GetMaskByID(m_groupNames[size_t(group)]) : nullptr);
}

CvnPlugin* Profile::ReplaceGroup(int group, const Profile& other)
{
    if (group < 0 || group >= GetNumGroups() || other.m_panels.empty()) return nullptr;
    const auto [first, last] = GroupRange(group);
    const bool started = group > 0 || (first < last && m_panels[size_t(first)]->IsFirstInGroup());
    Kernel::CPtr<CFilterParamsMask> mask = first < last ? m_panels[size_t(first)]->GetMask() : nullptr;
    if (!mask && group > 0) mask = GetMaskByID(m_groupNames[size_t(group)]);
    m_panels.erase(m_panels.begin() + first, m_panels.begin() + last);
    return InsertClones(first, other, false, true, started, mask);
}

CvnPlugin* Profile::InsertClones(int at, const Profile& other, bool temporary, bool expand, bool startsGroup,
                                 const Kernel::CPtr<CFilterParamsMask>& groupMask)
{
    std::vector<std::unique_ptr<CvnPlugin>> clones;
    for (const std::unique_ptr<CvnPlugin>& panel : other.m_panels) {
        std::unique_ptr<CvnPlugin> clone = panel->Clone();
        if (temporary) clone->SetTemporary(true);
        if (expand) clone->Minimize(false);
        // Another start would split the group in two.
        clone->SetFirstInGroup(false);
        clones.push_back(std::move(clone));
    }
    if (clones.empty()) return nullptr;
    if (startsGroup) {
        clones.front()->SetFirstInGroup(true);
        clones.front()->SetMask(groupMask, false);
    }
    CvnPlugin* firstClone = clones.front().get();
    m_panels.insert(m_panels.begin() + at, std::make_move_iterator(clones.begin()), std::make_move_iterator(clones.end()));
    return firstClone;
}

} // namespace OndixCorvane
