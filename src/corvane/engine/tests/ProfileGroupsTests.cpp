/*
 * Edits the panel groups of a profile and checks panel order, group ranges, names and masks after
 * each kind of edit. A profile holds one flat list of panels; a group is a run that starts at a
 * flagged panel, and its name and mask are found through the profile. Panels are told apart by
 * their brightness, so the list of brightness values shows what was moved, added or destroyed.
 * Most tests start from the same three groups, with panels 1 and 2, then 3, then 4 and 5.
 */
#include "src/corvane/engine/Profile.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/AdjustmentParams.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// Builds a panel whose brightness serves as its identity. The enabled state is set last, so the
// argument decides it whatever the calls before did.
std::unique_ptr<CvnPlugin> Panel(int brightness, bool firstInGroup = false, const char* mask = nullptr, bool enabled = true)
{
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = brightness;
    auto panel = std::make_unique<CvnPlugin>(0, std::move(params));
    panel->SetFirstInGroup(firstInGroup);
    if (mask) panel->SetMask(new CFilterParamsMask(mask), false);
    panel->SetEnabled(enabled);
    return panel;
}

// The cast is unchecked and relies on the panels in these tests being made from brightness
// parameters.
int Brightness(const CvnPlugin* panel) { return static_cast<const CBrightnessContrastParams*>(panel->GetParams())->m_brightness; }

std::vector<int> Stack(const Profile& profile)
{
    std::vector<int> values;
    for (int i = 0; i < profile.GetPluginCount(); ++i) values.push_back(Brightness(profile.GetPlugin(i)));
    return values;
}

// Three groups: "Global" (1, 2), "A" (3, masked by A) and "B" (4, 5, masked by B).
Profile ThreeGroups(bool firstFlagged)
{
    // The argument changes just the flag of panel 1. Panels 3 and 4 are flagged either way, so
    // both forms describe the same three groups.
    Profile profile;
    profile.AddPlugin(Panel(1, firstFlagged));
    profile.AddPlugin(Panel(2));
    profile.AddPlugin(Panel(3, true, "A"));
    profile.AddPlugin(Panel(4, true, "B"));
    profile.AddPlugin(Panel(5));
    profile.SetGroupNames({"Global", "A", "B"});
    return profile;
}

} // namespace

TEST(ProfileGroups, ACopyWithoutGroupNamesHasGlobalAndSharesTheMaskObjects)
{
    Profile unnamed;
    unnamed.AddPlugin(Panel(3, true, "A"));
    EXPECT_EQ(unnamed.GetNumGroups(), 0) << "a profile made by name has none";
    const Profile copy(unnamed);
    EXPECT_EQ(copy.GetGroupNames(), std::vector<std::string>{"Global"});

    const Profile original = ThreeGroups(false);
    const Profile named(original);
    EXPECT_EQ(named.GetGroupNames(), original.GetGroupNames());
    // Compares addresses: the copy refers to the same mask object, so a change to that mask would
    // show in both profiles.
    EXPECT_EQ(named.GetMaskByID("A").get(), original.GetMaskByID("A").get());
    EXPECT_EQ(named.GetMaskByID("B").get(), original.GetMaskByID("B").get());
    EXPECT_EQ(named.GetMaskByID("missing").get(), nullptr);
}

TEST(ProfileGroups, AddReturnsTheFirstPanelAddedMarkedAsAsked)
{
    Profile target;
    target.AddPlugin(Panel(9));
    const Profile other = ThreeGroups(false);
    // The five panels land behind the existing one, so the returned panel is at index 1.
    CvnPlugin* first = target.Add(other, true, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Brightness(first), 1);
    EXPECT_EQ(target.GetPlugin(1), first);
    EXPECT_TRUE(first->IsTemporary());
    EXPECT_FALSE(target.GetPlugin(0)->IsTemporary());
    // With nothing to add there is no first panel, so callers must expect null.
    EXPECT_EQ(target.Add(Profile(), true, true), nullptr);
}

