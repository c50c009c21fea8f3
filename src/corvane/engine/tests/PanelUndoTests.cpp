/*
 * Exercises the undo stack and its three kinds of record: one panel's settings, a whole profile,
 * and a mask. Most tests start from a session with two panels, make a change, add a record holding
 * the state before and after, and then step back and forth with Undo and Redo. The panel and mask
 * records look their panel up by position and leave things alone if another type of panel stands
 * there. Masks are shared between the profile and its panels, so several checks compare pointers
 * and not just contents.
 */
#include "src/corvane/engine/PanelUndo.h"
#include "src/corvane/engine/MaskUndo.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// Muted settings are still settings: a record that holds them switches its panel on, while one
// that holds null switches it off.
std::unique_ptr<CFilterParams> Brightness(int brightness, bool muted = false)
{
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = brightness;
    params->SetMuted(muted, true);
    return params;
}

// A session whose current image's profile holds Brightness 10 and then Negative.
struct TwoPanels {
    // Declared before the session, so the picture is destroyed after the session that uses it.
    Kernel::CPtr<LockedBitmap> picture = Picture(40, 30);
    Corvane session{nullptr};
    TwoPanels()
    {
        CCompositeFilterParams composite;
        composite.AddParams(Brightness(10));
        composite.AddParams(std::make_unique<CInvertParams>());
        session.AddImage(picture, &composite);
        session.PostInit(false);
    }
    // Looks the profile up through the session on every call, so it shows what the current image
    // holds after an undo or redo.
    Profile& profile() { return session.GetCurrentResource()->GetProfile(); }
    // The cast is unchecked and valid only while Brightness stands at position 0; tests that
    // reorder the panels read position 1 themselves.
    int brightness() { return static_cast<const CBrightnessContrastParams*>(profile().GetPlugin(0)->GetParams())->m_brightness; }
};

// A record that only counts.
struct Counted : UndoBase {
    void Undo() override {}
    void Redo() override {}
};

} // namespace

// Two undos of three leave one record to undo and two to redo. The new record replaces those two,
// so the undo list holds 1 + 1 = 2.
TEST(CorvaneUndo, ANewRecordAfterUndosDropsEveryRecordThatCouldBeRedone)
{
    UndoStack stack;
    for (int i = 0; i < 3; ++i) stack.AddUndo(std::make_unique<Counted>());
    stack.Undo();
    stack.Undo();
    stack.AddUndo(std::make_unique<Counted>());
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_EQ(stack.GetUndoList().size(), 2u);
    stack.Undo();
    stack.Undo();
    stack.Undo(); // on an empty list: nothing
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_TRUE(stack.CanRedo());
}

TEST(CorvaneUndo, APanelRecordPutsSettingsBackSwitchedOnAndNoSettingsSwitchedOff)
{
    TwoPanels image;
    ASSERT_EQ(image.profile().GetPluginCount(), 2);
    // The reference is still used after Undo and Redo, so the record has to change this panel in
    // place and not put a new one in its position.
    CvnPlugin& panel = *image.profile().GetPlugin(0);
    // Before: off (no settings); after: muted settings, which still switch the panel on.
    image.session.AddUndo(std::make_unique<UndoPlugin>(image.session, panel, nullptr, Brightness(40, true)));
    image.session.Undo();
    EXPECT_FALSE(panel.IsEnabled());
    EXPECT_EQ(image.brightness(), 10) << "switching off keeps the settings";
    image.session.Redo();
    EXPECT_TRUE(panel.IsEnabled());
    EXPECT_EQ(image.brightness(), 40);
    EXPECT_FALSE(UndoBase::IsInUndo()) << "the flag holds only while a record puts a state back";
}

TEST(CorvaneUndo, APanelRecordMeetingAPanelOfAnotherTypeOrNoneDoesNothing)
{
    TwoPanels image;
    // The record remembers position 0 and the type of the panel standing there. Its settings, 70
    // and 20, both differ from the panel's 10, so any use of them would show.
    image.session.AddUndo(std::make_unique<UndoPlugin>(image.session, *image.profile().GetPlugin(0), Brightness(70), Brightness(20)));
    // The stack is rebuilt: Negative now stands where Brightness stood.
    Profile reordered;
    // Cloned because the new profile owns its panels while the old one still holds these.
    reordered.AddPlugin(image.profile().GetPlugin(1)->Clone());
    reordered.AddPlugin(image.profile().GetPlugin(0)->Clone());
    image.profile() = reordered;
    image.session.Undo();
    EXPECT_EQ(image.profile().GetPlugin(0)->GetFilterType(), CInvertParams().GetType());
    EXPECT_TRUE(image.profile().GetPlugin(0)->IsEnabled());
    // The record does not go looking for its panel at another position: Brightness, now at 1,
    // keeps 10 and does not become 70.
    EXPECT_EQ(static_cast<const CBrightnessContrastParams*>(image.profile().GetPlugin(1)->GetParams())->m_brightness, 10);
    // Nothing at the position at all.
    image.profile() = Profile();
    // An empty position is passed over in the same way, and no panel is created to fill it.
    image.session.Redo();
    EXPECT_EQ(image.profile().GetPluginCount(), 0);
}

