#include "src/corvane/engine/Profile.h"

#include "platform/raster/filters/AdjustmentParams.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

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
    EXPECT_EQ(named.GetMaskByID("A").get(), original.GetMaskByID("A").get());
    EXPECT_EQ(named.GetMaskByID("B").get(), original.GetMaskByID("B").get());
    EXPECT_EQ(named.GetMaskByID("missing").get(), nullptr);
}

TEST(ProfileGroups, AddReturnsTheFirstPanelAddedMarkedAsAsked)
{
    Profile target;
    target.AddPlugin(Panel(9));
    const Profile other = ThreeGroups(false);
    CvnPlugin* first = target.Add(other, true, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Brightness(first), 1);
    EXPECT_EQ(target.GetPlugin(1), first);
    EXPECT_TRUE(first->IsTemporary());
    EXPECT_FALSE(target.GetPlugin(0)->IsTemporary());
    EXPECT_EQ(target.Add(Profile(), true, true), nullptr);
}

TEST(ProfileGroups, EnabledCountsMasksForTheWholeProfileWhenAskedAndThereAreAny)
{
    const Profile masked = ThreeGroups(false);
    EXPECT_EQ(masked.GetEnabled(-1, true), 2);
    EXPECT_EQ(masked.GetEnabled(-1, false), 5);
    EXPECT_EQ(masked.GetEnabled(2, true), 2) << "a group counts its panels";
    Profile plain;
    for (int i = 0; i < 5; ++i) plain.AddPlugin(Panel(i));
    plain.AddPlugin(Panel(7, false, nullptr, false));
    EXPECT_EQ(plain.GetEnabled(-1, true), 5);
}

TEST(ProfileGroups, GroupsRunFromTheFirstPanelWhetherOrNotItIsFlagged)
{
    const struct {
        int group;
        std::pair<int, int> range;
    } groups[] = {{-1, {0, 5}}, {0, {0, 2}}, {1, {2, 3}}, {2, {3, 5}}, {3, {5, 5}}};
    for (const bool firstFlagged : {false, true}) {
        const Profile profile = ThreeGroups(firstFlagged);
        EXPECT_EQ(profile.HasGroups(), firstFlagged);
        for (const auto& g : groups) EXPECT_EQ(profile.GroupRange(g.group), g.range) << g.group << " " << firstFlagged;
    }
}

TEST(ProfileGroups, DeletingAGroupDestroysThePanelsTheGroupHoldsEvenWithAnUnflaggedFirstPanel)
{
    for (const bool firstFlagged : {false, true}) {
        Profile profile = ThreeGroups(firstFlagged);
        profile.DeleteGroup(1);
        EXPECT_EQ(Stack(profile), (std::vector<int>{1, 2, 4, 5})) << firstFlagged;
        EXPECT_EQ(profile.GetGroupNames(), (std::vector<std::string>{"Global", "B"}));
        EXPECT_TRUE(profile.GetMaskByID("A")) << "the mask stays";
    }
}

TEST(ProfileGroups, ReorderingKeepsTheGroupsGivenAndDestroysTheOthersWithTheirMasks)
{
    Profile profile = ThreeGroups(false);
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
    profile.SetGroupNames({"Global", "B", "A"});
    EXPECT_EQ(profile.GetMaskByID("B").get(), a);
    EXPECT_EQ(a->GetName(), "A");
    profile.SetGroupNames({"Global", "Sky", "Ground"});
    EXPECT_EQ(profile.GetMaskByID("Sky").get(), a);
    EXPECT_EQ(profile.CountMasks(), 2);
}

TEST(ProfileGroups, DeletingAMaskUnmasksEveryPanelOfThatNameAndLeavesThemAsTheyWere)
{
    Profile profile = ThreeGroups(false);
    profile.AddPlugin(Panel(6, false, "A", false));
    ASSERT_EQ(profile.GetPlugin(5)->GetMask().get(), profile.GetMaskByID("A").get()) << "a panel takes the profile's mask of its name";
    profile.DeleteMask(profile.GetMaskByID("A"));
    EXPECT_FALSE(profile.GetPlugin(2)->GetMask());
    EXPECT_FALSE(profile.GetPlugin(5)->GetMask());
    EXPECT_TRUE(profile.GetPlugin(2)->IsEnabled());
    EXPECT_FALSE(profile.GetPlugin(5)->IsEnabled());
    EXPECT_TRUE(profile.GetPlugin(3)->GetMask());
    EXPECT_EQ(profile.CountMasks(), 1);
}
