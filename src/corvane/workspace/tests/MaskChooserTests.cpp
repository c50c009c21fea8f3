// The mask chooser and the area manager: the manager's button rules and the positions it hands
// back; the chooser in a session dialog switching the stack to one group, its menu's entries,
// and the manager's changes reaching the profile, the render and undo.
#include "src/corvane/workspace/MaskComboDialog.h"
#include "src/corvane/workspace/tests/BuiltDialog.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/SessionWindow.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/ToolColumn.h"
#include "src/corvane/workspace/ToolDialog.h"
#include "src/corvane/workspace/ManageAreasDlg.h"
#include "src/corvane/workspace/NewProfileDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// Tests the area manager alone over a plain list of names, then the chooser inside a whole session
// dialog. The session's stack has one panel for each of three groups, with brightness 10, 40 and
// 0, so a panel can be told by its value in the hosts and by its effect on the pixels. Hooks
// answer the popup menu and the modal dialogs, and must be set before the click or command that
// opens them. Rendered reads the last finished picture, so a test calls Render after a change and
// before reading it.
CListBox& AreaList(CDialog& dialog) { return *dynamic_cast<CListBox*>(dialog.GetDlgItem(ManageAreasDlg::IDC_LIST)); }
bool Enabled(CDialog& dialog, UINT id) { return dialog.GetDlgItem(id)->GetWidget()->isEnabled(); }
void Press(CDialog& dialog, UINT id) { QTest::mouseClick(dialog.GetDlgItem(id)->GetWidget(), Qt::LeftButton); }

// Runs the manager over names, with the test's steps inside its modal run.
int RunManager(ManageAreasDlg& manager, const std::vector<std::string>& names, const std::function<void(ManageAreasDlg&)>& steps)
{
    ManageAreasDlg::InstallTemplates();
    // The names are given before the run; their order here is what NewPosition's argument refers
    // to afterwards.
    manager.SetNames(names);
    CDialog::SetRunHook([&](CDialog& shown) {
        // The hook is called for whatever dialog runs, so the steps are kept to the manager.
        if (auto* own = dynamic_cast<ManageAreasDlg*>(&shown)) steps(*own);
    });
    // Nothing here ends the dialog: the steps must press OK or call EndDialog, and the code they
    // end it with is returned.
    const int result = manager.DoModal();
    CDialog::SetRunHook({});
    return result;
}

// A null mask leaves the panel working on the whole picture; a name gives it an area that covers
// the left half only.
std::unique_ptr<CvnPlugin> BrightnessPanel(int brightness, bool firstInGroup, const char* mask)
{
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = brightness;
    auto panel = std::make_unique<CvnPlugin>(0, std::move(params));
    panel->SetFirstInGroup(firstInGroup);
    if (mask) {
        auto* area = new CFilterParamsMask(mask);
        // The left half of a 60 x 40 picture.
        area->SetOutline(O2DPolyPolygon(O2DArrayPoint({CPoint(0, 0), CPoint(30, 0), CPoint(30, 40), CPoint(0, 40)})));
        panel->SetMask(area, false);
    }
    return panel;
}

// "Global" brightens a little; "Left" brightens the left half more; "Spare" does nothing.
Profile ThreeAreas()
{
    Profile profile;
    // Each panel is marked first in its group, so three panels make three groups, in the order of
    // the names set below: group 1 is "Left" with brightness 40.
    profile.AddPlugin(BrightnessPanel(10, true, nullptr));
    profile.AddPlugin(BrightnessPanel(40, true, "Left"));
    profile.AddPlugin(BrightnessPanel(0, true, "Spare"));
    profile.SetGroupNames({"Global", "Left", "Spare"});
    return profile;
}

} // namespace

