// The filter stack's header bar and trial zone bar offscreen, against a fake stack window.
#include "src/corvane/workspace/StackHeaders.h"
#include "src/corvane/workspace/tests/BuiltDialog.h"

#include "platform/ui/dialog/SysColors.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/Theme.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace OndixCorvane;

namespace {

// Records what the bars ask of the stack window; the window itself records posted commands.
struct FakeBarOwner : QWidget, CWnd, StackHeaderOwner {
    FakeBarOwner() : CWnd(this) {}
    bool locked = false;
    bool empty = false;
    int refusals = 0; // SetModal(true) refused this many times first
    std::vector<std::string> calls;
    std::vector<WPARAM> commands;

    bool IsProfileLocked() const override { return locked; }
    void OnLockProfile(bool on) override { calls.push_back(on ? "lock" : "unlock"); }
    void OnSave() override { calls.push_back("save"); }
    // Each refusal uses up one of the refusals and is recorded, so a test can count the attempts.
    // Requests to leave the modal state always succeed.
    bool SetModal(bool modal, bool) override
    {
        if (modal && refusals > 0) {
            --refusals;
            calls.push_back("refused");
            return false;
        }
        calls.push_back(modal ? "modal" : "free");
        return true;
    }
    void OnQuickAddProfile(const Profile& profile) override { calls.push_back("add " + profile.GetName()); }
    void SaveDefaultProfile() override { calls.push_back("default"); }
    bool IsShownProfileEmpty() const override { return empty; }
    // The owner is its own command target, so commands posted by a bar end up in WindowProc below.
    CWnd* GetCommandTarget() override { return this; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) commands.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct StackBars {
    // The theme manager is declared first, so it exists before the session and the window and
    // outlives both.
    ThemeManager themes;
    Corvane session{nullptr};
    FakeBarOwner owner;
    StackBars()
    {
        // The dialog templates are installed before a test can create either bar.
        CPluginHeader::InstallTemplate();
        CTempPlugins::InstallTemplate();
        owner.resize(300, 200);
    }
    // Makes a header the caller owns. It is connected to this struct's session and owner, so it
    // must be destroyed before them; the tests declare it after bars. Settings that a test wants
    // the header to follow are set before this call.
    std::unique_ptr<CPluginHeader> Header(CPoint origin = CPoint(0, 0))
    {
        auto header = std::make_unique<CPluginHeader>();
        header->SetCvn(&session);
        header->Create(&owner, origin);
        header->SetControlDialog(&owner);
        return header;
    }
};

QColor BarPixel(const QImage& picture, int x, int y) { return picture.pixelColor(x, y); }

} // namespace

TEST(StackHeaders, TheHeaderHasNoHeightWhilePanelsAreGroupedUnderMasksAndShowsOnlyTheButtonsTheSettingsAsk)
{
    StackBars bars;
    bars.session.GetUISettings().m_bMaskGroups = true;
    // The header is a temporary that is gone after this statement; the second half builds a new
    // one under the changed settings.
    EXPECT_EQ(bars.Header()->GetSize().cy, 0);

    bars.session.GetUISettings().m_bMaskGroups = false;
    UISettings& settings = bars.session.GetUISettings();
    settings.m_bQuickAddButton = false;
    settings.m_bLockButton = true;
    settings.m_bFavouriteButton = false;
    const auto header = bars.Header();
    EXPECT_GT(header->GetSize().cy, 0);
    // The owner is never shown in this test, so isVisible() would be false for every button.
    // isHidden() tells whether the button itself was hidden.
    EXPECT_TRUE(header->GetButton(CPluginHeader::IDC_QUICK_ADD).isHidden());
    EXPECT_FALSE(header->GetButton(CPluginHeader::IDC_LOCK).isHidden());
    EXPECT_TRUE(header->GetButton(CPluginHeader::IDC_SAVE).isHidden());
}

TEST(StackHeaders, LockTwiceUnlocksAgainAndSaveIsOffForAnEmptyProfile)
{
    StackBars bars;
    bars.owner.show();
    const auto header = bars.Header();
    FlexiDlgButton& lock = header->GetButton(CPluginHeader::IDC_LOCK);
    QTest::mouseClick(&lock, Qt::LeftButton);
    EXPECT_TRUE(lock.IsPressed());
    // The fake's locked flag stays false throughout, so the second click can only unlock because
    // the bar keeps its own state.
    QTest::mouseClick(&lock, Qt::LeftButton);
    EXPECT_FALSE(lock.IsPressed());
    EXPECT_FALSE(header->IsLocked());
    EXPECT_EQ(bars.owner.calls, (std::vector<std::string>{"lock", "unlock"}));

    bars.owner.empty = true;
    // A change in the owner does not reach the button by itself here; the header is told to look
    // again after each change.
    header->UpdateSaveButton();
    EXPECT_FALSE(header->GetButton(CPluginHeader::IDC_SAVE).isEnabled());
    bars.owner.empty = false;
    header->UpdateSaveButton();
    EXPECT_TRUE(header->GetButton(CPluginHeader::IDC_SAVE).isEnabled());
}

TEST(StackHeaders, QuickAddOffersTheQuickAddClanAndSavingTheDefaultAndWaitsWhileTheStackIsBusy)
{
    StackBars bars;
    const ProfileClan* clan = bars.session.GetQuickAddClan();
    // The clan, its first family and that family's first profile are used below without further
    // checks, so the test stops here if one is absent.
    ASSERT_NE(clan, nullptr);
    ASSERT_FALSE(clan->GetFamilies().empty());
    const ProfileFamily& family = *clan->GetFamilies().front();
    ASSERT_FALSE(family.GetProfiles().empty());
    const std::string first = family.GetProfiles().front()->GetName();
    const auto header = bars.Header();
    // The menu runner is a static hook shared by all headers, so it is kept and put back at the
    // end for the tests that follow.
    const CPluginHeader::MenuRunner original = CPluginHeader::QuickAddMenu();

    // One choice in the menu: pick returns the action to choose, or null for none, and outcome is
    // the call the owner should then see, empty if there should be none.
    struct Case {
        const char* what;
        std::function<QAction*(QMenu&)> pick;
        std::string outcome;
    };
    const Case cases[] = {
        {"the first family's first profile",
         [](QMenu& menu) { return menu.actions().front()->menu()->actions().front(); }, "add " + first},
        {"the last entry", [](QMenu& menu) { return menu.actions().back(); }, "default"},
        {"nothing", [](QMenu&) { return nullptr; }, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> submenus;
        // Stands in for running the menu, which would wait for a user. It returns the number
        // stored in the chosen action, or 0 for no choice. It holds references to locals of this
        // loop pass, which works because the click below runs it before returning.
        CPluginHeader::QuickAddMenu() = [&](QMenu& menu, const QPoint&) {
            for (const QAction* action : menu.actions())
                if (action->menu()) submenus.push_back(action->text().toStdString());
            EXPECT_EQ(menu.actions().back()->text().toStdString(), "Save as default profile");
            const QAction* chosen = c.pick(menu);
            return chosen ? chosen->data().toInt() : 0;
        };
        bars.owner.calls.clear();
        header->GetButton(CPluginHeader::IDC_QUICK_ADD).click();
        // Each family of the clan gets one submenu; the entry for saving the default has none and
        // is not counted.
        EXPECT_EQ(submenus.size(), clan->GetFamilies().size()) << c.what;
        // The stack is made modal while the menu is open and freed before the choice is carried
        // out, so "add" or "default" comes after "free". With no choice the list ends at "free".
        std::vector<std::string> expected{"modal", "free"};
        if (!c.outcome.empty()) expected.push_back(c.outcome);
        EXPECT_EQ(bars.owner.calls, expected) << c.what;
    }

    // Refused twice while rendering: the menu comes once the stack lets it.
    int shown = 0;
    // Counts the call and returns 0, so nothing is chosen and no call follows "free".
    CPluginHeader::QuickAddMenu() = [&](QMenu&, const QPoint&) { return ++shown, 0; };
    bars.owner.calls.clear();
    bars.owner.refusals = 2;
    header->GetButton(CPluginHeader::IDC_QUICK_ADD).click();
    // The first attempt is made inside click() and refused, so no menu has appeared yet. The later
    // attempts need the event loop, which qWaitFor keeps running.
    EXPECT_EQ(shown, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 2000));
    // Two refusals and one success make three attempts. "free" appears once, because a refused
    // attempt has nothing to release.
    EXPECT_EQ(bars.owner.calls, (std::vector<std::string>{"refused", "refused", "modal", "free"}));
    CPluginHeader::QuickAddMenu() = original;
}

TEST(StackHeaders, QuickAddGreysTheProfilesTheCurrentImageCannotTake)
{
    StackBars bars;
    const Kernel::CPtr<LockedBitmap> picture = ::Picture(40, 30);
    // The menu compares profiles with the current image, so the session gets a picture before the
    // header is built.
    bars.session.AddImage(picture, nullptr);
    bars.session.PostInit(false);
    // The new family joins the clan the menu is built from, under a name the runner below can
    // search for.
    ProfileFamily& family = bars.session.GetQuickAddClan()->AddFamily(std::make_unique<ProfileFamily>("Inks"));
    for (const int colourSpace : {2, 0}) { // CMYK only, then any
        auto profile = std::make_unique<Profile>(colourSpace ? "Inks only" : "Any");
        auto panel = std::make_unique<CvnPlugin>(3008, std::make_unique<CGaussianBlurParams>());
        panel->SetColourSpace(colourSpace);
        profile->AddPlugin(std::move(panel));
        family.AddProfile(std::move(profile));
    }
    const auto header = bars.Header();
    const CPluginHeader::MenuRunner original = CPluginHeader::QuickAddMenu();
    std::map<std::string, bool> enabled;
    // The enabled states are copied while the menu still exists, and 0 is returned so that no
    // profile is added.
    CPluginHeader::QuickAddMenu() = [&](QMenu& menu, const QPoint&) {
        for (const QAction* submenu : menu.actions())
            if (submenu->menu() && submenu->text() == "Inks")
                for (const QAction* entry : submenu->menu()->actions()) enabled[entry->text().toStdString()] = entry->isEnabled();
        return 0;
    };
    header->GetButton(CPluginHeader::IDC_QUICK_ADD).click();
    CPluginHeader::QuickAddMenu() = original;
    // Comparing whole maps also catches a missing or extra entry. The map sorts by name, so the
    // order in which the profiles were added does not matter.
    EXPECT_EQ(enabled, (std::map<std::string, bool>{{"Any", true}, {"Inks only", false}}));
}

TEST(StackHeaders, AHeaderAtTheTopRoundsItsUpperCornersAndOneBelowIsFramedSquare)
{
    StackBars bars;
    const COLORREF frame = CurrentThemeColour(kThemeFrameLine);
    const COLORREF ground = CurrentThemeColour(kThemeBackground);
    // If the two colours were equal, the corner checks below could not tell a rounded corner from
    // a square one.
    ASSERT_NE(frame, ground);
    // The origin decides the shape: a header created at y = 0 is rounded at the top, one at y = 30
    // is not.
    const auto top = bars.Header(CPoint(0, 0));
    // Only the width is chosen here; the height stays the one the header gave itself.
    top->Resite(CRect(0, 0, 200, top->GetSize().cy));
    const QImage rounded = top->Render();
    EXPECT_EQ(BarPixel(rounded, 0, 0), QColorFromRef(ground)) << "outside the rounded corner";
    EXPECT_EQ(BarPixel(rounded, 100, 0), QColorFromRef(frame)) << "the top edge";
    EXPECT_EQ(BarPixel(rounded, 100, rounded.height() - 1), QColorFromRef(frame)) << "the bottom line";

    const auto lower = bars.Header(CPoint(0, 30));
    lower->Resite(CRect(0, 30, 200, 30 + lower->GetSize().cy));
    const QImage square = lower->Render();
    EXPECT_EQ(BarPixel(square, 0, 0), QColorFromRef(frame)) << "a square corner";
    // Column 199 is the last of 200, so this is the lower right corner, opposite the one checked
    // above.
    EXPECT_EQ(BarPixel(square, 199, square.height() - 1), QColorFromRef(frame));
}

TEST(StackHeaders, CommitPostsItsCommandToTheStackWindowAndTheBarIsTitledTrialZone)
{
    StackBars bars;
    bars.owner.show();
    // Declared after bars, so it is destroyed before the window it is created in.
    CTempPlugins trial;
    trial.SetControlDialog(&bars.owner);
    ASSERT_TRUE(trial.Create(&bars.owner, CPoint(0, 40)));
    trial.Resite(CRect(0, 40, 220, 40 + trial.GetSize().cy));
    ASSERT_NE(trial.GetCommitButton(), nullptr);
    EXPECT_EQ(trial.GetCommitButton()->text().toStdString(), "Commit");
    // On a bar 220 wide, the button's right edge must lie beyond x = 210.
    EXPECT_GT(trial.GetCommitButton()->geometry().right(), 220 - 10) << "the button keeps to the right";
    QTest::mouseClick(trial.GetCommitButton(), Qt::LeftButton);
    // Checked before the event loop runs again: a sent command would already be in the list, a
    // posted one is still waiting.
    EXPECT_TRUE(bars.owner.commands.empty()) << "posted, not sent";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bars.owner.commands.empty(); }, 2000));
    // The low word of a WM_COMMAND's wParam is the control's id; the high word carries the
    // notification code.
    EXPECT_EQ(LOWORD(DWORD(bars.owner.commands.front())), CTempPlugins::IDC_COMMIT);

    const QImage picture = trial.Render();
    EXPECT_EQ(BarPixel(picture, 0, 0), QColorFromRef(CurrentThemeColour(kThemeFrameLine)));
    // The ground changes only downwards: a row that varies carries the title.
    bool title = false;
    // Each pixel is compared with the one at x = 2 in its own row, so a ground that changes from
    // row to row does not count as text. The outer two rows are left out to avoid the frame, and
    // both loops end at the first difference.
    for (int y = 2; y < picture.height() - 2 && !title; ++y)
        for (int x = 4; x < 60 && !title; ++x) title = BarPixel(picture, x, y) != BarPixel(picture, 2, y);
    EXPECT_TRUE(title) << "the title is drawn";
}

