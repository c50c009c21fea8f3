// A profile made from filter parameters (one panel per member, member composites as mask
// groups) and gathered back into them.
#include "src/corvane/engine/Profile.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/SpatialParams.h"
#include "src/corvane/engine/CorvaneResources.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// The image size handed to SetFilterParams; the tests here do not depend on its value.
const CSize kImage(40, 30);

std::unique_ptr<CFilterParams> PcBrightness(int value, bool muted = false)
{
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = value;
    params->SetMuted(muted, true);
    return params;
}

// Moves the members in, in the order given, so panel indexes in the tests follow the argument
// order. Without a mask name the composite stays unmasked.
std::unique_ptr<CCompositeFilterParams> PcComposite(std::vector<std::unique_ptr<CFilterParams>> members,
                                                    const char* mask = nullptr)
{
    auto composite = std::make_unique<CCompositeFilterParams>();
    if (mask) composite->SetMask(new CFilterParamsMask(mask));
    for (std::unique_ptr<CFilterParams>& member : members) composite->AddParams(std::move(member));
    return composite;
}

// Builds the list by pushing one member at a time, because an initializer list would need to copy
// its elements and a unique_ptr can only be moved. The pointers may be of different parameter
// types; the fold keeps their order.
template <class... P>
std::vector<std::unique_ptr<CFilterParams>> PcList(std::unique_ptr<P>... members)
{
    std::vector<std::unique_ptr<CFilterParams>> list;
    (list.push_back(std::move(members)), ...);
    return list;
}

// Returns what SetFilterParams returns, the number of panels made, which the tests compare with
// the number of members they passed in.
int PcSet(Profile& profile, const CFilterParams& params, bool filterBySupport = false,
          int colourOrder = Kernel::ColourOrder::BGR)
{
    return profile.SetFilterParams(&params, kImage, colourOrder, filterBySupport);
}

} // namespace

TEST(ProfileComposite, AGroupCompositeBecomesPanelsWhoseFirstStartsTheGroupWithItsMask)
{
    const auto inner = PcComposite(PcList(PcBrightness(10, true), std::make_unique<CInvertParams>(), PcBrightness(30)), "A");
    // The group has to be a member of another composite: the outer one stands for the profile as a
    // whole, the inner one becomes the group.
    const auto outer = PcComposite(PcList(inner->Clone()));
    Profile profile;
    EXPECT_EQ(PcSet(profile, *outer), 3);
    ASSERT_EQ(profile.GetPluginCount(), 3);
    // The global group is listed first although no panel belongs to it here; the group named after
    // the mask comes second.
    EXPECT_EQ(profile.GetGroupNames(), (std::vector<std::string>{LoadResourceString(IDS_GLOBAL_GROUP), "A"}));
    const CvnPlugin* first = profile.GetPlugin(0);
    EXPECT_TRUE(first->IsFirstInGroup());
    ASSERT_TRUE(first->GetMask());
    EXPECT_EQ(first->GetMask().get(), profile.GetMaskByID("A").get()) << "the profile's own copy";
    EXPECT_FALSE(first->IsEnabled()) << "a group start keeps its muted flag, mask or not";
    EXPECT_TRUE(profile.GetPlugin(2)->IsEnabled());
    // The mask and the group flag sit on the first panel alone. The others belong to the group by
    // following it.
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(profile.GetPlugin(i)->IsFirstInGroup()) << i;
        EXPECT_FALSE(profile.GetPlugin(i)->GetMask()) << i;
    }
    // The panel's name is a display name and differs from the name of the parameter type.
    EXPECT_EQ(profile.GetPlugin(1)->GetName(), "Negative");
    // Nor does a group's first panel without a mask switch on.
    Profile unmasked;
    // Two muted panels in a group without a mask: the first still carries the group flag and must
    // stay off.
    PcSet(unmasked, *PcComposite(PcList(PcComposite(PcList(PcBrightness(1, true), PcBrightness(2, true))))));
    ASSERT_EQ(unmasked.GetPluginCount(), 2);
    EXPECT_TRUE(unmasked.GetPlugin(0)->IsFirstInGroup());
    EXPECT_FALSE(unmasked.GetPlugin(0)->IsEnabled());
}