TEST(ProfileGroups, EnabledCountsMasksForTheWholeProfileWhenAskedAndThereAreAny)
{
    const Profile masked = ThreeGroups(false);
    // Group -1 means the whole profile. The five enabled panels are reported as 2, the number of
    // masks.
    EXPECT_EQ(masked.GetEnabled(-1, true), 2);
    EXPECT_EQ(masked.GetEnabled(-1, false), 5);
    EXPECT_EQ(masked.GetEnabled(2, true), 2) << "a group counts its panels";
    Profile plain;
    for (int i = 0; i < 5; ++i) plain.AddPlugin(Panel(i));
    plain.AddPlugin(Panel(7, false, nullptr, false));
    // Asked to count masks, but there are none, so it falls back to panels: six, less the disabled
    // one.
    EXPECT_EQ(plain.GetEnabled(-1, true), 5);
}

TEST(ProfileGroups, GroupsRunFromTheFirstPanelWhetherOrNotItIsFlagged)
{
    const struct {
        int group;
        // First index and the index after the last. Group 3 does not exist and gives the empty
        // range at the end, 5 to 5.
        std::pair<int, int> range;
    } groups[] = {{-1, {0, 5}}, {0, {0, 2}}, {1, {2, 3}}, {2, {3, 5}}, {3, {5, 5}}};
    for (const bool firstFlagged : {false, true}) {
        const Profile profile = ThreeGroups(firstFlagged);
        // HasGroups follows the flag of the first panel, even though two later panels start groups
        // here. GroupRange works without that flag, so HasGroups is no test for whether ranges
        // exist.
        EXPECT_EQ(profile.HasGroups(), firstFlagged);
        for (const auto& g : groups) EXPECT_EQ(profile.GroupRange(g.group), g.range) << g.group << " " << firstFlagged;
    }
}

TEST(ProfileGroups, DeletingAGroupDestroysThePanelsTheGroupHoldsEvenWithAnUnflaggedFirstPanel)
{
    for (const bool firstFlagged : {false, true}) {
        Profile profile = ThreeGroups(firstFlagged);
        // In the unflagged form the flags sit on panels 3 and 4. Counting flags from zero would
        // take group 1 to be panels 4 and 5; it has to be panel 3.
        profile.DeleteGroup(1);
        EXPECT_EQ(Stack(profile), (std::vector<int>{1, 2, 4, 5})) << firstFlagged;
        EXPECT_EQ(profile.GetGroupNames(), (std::vector<std::string>{"Global", "B"}));
        EXPECT_TRUE(profile.GetMaskByID("A")) << "the mask stays";
    }
}

TEST(ProfileGroups, ReorderingKeepsTheGroupsGivenAndDestroysTheOthersWithTheirMasks)
{
    Profile profile = ThreeGroups(false);
    // The list holds old group indexes in their new order: old group 2 comes first, then old group
    // 0. Group 1 is missing from it, so panel 3 is destroyed, and unlike with DeleteGroup its mask
    // goes too.
    profile.ReorderGroups({2, 0});
    EXPECT_EQ(Stack(profile), (std::vector<int>{4, 5, 1, 2}));
    EXPECT_EQ(profile.GetGroupNames(), (std::vector<std::string>{"B", "Global"}));
    EXPECT_FALSE(profile.GetMaskByID("A"));
    EXPECT_TRUE(profile.GetMaskByID("B"));
}

TEST(ProfileGroups, RenamedGroupsKeepTheirMasksWhoseObjectsKeepTheirNames)
{
    Profile profile = ThreeGroups(false);
    CFilterParamsMask* a = profile.GetMaskByID("A").get();
    // Swaps two names. The masks follow their groups by position, so the lookup of B must now find
    // the mask that was A. Renaming one after the other would mix them up as soon as both had the
    // same name.
    profile.SetGroupNames({"Global", "B", "A"});
    EXPECT_EQ(profile.GetMaskByID("B").get(), a);
    // Just the name used for the lookup changes; the mask object still reports its old name.
    EXPECT_EQ(a->GetName(), "A");
    profile.SetGroupNames({"Global", "Sky", "Ground"});
    EXPECT_EQ(profile.GetMaskByID("Sky").get(), a);
    EXPECT_EQ(profile.CountMasks(), 2);
}