TEST(StackHeaders, TheStackTopsItsPanelsWithTheHeaderAndItsTrialPanelsWithACommitBarThatKeepsThem)
{
    // Panels and templates are registered before the dialog, which needs them to build its stack
    // and the hosts in it.
    RegisterCorvanePanels();
    CCorvaneDlg::InstallTemplates();
    Corvane session(nullptr);
    UISettings& settings = session.GetUISettings();
    settings.m_bGalleryLayout = true;
    settings.m_bPalettes = false;
    // With this set, a panel added to the stack starts on trial, which is what brings up the
    // commit bar.
    settings.m_bAddTemporary = true;
    settings.SetPalette(kGalleryEffectsClan);
    session.AddImage(::Picture(60, 40, 0xFF2080C0), nullptr);
    session.PostInit(false);
    // The dialog works on the session, which is declared earlier and so outlives it.
    CCorvaneDlg dialog(session, IDD_CORVANE_GALLERY_DIALOG, nullptr);
    BuildShown(dialog);
    CvnControlDialog& stack = *dialog.GetControlDialog();
    ASSERT_NE(stack.GetHeader(), nullptr);
    EXPECT_GT(stack.GetHeader()->height(), 0);
    EXPECT_EQ(stack.GetTrialPanel(), nullptr) << "nothing on trial yet";

    Profile gaussian;
    gaussian.AddPlugin(std::make_unique<CvnPlugin>(0, std::make_unique<CGaussianBlurParams>()));
    stack.AddProfile(gaussian, false);
    // The checks that follow take the first host, so the test stops if there is none.
    ASSERT_EQ(stack.GetHosts().size(), 1u);
    ASSERT_TRUE(stack.GetHosts().front()->IsTemporary());
    CTempPlugins* trial = stack.GetTrialPanel();
    ASSERT_NE(trial, nullptr);
    const QRect host = stack.GetHosts().front()->geometry();
    // QRect::bottom() is the last row inside, top + height - 1, so a panel directly below has a
    // top one greater.
    EXPECT_GE(host.top(), stack.GetHeader()->geometry().bottom()) << "panels under the header";
    EXPECT_GE(host.top(), trial->geometry().bottom()) << "trial panels under their bar";

    QTest::mouseClick(trial->GetCommitButton(), Qt::LeftButton);
    // The command is posted, so the bar goes away only once the event loop has run. The stack is
    // asked afresh each time, and the earlier trial pointer is not used again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.GetTrialPanel() == nullptr; }, 2000));
    const Profile& profile = session.GetCurrentResource()->GetProfile();
    // Committing keeps the panel in the profile and only clears its temporary mark; discarding it
    // would leave a count of 0.
    ASSERT_EQ(profile.GetPluginCount(), 1);
    EXPECT_FALSE(profile.GetPlugin(0)->IsTemporary());
    // The stack is stopped while the dialog and the session both still exist.
    stack.Stop();
}