TEST(ProfileComposite, TypesWithoutAPanelMakeNothing)
{
    Profile profile;
    EXPECT_EQ(PcSet(profile, CCustomParams()), 0);
    EXPECT_EQ(profile.GetPluginCount(), 0);
    EXPECT_EQ(profile.GetGroupNames(), std::vector<std::string>{LoadResourceString(IDS_GLOBAL_GROUP)});
    // Among others they are left out.
    EXPECT_EQ(PcSet(profile, *PcComposite(PcList(std::make_unique<CCustomParams>(), PcBrightness(5)))), 1);
}

TEST(ProfileComposite, APanelMadeFromParametersStartsAsTheyWereAndResetsToThem)
{
    auto closed = PcBrightness(42);
    // The collapsed state of the parameters arrives as the panel's minimized state.
    closed->SetExpanded(false);
    Profile profile;
    ASSERT_EQ(PcSet(profile, *closed), 1);
    CvnPlugin& panel = *profile.GetPlugin(0);
    EXPECT_TRUE(panel.IsMinimized());
    // Moves the panel away from its starting value, so that the reset has something to undo. The
    // value to return to is 42, which the panel was made with.
    panel.SetFilterParams(*PcBrightness(-7));
    panel.ResetToDefault();
    EXPECT_EQ(static_cast<const CBrightnessContrastParams*>(panel.GetParams())->m_brightness, 42);
}