TEST(CorvaneUndo, AProfileRecordSwapsTheWholeStackBothWays)
{
    TwoPanels image;
    // A deep copy, so the changes below do not reach it.
    const Profile before(image.profile());
    Profile after(before);
    // The two states differ in a panel's switch and in the number of panels, so the record has to
    // restore both.
    after.GetPlugin(1)->SetEnabled(false);
    after.AddPlugin(std::make_unique<CvnPlugin>(0, Brightness(-30)));
    image.profile() = after;
    image.session.AddUndo(std::make_unique<UndoProfile>(image.session, before, after));
    image.session.Undo();
    ASSERT_EQ(image.profile().GetPluginCount(), 2);
    EXPECT_TRUE(image.profile().GetPlugin(1)->IsEnabled());
    image.session.Redo();
    ASSERT_EQ(image.profile().GetPluginCount(), 3);
    EXPECT_FALSE(image.profile().GetPlugin(1)->IsEnabled());
    // Sharing panels with the record would let a later edit of the profile alter the state kept
    // for redo.
    EXPECT_NE(image.profile().GetPlugin(2), after.GetPlugin(2)) << "the profile holds its own panels";
}

namespace {

// A triangle whose width is given, so two masks can differ in outline as well as in name. The name
// is also what GetMaskByID looks for.
CFilterParamsMask UtMask(const char* name, LONG right)
{
    CFilterParamsMask mask(name);
    mask.SetOutline(O2DPolyPolygon(O2DArrayPoint{CPoint(0, 0), CPoint(right, 0), CPoint(right, 9)}));
    return mask;
}

} // namespace

TEST(CorvaneUndo, AMaskAddedToAPanelIsTakenAwayAndGivenBack)
{
    TwoPanels image;
    CvnPlugin& panel = *image.profile().GetPlugin(0);
    // A separate copy for the record and the comparison; the object shared by profile and panel is
    // made from it next.
    const CFilterParamsMask added = UtMask("Sky", 5);
    const Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask(added));
    image.profile().AddMask(mask);
    panel.SetMask(mask, true);
    // No mask before and one after means it was added, so undoing has to take it from the panel
    // and from the profile.
    image.session.AddUndo(std::make_unique<UndoMask>(image.session, panel, nullptr, &added, UndoMask::AddedOrRemoved));
    image.session.Undo();
    EXPECT_FALSE(panel.GetMask());
    EXPECT_FALSE(image.profile().GetMaskByID("Sky"));
    image.session.Redo();
    ASSERT_TRUE(panel.GetMask());
    // Redo must give both the same object. With two equal copies, reshaping the mask in the
    // profile would no longer reach the panel.
    EXPECT_EQ(panel.GetMask().get(), image.profile().GetMaskByID("Sky").get());
    EXPECT_TRUE(panel.GetMask()->IsEqual(added));
}

TEST(CorvaneUndo, AChangedOrChosenMaskGoesBackToTheOneBefore)
{
    TwoPanels image;
    CvnPlugin& panel = *image.profile().GetPlugin(0);
    const CFilterParamsMask sky = UtMask("Sky", 5), sea = UtMask("Sea", 7);
    image.profile().AddMask(new CFilterParamsMask(sky));
    image.profile().AddMask(new CFilterParamsMask(sea));
    // Chosen: the panel moves from Sky to Sea.
    panel.SetMask(image.profile().GetMaskByID("Sea"), true);
    // For a choice both masks stay in the profile, and only the panel's pointer moves between
    // them.
    image.session.AddUndo(std::make_unique<UndoMask>(image.session, panel, &sky, &sea, UndoMask::Chosen));
    image.session.Undo();
    EXPECT_EQ(panel.GetMask().get(), image.profile().GetMaskByID("Sky").get());
    image.session.Redo();
    EXPECT_EQ(panel.GetMask().get(), image.profile().GetMaskByID("Sea").get());
    // Changed: Sea is reshaped and renamed Shore; undoing brings name and outline back.
    const CFilterParamsMask shore = UtMask("Shore", 3);
    // Renamed first, because the next line finds the mask under its new name. The assignment then
    // changes the shared object in place, so the panel follows without a new SetMask.
    image.profile().RenameMask("Sea", "Shore");
    *image.profile().GetMaskByID("Shore") = shore;
    image.session.AddUndo(std::make_unique<UndoMask>(image.session, panel, &sea, &shore, UndoMask::Changed));
    image.session.Undo();
    EXPECT_FALSE(image.profile().GetMaskByID("Shore"));
    ASSERT_TRUE(image.profile().GetMaskByID("Sea"));
    EXPECT_TRUE(panel.GetMask()->IsEqual(sea)) << "the panel shares the profile's mask";
    // With a panel of another type at its position the record does nothing.
    Profile reordered;
    reordered.AddPlugin(image.profile().GetPlugin(1)->Clone());
    reordered.AddPlugin(image.profile().GetPlugin(0)->Clone());
    // Replaces the panels of the profile, so the reference taken at the start is not used from
    // here on.
    image.profile() = reordered;
    image.session.Redo();
    // Had the record been applied, Sea would be called Shore again.
    EXPECT_TRUE(image.profile().GetMaskByID("Sea"));
    EXPECT_FALSE(image.profile().GetMaskByID("Shore"));
}