TEST(ProfileGroups, DeletingAMaskUnmasksEveryPanelOfThatNameAndLeavesThemAsTheyWere)
{
    Profile profile = ThreeGroups(false);
    // Appended at the end, so it sits in the last group and not in A. It brings a mask object of
    // its own, which the profile replaces with its existing one named A.
    profile.AddPlugin(Panel(6, false, "A", false));
    ASSERT_EQ(profile.GetPlugin(5)->GetMask().get(), profile.GetMaskByID("A").get()) << "a panel takes the profile's mask of its name";
    profile.DeleteMask(profile.GetMaskByID("A"));
    EXPECT_FALSE(profile.GetPlugin(2)->GetMask());
    EXPECT_FALSE(profile.GetPlugin(5)->GetMask());
    // Removing the mask must not touch the enabled state: index 2 was on and index 5 was off.
    EXPECT_TRUE(profile.GetPlugin(2)->IsEnabled());
    EXPECT_FALSE(profile.GetPlugin(5)->IsEnabled());
    EXPECT_TRUE(profile.GetPlugin(3)->GetMask());
    EXPECT_EQ(profile.CountMasks(), 1);
}

namespace {

// The panels come flagged as group starts and with a foreign mask, so adding them to a group has
// to clear both for the group to stay in one piece.
Profile Panels(std::initializer_list<int> values)
{
    Profile profile;
    for (const int value : values) profile.AddPlugin(Panel(value, true, "other"));
    return profile;
}

// Gives null when the member is a single panel and not a group. The object passed in must itself
// be a composite.
const CCompositeFilterParams* Member(const CFilterParams& params, int index)
{
    return dynamic_cast<const CCompositeFilterParams*>(static_cast<const CCompositeFilterParams&>(params).GetParams(index));
}

} // namespace

TEST(ProfileGroups, ANewGroupHoldsTheDefaultPanelsUnderItsMaskOrNoneAndStaysNamedWithItsMask)
{
    CCompositeFilterParams defaults;
    for (const int value : {7, 8}) {
        auto member = std::make_unique<CBrightnessContrastParams>();
        member->m_brightness = value;
        // Muted, so that the new group starts with its panels switched off and can be told from
        // the enabled ones.
        member->SetMuted(true, true);
        defaults.AddParams(std::move(member));
    }
    const struct {
        const CFilterParams* defaults;
        std::vector<int> stack;
        // Panels 1 and 2 count singly, A and B as one each, which makes 4. The new group adds a
        // fifth entry when it has panels.
        int members; // of the composite of every panel: the new group's only when it has panels
    } cases[] = {{&defaults, {1, 2, 3, 4, 5, 7, 8}, 5}, {nullptr, {1, 2, 3, 4, 5}, 4}};
    for (const auto& c : cases) {
        Profile profile = ThreeGroups(false);
        const Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask("Mask 1"));
        profile.AddGroup("Mask 1", mask, c.defaults, CSize(40, 30), Kernel::ColourOrder::BGR);
        EXPECT_EQ(Stack(profile), c.stack);
        EXPECT_EQ(profile.GetGroupNames(), (std::vector<std::string>{"Global", "A", "B", "Mask 1"}));
        EXPECT_EQ(profile.GetMaskByID("Mask 1").get(), mask.get()) << "the mask is kept with or without panels";
        EXPECT_EQ(profile.GroupRange(2), std::make_pair(3, 5)) << "the group before keeps its panels";
        // From 5 to 7 with the two default panels, from 5 to 5 without: a group with no panels
        // still has a place at the end.
        EXPECT_EQ(profile.GroupRange(3), std::make_pair(5, int(c.stack.size())));
        const std::unique_ptr<CFilterParams> all = profile.GetFilterParams(nullptr, false, false);
        ASSERT_EQ(static_cast<const CCompositeFilterParams&>(*all).GetParamsCount(), c.members);
        if (c.defaults) {
            EXPECT_TRUE(profile.GetPlugin(5)->IsFirstInGroup());
            EXPECT_EQ(profile.GetPlugin(5)->GetMask().get(), mask.get());
            EXPECT_FALSE(profile.GetPlugin(6)->IsFirstInGroup());
            EXPECT_FALSE(profile.GetPlugin(5)->IsEnabled()) << "the default panels come muted";
            EXPECT_EQ(Member(*all, 4)->GetMask()->GetName(), "Mask 1");
            // Read back, the group keeps its name, its mask and its switched-off panels.
            Profile reread;
            // The names are not stored separately in the parameters; they have to be recovered
            // from the masks of the groups.
            reread.SetFilterParams(all.get(), CSize(40, 30), Kernel::ColourOrder::BGR, false);
            EXPECT_EQ(reread.GetGroupNames(), profile.GetGroupNames());
            ASSERT_EQ(reread.GetPluginCount(), 7);
            EXPECT_EQ(reread.GetPlugin(5)->GetMask()->GetName(), "Mask 1");
            EXPECT_FALSE(reread.GetPlugin(5)->IsEnabled());
        }

        // A panel added to the new group joins it under its mask.
        const CvnPlugin* added = profile.AddToGroup(3, Panels({9}), false, true);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(Stack(profile).back(), 9);
        // The group starts at 5 and gains one panel. With defaults the stack had 7, so 7 - 4 gives
        // 3; without them it had 5, giving 1.
        EXPECT_EQ(profile.GroupRange(3).second - profile.GroupRange(3).first, int(c.stack.size()) - 4);
        // In the empty group the added panel itself must become the start and take the mask.
        EXPECT_TRUE(profile.GetPlugin(profile.GroupRange(3).first)->IsFirstInGroup());
        EXPECT_EQ(profile.GetPlugin(profile.GroupRange(3).first)->GetMask().get(), mask.get());
        // Gathers enabled panels only, so the muted defaults drop out and panel 9 is left in the
        // group. It must still come back as a composite, because the mask sits there.
        const std::unique_ptr<CFilterParams> filled = profile.GetFilterParams(nullptr, true, false);
        const CCompositeFilterParams* group = Member(*filled, static_cast<const CCompositeFilterParams&>(*filled).GetParamsCount() - 1);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetMask()->GetName(), "Mask 1") << "the added panel renders under the new mask";
    }
}