// Row 0 stands for the whole picture and allows nothing. Row 1 cannot go up, since only row 0 is
// above it, and row 3 cannot go down, being the last; row 2 has room both ways.
TEST(ManageAreas, TheWholePictureRowNeverMovesAndRowsMoveOnlyWhereThereIsRoom)
{
    struct Case {
        int row;
        bool up, down, rename, remove;
    } const cases[] = {
        {0, false, false, false, false},
        {1, false, true, true, true},
        {2, true, true, true, true},
        {3, true, false, true, true},
    };
    for (const Case& c : cases) {
        ManageAreasDlg manager(nullptr);
        RunManager(manager, {"Global", "A", "B", "C"}, [&](ManageAreasDlg& shown) {
            AreaList(shown).SetCurSel(c.row);
            EXPECT_EQ(Enabled(shown, ManageAreasDlg::IDC_MOVE_UP), c.up) << c.row;
            EXPECT_EQ(Enabled(shown, ManageAreasDlg::IDC_MOVE_DOWN), c.down) << c.row;
            EXPECT_EQ(Enabled(shown, ManageAreasDlg::IDC_RENAME), c.rename) << c.row;
            EXPECT_EQ(Enabled(shown, ManageAreasDlg::IDC_DELETE), c.remove) << c.row;
            // Only the button states matter here, so the run is cancelled and its names are not
            // looked at.
            shown.EndDialog(IDCANCEL);
        });
    }
}