// Panels as GetFilterParams gathers them: one enabled panel comes back alone; a disabled one is
// left out or muted as asked.
TEST(ProfileComposite, GatheringTheParameters)
{
    // One run: the on/off state of the panels, how they are gathered and the shape expected back.
    // When nothing is set, the result must be null and members is not looked at.
    struct Case {
        const char* what;
        std::vector<bool> enabled;
        bool enabledOnly;
        int members;      // 0: a single, non-composite object
        bool nothing;
    };
    const Case cases[] = {
        {"one enabled panel", {true}, true, 0, false},
        {"A and disabled B, enabled only", {true, false}, true, 0, false},
        {"A and disabled B, all", {true, false}, false, 2, false},
        {"only disabled, enabled only", {false}, true, 0, true},
        {"none", {}, false, 0, true},
    };
    for (const Case& c : cases) {
        Profile profile;
        std::vector<std::unique_ptr<CFilterParams>> members;
        // Brightness is the index plus one, so the first panel has 1, which the check on a single
        // result looks for. Muted is the reverse of enabled.
        for (size_t i = 0; i < c.enabled.size(); ++i) members.push_back(PcBrightness(int(i) + 1, !c.enabled[i]));
        PcSet(profile, *PcComposite(std::move(members)));
        const std::unique_ptr<CFilterParams> result = profile.GetFilterParams(nullptr, c.enabledOnly, false);
        if (c.nothing) {
            EXPECT_EQ(result, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(result, nullptr) << c.what;
        const auto* composite = dynamic_cast<const CCompositeFilterParams*>(result.get());
        // A lone panel comes back as its own parameters with no composite around it, so callers
        // have to check the type before casting.
        if (c.members == 0) {
            EXPECT_EQ(composite, nullptr) << c.what;
            EXPECT_EQ(static_cast<const CBrightnessContrastParams&>(*result).m_brightness, 1) << c.what;
            EXPECT_FALSE(result->IsMuted()) << c.what;
            continue;
        }
        ASSERT_NE(composite, nullptr) << c.what;
        ASSERT_EQ(composite->GetParamsCount(), c.members) << c.what;
        // Member 1 is the disabled panel: when disabled panels are kept, it is there but muted, so
        // its state is not lost.
        EXPECT_TRUE(composite->GetParams(1)->IsMuted()) << c.what;
    }
    // With keepEmpty an empty profile gives an empty composite.
    const std::unique_ptr<CFilterParams> empty = Profile().GetFilterParams(nullptr, false, true);
    // The same empty profile without keepEmpty gives null, as the last case above shows.
    ASSERT_NE(dynamic_cast<const CCompositeFilterParams*>(empty.get()), nullptr);
}

TEST(ProfileComposite, SetThenGetKeepsEntriesGroupsMasksAndFlags)
{
    auto closed = PcBrightness(3, true);
    closed->SetExpanded(false);
    auto curves = std::make_unique<CCurvesParams>();
    curves->m_parametric = true;
    auto masked = PcBrightness(4);
    // A mask on a panel outside a group. It must come back on the panel itself and not turn the
    // panel into a group.
    masked->SetMask(new CFilterParamsMask("Lone"));
    const auto original = PcComposite(PcList(std::move(closed), std::move(masked),
                                             PcComposite(PcList(std::move(curves), PcBrightness(5)), "A"),
                                             PcComposite(PcList(PcBrightness(6)), "B")));
    Profile profile;
    // Five panels from four entries: two single ones, two in A and one in B. Gathering folds them
    // back into four.
    ASSERT_EQ(PcSet(profile, *original), 5);
    const std::unique_ptr<CFilterParams> back = profile.GetFilterParams(nullptr, false, false);
    ASSERT_NE(back, nullptr);
    // The checks that follow look at the flags and masks one by one, so they hold regardless of
    // what IsEqual compares.
    EXPECT_TRUE(back->IsEqual(*original));
    const auto& top = static_cast<const CCompositeFilterParams&>(*back);
    ASSERT_EQ(top.GetParamsCount(), 4);
    EXPECT_FALSE(top.GetParams(0)->IsExpanded());
    EXPECT_TRUE(top.GetParams(0)->IsMuted());
    EXPECT_EQ(top.GetParams(1)->GetMask()->GetName(), "Lone");
    const auto& groupA = static_cast<const CCompositeFilterParams&>(*top.GetParams(2));
    EXPECT_EQ(groupA.GetMask()->GetName(), "A");
    // The parametric flag is not the default brightness data, so it shows that the curves
    // parameters themselves survived the trip.
    EXPECT_TRUE(static_cast<const CCurvesParams&>(*groupA.GetParams(0)).m_parametric);
    EXPECT_FALSE(groupA.GetParams(0)->HasMask()) << "a grouped panel's mask travels on its group";
    // Parameters handed in as into keep their entries ahead of the profile's.
    auto into = PcComposite(PcList(std::make_unique<CInvertParams>()));
    const std::unique_ptr<CFilterParams> appended = profile.GetFilterParams(std::move(into), false, false);
    // One entry from into plus the profile's four; the groups still count as one entry each.
    ASSERT_EQ(static_cast<const CCompositeFilterParams&>(*appended).GetParamsCount(), 5);
    EXPECT_EQ(static_cast<const CCompositeFilterParams&>(*appended).GetParams(0)->GetType(), FilterType::Invert);
}

TEST(ProfileComposite, FilteringBySupportLeavesOutWhatTheImagesColoursCannotTake)
{
    // One member is limited by its support mask, the other is not, so the panel count tells
    // whether the limited one was left out.
    auto colourOnly = PcBrightness(1);
    colourOnly->SetSupportMask(0xC071E); // RGB layouts only
    const auto composite = PcComposite(PcList(std::move(colourOnly), PcBrightness(2)));
    struct Case {
        int colourOrder;
        bool filterBySupport;
        int panels;
    };
    // Grey with filtering drops the limited member and leaves 1. Grey without filtering keeps
    // both, and so does BGR with filtering, since the member supports that layout.
    for (const Case c : {Case{Kernel::ColourOrder::Grey, true, 1}, Case{Kernel::ColourOrder::Grey, false, 2},
                         Case{Kernel::ColourOrder::BGR, true, 2}}) {
        Profile profile;
        EXPECT_EQ(PcSet(profile, *composite, c.filterBySupport, c.colourOrder), c.panels)
            << c.colourOrder << " " << c.filterBySupport;
    }
}