TEST(ProfileGroups, PanelsAddedToOrReplacingAGroupStayInItAndLeaveTheOtherGroups)
{
    // Adding to group 1 gives 3, 9, 10 in the range 2 to 5 and shifts B to 5 to 7. With -1 the
    // panels go to the end and so join the last group, now 3 to 7.
    const struct {
        bool replace;
        int group;
        std::vector<int> stack;
        std::vector<std::pair<int, int>> ranges;
    } cases[] = {
        {false, 1, {1, 2, 3, 9, 10, 4, 5}, {{0, 2}, {2, 5}, {5, 7}}},
        {false, 0, {1, 2, 9, 10, 3, 4, 5}, {{0, 4}, {4, 5}, {5, 7}}},
        {false, -1, {1, 2, 3, 4, 5, 9, 10}, {{0, 2}, {2, 3}, {3, 7}}},
        {true, 1, {1, 2, 9, 10, 4, 5}, {{0, 2}, {2, 4}, {4, 6}}},
        {true, 2, {1, 2, 3, 9, 10}, {{0, 2}, {2, 3}, {3, 5}}},
        {true, 0, {9, 10, 3, 4, 5}, {{0, 2}, {2, 3}, {3, 5}}},
    };
    for (const auto& c : cases) {
        Profile profile = ThreeGroups(false);
        // Looked up before the edit, to compare the same object afterwards. Group 0 has no mask
        // and is left out.
        const CFilterParamsMask* groupMask = c.group > 0 ? profile.GetMaskByID(profile.GetGroupNames()[size_t(c.group)]).get() : nullptr;
        const CvnPlugin* first = c.replace ? profile.ReplaceGroup(c.group, Panels({9, 10})) : profile.AddToGroup(c.group, Panels({9, 10}), false, true);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Brightness(first), 9);
        EXPECT_EQ(Stack(profile), c.stack) << c.replace << " " << c.group;
        for (int g = 0; g < 3; ++g) EXPECT_EQ(profile.GroupRange(g), c.ranges[size_t(g)]) << c.replace << " " << c.group << " " << g;
        if (c.replace && c.group > 0) EXPECT_EQ(first->GetMask().get(), groupMask) << "the group keeps its mask";
    }
    Profile profile = ThreeGroups(false);
    // Replacing needs a real group and at least one panel. Otherwise null comes back and the stack
    // stays as it was; an empty profile does not clear the group.
    EXPECT_EQ(profile.ReplaceGroup(-1, Panels({9})), nullptr);
    EXPECT_EQ(profile.ReplaceGroup(1, Profile()), nullptr);
    EXPECT_EQ(Stack(profile), (std::vector<int>{1, 2, 3, 4, 5}));
}