// NewPosition takes the place a name had when the manager opened and answers its place at the end,
// or -1 if it was deleted. With B deleted from Global, A, B, C, the name at 3 moves to 2, which
// gives 0, 1, -1, 2.
TEST(ManageAreas, DeletingAndMovingGiveTheNamesInTheirNewOrderWithTheirOpeningPositions)
{
    struct Case {
        const char* what;
        std::function<void(ManageAreasDlg&)> steps;
        std::vector<std::string> names;
        std::vector<int> newPositions;
    } const cases[] = {
        {"the third of four deleted",
         [](ManageAreasDlg& shown) {
             AreaList(shown).SetCurSel(2);
             Press(shown, ManageAreasDlg::IDC_DELETE);
         },
         {"Global", "A", "C"},
         {0, 1, -1, 2}},
        {"the last moved up twice, then down once",
         [](ManageAreasDlg& shown) {
             // C starts last. Two moves up give Global, A, C, B and then Global, C, A, B; the move
             // down gives Global, A, C, B again. So B went from 2 to 3 and C from 3 to 2. The
             // selection has to follow the moved row, or the second press would move another name.
             AreaList(shown).SetCurSel(3);
             Press(shown, ManageAreasDlg::IDC_MOVE_UP);
             Press(shown, ManageAreasDlg::IDC_MOVE_UP);
             EXPECT_FALSE(Enabled(shown, ManageAreasDlg::IDC_MOVE_UP)) << "nothing goes above the whole picture";
             Press(shown, ManageAreasDlg::IDC_MOVE_DOWN);
         },
         {"Global", "A", "C", "B"},
         {0, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        ManageAreasDlg manager(nullptr);
        EXPECT_EQ(RunManager(manager, {"Global", "A", "B", "C"},
                             [&](ManageAreasDlg& shown) {
                                 c.steps(shown);
                                 Press(shown, IDOK);
                             }),
                  IDOK);
        EXPECT_EQ(manager.GetNames(), c.names) << c.what;
        std::vector<int> positions;
        // The four opening places are asked for even where fewer names are left, so that the
        // deleted one answers too.
        for (int p = 0; p < 4; ++p) positions.push_back(manager.NewPosition(p));
        EXPECT_EQ(positions, c.newPositions) << c.what;
    }
}

TEST(ManageAreas, RenameRefusesAnotherAreasNameAndTakesItsOwnOrANewOne)
{
    ManageAreasDlg manager(nullptr);
    RunManager(manager, {"Global", "Sky", "Face"}, [](ManageAreasDlg& shown) {
        AreaList(shown).SetCurSel(1);
        // Row 1 is selected and "Face" belongs to row 2. The row's own name is in the list as
        // well, but is accepted, since it clashes with no other row.
        EXPECT_FALSE(shown.Rename("Face"));
        EXPECT_TRUE(shown.Rename("Sky"));
        EXPECT_TRUE(shown.Rename("Clouds"));
        EXPECT_EQ(AreaList(shown).GetText(1), "Clouds");
        EXPECT_EQ(AreaList(shown).GetCurSel(), 1);
        Press(shown, IDOK);
    });
    // The refused name has left no trace, and the last accepted one is what OK hands back.
    EXPECT_EQ(manager.GetNames(), (std::vector<std::string>{"Global", "Clouds", "Face"}));
}

struct MaskChooser : ::testing::Test {
    // Grey 0x50 throughout, the level the tests compare brightened pixels with. It is a member
    // made before SetUp runs, so a derived fixture can put another picture here in its
    // constructor.
    Kernel::CPtr<LockedBitmap> picture = ::Picture(60, 40, 0xFF505050);
    Corvane session{nullptr};
    CCorvaneDlg* dialog = nullptr; // the session's window

    void SetUp() override
    {
        RegisterCorvanePanels();
        CCorvaneDlg::InstallTemplates();
        UISettings& settings = session.GetUISettings();
        // The settings are in place before the session makes its window below.
        settings.m_bMaskGroups = true;
        settings.m_bFavouriteButton = false;
        settings.m_bReplaceProfile = true;
        session.AddImage(picture, nullptr);
        session.PostInit(false);
        // The session makes its window, so that it tells the window of its group changes.
        SessionWindowMaker() = [](Corvane& owner, UINT templateId, CWnd*) {
            return std::make_unique<CCorvaneDlg>(owner, templateId, nullptr);
        };
        // This call makes the window through the maker set above, so the maker has to come first.
        // The session holds the window, and the fixture only points at it.
        dialog = dynamic_cast<CCorvaneDlg*>(session.GetWindow());
        ASSERT_NE(dialog, nullptr);
        BuildShown(*dialog);
        // The profile is set once the dialog is built, and rendered straight away, so each test
        // starts from a finished picture of the three areas.
        stack().GetStack().OnSetProfile(ThreeAreas(), false, true);
        Render();
    }
    void TearDown() override
    {
        // The menu hook refers to locals of the test or of Choose, so it must not reach the next
        // test; Choose sets its own again before each press.
        MaskComboDialog::GroupMenu() = {};
        SessionWindowMaker() = {};
    }
    CvnControlDialog& stack() { return *dialog->GetControlDialog(); }
    MaskComboDialog& chooser() { return *dialog->GetMaskChooser(); }
    Profile& profile() { return *stack().GetStack().GetProfile(); }
    // Waits for the stack's full render and answers the rendered picture's grey at (x, 20).
    int Rendered(int x) { return session.GetTargetBitmap()->GetRow(20)[4 * x]; }
    void Render()
    {
        // Calling the timer's handler directly starts the full render without waiting for the
        // timer. WaitIdle then waits for the work, and the events it left are handled before
        // anything is read.
        stack().GetStack().OnTimer(FilterStack::kFullTimer);
        stack().WaitIdle(true);
        QApplication::processEvents();
    }
    // Presses the chooser and picks the menu entry of that text; the entries' texts.
    std::vector<std::string> Choose(const std::string& entry)
    {
        std::vector<std::string> texts;
        // Takes the place of the popup: it reads the entries, then answers with the number stored
        // in the chosen one. A text that matches no entry leaves the answer at 0.
        MaskComboDialog::GroupMenu() = [&](QMenu& menu, const QPoint&) {
            int chosen = 0;
            for (const QAction* action : menu.actions()) {
                if (action->isSeparator()) continue;
                // The star marks the checked entry in the answer only. The comparison with the
                // wanted entry uses the plain text, so callers choose "Left" even while it is
                // checked.
                texts.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
                if (action->text().toStdString() == entry) chosen = action->data().toInt();
            }
            return chosen;
        };
        QTest::mouseClick(&chooser().GetButton(MaskComboDialog::IDC_CHOOSER), Qt::LeftButton);
        QApplication::processEvents();
        return texts;
    }
    // One value for each panel shown, in the stack's order. The cast holds because this fixture's
    // stack has brightness panels only.
    std::vector<int> ShownBrightness()
    {
        std::vector<int> values;
        for (const auto& host : stack().GetHosts())
            values.push_back(static_cast<const CBrightnessContrastParams*>(host->GetPlugin()->GetParams())->m_brightness);
        return values;
    }
};

TEST_F(MaskChooser, TheMenuListsTheGroupsAndPickingOneShowsOnlyItsPanels)
{
    ASSERT_NE(dialog->GetMaskChooser(), nullptr);
    // The chooser reads "Global" before a choice too, although the stack then shows the panels of
    // the other groups as well.
    EXPECT_EQ(chooser().GetChooserText(), "Global");
    EXPECT_EQ(ShownBrightness(), (std::vector<int>{10, 40, 0})) << "no group chosen: every panel";
    // The entries are collected before the choice takes effect, so the star is still on the group
    // that was current: choosing "Left" lists "Global *", and choosing "Global" next lists "Left
    // *".
    EXPECT_EQ(Choose("Left"), (std::vector<std::string>{"Global *", "Left", "Spare", "New...", "Manage..."}));
    EXPECT_EQ(session.GetCurrentGroup(), 1);
    EXPECT_EQ(chooser().GetChooserText(), "Left");
    EXPECT_EQ(ShownBrightness(), (std::vector<int>{40}));
    EXPECT_EQ(Choose("Global"), (std::vector<std::string>{"Global", "Left *", "Spare", "New...", "Manage..."}));
    EXPECT_EQ(ShownBrightness(), (std::vector<int>{10}));
    // The strip draws its label and the chooser's face.
    const QImage strip = chooser().grab().toImage();
    const QImage face = chooser().GetButton(MaskComboDialog::IDC_CHOOSER).grab().toImage();
    int inked = 0;
    // Counts the dark pixels along the middle line of the button's face; a face without text would
    // give hardly any.
    for (int x = 0; x < face.width(); ++x) inked += qGray(face.pixel(x, face.height() / 2)) < 100;
    EXPECT_GT(inked, 3) << "the group's name";
    EXPECT_NE(strip.pixel(2, strip.height() / 2), strip.pixel(strip.width() / 2, 1));
}

TEST_F(MaskChooser, AnAreaDeletedInTheManagerLeavesTheRenderAndComesBackWithUndo)
{
    // The left area ends at x = 30, so 10 lies inside it and 50 outside. The first pixel gets both
    // the brightening of 10 and that of 40, the second only the 10.
    const int left = Rendered(10), right = Rendered(50);
    ASSERT_GT(left, right) << "the left area is brightened more";
    ASSERT_GT(right, 0x50);
    Choose("Left");
    // Set only now, because the next choice opens the manager. Row 1 is "Left", the group being
    // shown.
    CDialog::SetRunHook([](CDialog& shown) {
        auto* manager = dynamic_cast<ManageAreasDlg*>(&shown);
        ASSERT_NE(manager, nullptr);
        AreaList(shown).SetCurSel(1);
        Press(shown, ManageAreasDlg::IDC_DELETE);
        Press(shown, IDOK);
    });
    Choose("Manage...");
    CDialog::SetRunHook({});
    EXPECT_EQ(profile().GetGroupNames(), (std::vector<std::string>{"Global", "Spare"}));
    // Without a chosen group the stack shows every remaining panel again, hence both 10 and 0
    // below.
    EXPECT_EQ(session.GetCurrentGroup(), -1) << "the group shown was deleted";
    EXPECT_EQ(ShownBrightness(), (std::vector<int>{10, 0}));
    Render();
    // With the area gone, the left pixel gets only the whole picture's brightening and so equals
    // the right one, which has not changed.
    EXPECT_EQ(Rendered(10), right);
    EXPECT_EQ(Rendered(50), right);
    // The session dialog's undo, which puts the stack's hosts back with the profile.
    dialog->SendMessage(WM_COMMAND, ID_CRVN_UNDO, 0);
    // Undo puts the profile back; the pixels are compared only after a new render.
    Render();
    EXPECT_EQ(profile().GetGroupNames(), (std::vector<std::string>{"Global", "Left", "Spare"}));
    EXPECT_EQ(session.GetCurrentGroup(), 1) << "the group shown before comes back with it";
    EXPECT_EQ(Rendered(10), left);
    EXPECT_EQ(Rendered(50), right);
}

TEST_F(MaskChooser, AStackKeptAsAFavouriteKeepsTheGroupShownWithoutItsMaskElseTheWholeStack)
{
    // "Spare" switched off: kept only where the settings keep switched-off panels.
    profile().GetPlugin(2)->SetEnabled(false, true);
    struct Case {
        const char* what;
        const char* group; // null: none chosen, every panel shown
        bool withDisabled;
        std::vector<int> kept;
        bool masked;
        int groups;
    };
    // One level for each case, in the order of the cases: index 0 is the whole stack, index 2 the
    // left area alone.
    std::vector<int> rightHalf; // the kept pictures' levels
    // No group is chosen at first; a group once chosen stays.
    const Case cases[] = {
        {"the whole stack", nullptr, false, {10, 40}, true, 3},
        {"the whole stack with its switched-off panel", nullptr, true, {10, 40, 0}, true, 3},
        {"the left area", "Left", false, {40}, false, 1},
        {"the whole picture's group", "Global", false, {10}, false, 1},
    };
    // The order of the cases matters: the two without a group come first, since nothing here takes
    // a choice back.
    for (const Case& c : cases) {
        session.GetUISettings().m_bSaveDisabled = c.withDisabled;
        if (c.group) Choose(c.group);
        // Answers the dialog that asks for the name. Each case uses its own description as the
        // name, so the lookup below finds the profile this case kept.
        CDialog::SetRunHook([&](CDialog& shown) {
            ASSERT_NE(dynamic_cast<NewProfileDialog*>(&shown), nullptr);
            dynamic_cast<QLineEdit*>(shown.GetDlgItem(NewProfileDialog::IDC_NAME)->GetWidget())->setText(c.what);
            Press(shown, IDOK);
        });
        // Sends the command that a click on the save button would give, with the id in the low
        // word and the notification in the high one. The name dialog runs within this call, so the
        // favourite is there when it returns.
        chooser().SendMessage(WM_COMMAND, MAKEWPARAM(MaskComboDialog::IDC_SAVE, BN_CLICKED), 0);
        CDialog::SetRunHook({});
        const ProfileFamily* family = session.GetUserClan()->FindFamily(LoadResourceString(IDS_NEW_CATEGORY));
        const Profile* kept = family ? family->FindProfile(c.what) : nullptr;
        ASSERT_NE(kept, nullptr) << c.what;
        std::vector<int> brightness;
        bool masked = false;
        for (int i = 0; i < kept->GetPluginCount(); ++i) {
            brightness.push_back(static_cast<const CBrightnessContrastParams*>(kept->GetPlugin(i)->GetParams())->m_brightness);
            // One masked panel is enough. The whole stack keeps the mask of "Left", while a group
            // kept alone loses it.
            masked = masked || kept->GetPlugin(i)->GetMask();
        }
        EXPECT_EQ(brightness, c.kept) << c.what;
        EXPECT_EQ(masked, c.masked) << c.what;
        EXPECT_EQ(kept->GetNumGroups(), c.groups) << c.what;
        // Its picture: the image filtered by what it keeps, read on the right half.
        ASSERT_TRUE(kept->GetBitmap()) << c.what;
        // This is the picture kept with the favourite; the name hides the fixture's own picture
        // inside the loop.
        const LockedBitmap& picture = *kept->GetBitmap();
        // Read halfway down and three quarters across, which for 60 x 40 is (45, 20), well outside
        // the left half. The place is worked out from the picture's own size, and each pixel takes
        // four bytes.
        rightHalf.push_back(picture.GetRow(picture.Height() / 2)[4 * (picture.Width() * 3 / 4)]);
    }
    EXPECT_GT(rightHalf[0], 0x50) << "the whole stack brightens the right half a little";
    // The whole stack gives this half only the 10 of "Global". "Left" without its mask gives it
    // 40, so the level must be clearly higher, not merely different.
    EXPECT_GT(rightHalf[2], rightHalf[0] + 10) << "the left area kept without its mask brightens it all";
    EXPECT_EQ(profile().GetPluginCount(), 3) << "the stack itself stays as it was";
}

TEST_F(MaskChooser, WhileTheStackRefusesTheModalStateOrWithoutGroupsNoMenuShows)
{
    // An empty profile with no group names leaves the chooser nothing to list.
    stack().GetStack().OnSetProfile(Profile(), false, true);
    profile().SetGroupNames({});
    bool shown = false;
    // The hook only records that a menu was asked for, so the flag stays false if the press ends
    // before that point.
    MaskComboDialog::GroupMenu() = [&](QMenu&, const QPoint&) {
        shown = true;
        return 0;
    };
    QTest::mouseClick(&chooser().GetButton(MaskComboDialog::IDC_CHOOSER), Qt::LeftButton);
    EXPECT_FALSE(shown);
    // Entering the modal state must succeed here; had the press above left the stack in it, this
    // call would be refused.
    EXPECT_TRUE(stack().SetModal(true, false)) << "the stack left the modal state again";
    // Takes back the state entered just above, so the stack is not modal when the fixture is torn
    // down.
    stack().SetModal(false, true);
}

// A picture of 16 bits a channel: mid grey, opaque.
struct MaskChooserOnDeepPicture : MaskChooser {
    // A constructor runs before SetUp, so the session is given this picture in place of the base
    // fixture's.
    MaskChooserOnDeepPicture()
    {
        picture = new LockedLTB;
        // 64 bits a pixel make four channels of 16.
        picture->CreateBitmap(60, 40, 64, Kernel::ColourOrder::BGR, 0, true, 0);
        for (int y = 0; y < 40; ++y) {
            // The row is handed out as bytes and is read here as 16-bit values, four to a pixel:
            // three colours at 0x8000 and then full opacity, 0xFFFF.
            auto* row = reinterpret_cast<std::uint16_t*>(picture->GetRow(y));
            for (int x = 0; x < 60; ++x) row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 0x8000, row[4 * x + 3] = 0xFFFF;
        }
    }
};

TEST_F(MaskChooserOnDeepPicture, ANewMaskIsPaintedAndKeptAsOnAnyPicture)
{
    // The entry puts the session into its mask mode, which lasts until the tool's accept button is
    // clicked below.
    Choose("New...");
    QApplication::processEvents();
    ASSERT_EQ(session.GetMode(), Corvane::ModeMask);
    CCorvaneScrollView& view = *dialog->GetView();
    view.grab();
    // The stroke is chosen in picture pixels, from (10, 20) to (30, 20), and turned into view
    // positions, because mouse events are given in the view's own coordinates.
    const CPoint from = view.GetPointFromPixel(CPoint(10, 20)), to = view.GetPointFromPixel(CPoint(30, 20));
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(from.x, from.y));
    QTest::mouseMove(&view, QPoint(to.x, to.y));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(to.x, to.y));
    QApplication::processEvents();
    // The active tool is asked for only now, after the stroke, and its accept button ends the mode
    // and keeps the mask.
    dialog->GetToolColumn()->GetActive()->AcceptButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(session.GetMode(), Corvane::ModeNone);
    EXPECT_TRUE(dialog->GetDlgItem(IDOK)->GetWidget()->isEnabled()) << "the session can end";
    ASSERT_NE(dialog->GetMaskChooser(), nullptr) << "the chooser is back in the column";
    // Three groups came with the profile set in SetUp, and the painted mask adds the fourth.
    EXPECT_EQ(profile().GetGroupNames().size(), 4u) << "the new mask's group";
}
