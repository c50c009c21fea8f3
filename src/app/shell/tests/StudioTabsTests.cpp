// The studio tabs in the main frame: the built-in arrangement and the dock state, workspace
// profiles, the Tab key's hiding and restore, the tab toggles and workspace commands, and
// a tab header's menu.
#include "FrameFixture.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/ProgramRegistration.h"
#include "src/app/shell/DockTabManager.h"
#include "src/app/shell/StudioTabCommands.h"
#include "src/app/shell/StudioTabPage.h"
#include "src/panels/adjustments/FiltersTabDlg.h"
#include "src/app/shell/WindowCommandIds.h"
#include "src/dialogs/preferences/StudioPreferencesModel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/childframe/ChildFrame.h"

#include <QCoreApplication>
#include <QLayout>
#include <QImage>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <fstream>

using OUI::Dock::kFieldBottom;
using OUI::Dock::kFieldLeft;
using OUI::Dock::kFieldRight;

namespace {

// Starts each test with empty folders of its own for the user's data and the machine's values, and
// gives short forms for reading the dock state. Dock() goes through the frame, so a test calls
// Load() before using it, and again after deleting the frame.
struct StudioTabs : FrameTest {
    QTemporaryDir data;
    QTemporaryDir machine;

    void SetUp() override
    {
        // Set before the base class starts, so machine values read from there on come from the
        // test's folder and not from the one beside the executable.
        OCRegistry::SetMachineFolder(machine.path().toStdString());
        FrameTest::SetUp();
        // The variable must be in place before InitInstance() below, so that the user's files are
        // looked for under this test's folder. The last argument, 1, replaces a value that is
        // already set.
        setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
        OCAppUserFile::InitInstance("/nonexistent", "Ondix", "Lumivex", "16", false);
    }
    void TearDown() override
    {
        // The base class ends first, while the test's folders and the user file instance still
        // exist. The machine folder is static state, so it is then pointed back at the
        // executable's folder; otherwise later tests would look in a temporary folder that is
        // gone.
        FrameTest::TearDown();
        OCRegistry::SetMachineFolder(QCoreApplication::applicationDirPath().toStdString());
        OCAppUserFile::ExitInstance();
    }

    DockTabManager& Dock() { return frame->GetStudioTabs()->GetDockTabManager(); }
    // The ids of the panes that share a shed with this one, in the shed's order. The id of any
    // member will do: 108 and 292 give the same list in the built-in arrangement.
    std::vector<int> Shed(int paneId)
    {
        std::vector<int> ids;
        for (OUI::Dock::Pane* pane : Dock().GetShed(Dock().GetPaneById(paneId))) ids.push_back(pane->GetId());
        return ids;
    }
    // The id of the tab in front in the pane's shed, which need not be the pane asked about: after
    // a first start Active(108) is 292.
    int Active(int paneId) { return Dock().GetActivePane(Dock().GetPaneById(paneId))->GetId(); }
    int Field(int paneId) { return Dock().GetPaneField(Dock().GetPaneById(paneId)); }
    // Ids come in the farm's index order, not in screen order, so two results can be compared with
    // == even after panes have moved.
    std::vector<int> Visible()
    {
        std::vector<int> ids;
        for (int index = 0; index < DockTabManager::kPaneCount; ++index)
            if (Dock().IsPaneVisibleByIndex(index)) ids.push_back(Dock().GetPaneByIndex(index)->GetId());
        return ids;
    }
    // Installation values: the profiles folder and the default profile's name.
    std::filesystem::path InstallProfiles(const std::string& defaultName)
    {
        std::filesystem::path folder = std::filesystem::path(machine.path().toStdString()) / "Workspaces";
        std::filesystem::create_directories(folder);
        // The values are written under the machine root set in SetUp(), so they live and go with
        // the test's temporary folder.
        OCRegistry values(OCRegistry::FileFor(OCRegistryRoot::LocalMachine, "Software\\Ondix\\Lumivex\\16.0"), false);
        values.Set("Directories", "WorkspaceProfilesDir", folder.string());
        values.Set("Settings", "DockDefault", defaultName);
        // The application reads the machine's values when it starts.
        OCAppRegistry::ExitInstance();
        // The restart makes the values just written take effect. Tests call this function before
        // Load(), so that the frame is built with them.
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        return folder;
    }
    // The folder comes back through the out parameter. If the call leaves it unset the result is
    // an empty path, so the tests assert that it is not empty before they write files there.
    std::filesystem::path UserProfiles()
    {
        std::filesystem::path folder;
        OCAppUserFile::Instance()->GetUserRegFolder("Directories", "WorkspaceProfilesDir", folder, false, true);
        return folder;
    }
    // Everything the tests compare of an arrangement.
    struct Arrangement {
        // A stands for the shed of pane 108 and C for the shed of pane 1317; side is the height of
        // the right field and bottom that of the bottom field.
        std::vector<int> visible, shedA, shedC;
        int activeA, activeC, side, bottom;
        // Equality covers these members and nothing more. Whether a pane floats, and what the left
        // field looks like, is not part of it, so a test that cares must check that separately.
        bool operator==(const Arrangement&) const = default;
        friend void PrintTo(const Arrangement& a, std::ostream* out)
        {
            *out << "visible " << ::testing::PrintToString(a.visible) << " shed A " << ::testing::PrintToString(a.shedA)
                 << " shed C " << ::testing::PrintToString(a.shedC) << " active " << a.activeA << "," << a.activeC
                 << " heights " << a.side << "," << a.bottom;
        }
    };
    Arrangement Now()
    {
        // The values fill the members in their declared order. Several neighbours have the same
        // type, so a member moved in the struct must be moved here too, or the values would swap
        // without a compile error.
        return {Visible(),   Shed(108), Shed(1317), Active(108), Active(1317), Dock().GetFieldHeight(kFieldRight),
                Dock().GetFieldHeight(kFieldBottom)};
    }
    // Runs the frame's update handling for one command with no menu or button behind it, so a test
    // can read the check mark and enabled state that an item would get.
    CCmdUI Update(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(frame, false);
        return state;
    }
};

} // namespace

// The temporary folders are new, so there is no dock state to take over and the expected ids below
// are the built-in layout itself. Other tests use the first of these lists to recognise a fallback
// to that layout.
TEST_F(StudioTabs, AFirstStartBuildsTheBuiltInArrangement)
{
    Load();
    EXPECT_EQ(Shed(292), (std::vector<int>{292, 106, 108, 2413, 236}));
    EXPECT_EQ(Active(108), 292);
    EXPECT_EQ(Shed(5019), (std::vector<int>{5019, 107, 212, 755, 1905}));
    EXPECT_EQ(Shed(102), (std::vector<int>{102, 1317, 1878, 5018}));
    for (int id : {292, 5019, 102}) EXPECT_EQ(Field(id), kFieldRight) << id;
    EXPECT_EQ(Field(41110), kFieldLeft);
    EXPECT_EQ(Shed(2414), (std::vector<int>{2414, 116}));
    EXPECT_EQ(Field(116), kFieldBottom);
    // The user cannot drag the bottom field's height; the side fields stay free.
    EXPECT_TRUE(Dock().IsFieldSizeLocked(kFieldBottom));
    EXPECT_FALSE(Dock().IsFieldSizeLocked(kFieldRight));
    EXPECT_FALSE(Dock().IsFieldSizeLocked(kFieldLeft));
    // Each pane's outermost widget names its pane for the context help.
    EXPECT_EQ(Dock().GetPaneById(5018)->property("lumvexPaneId").toInt(), 5018);
}

// Takes three different dock states through a restart: bottom field open, bottom field collapsed,
// and Documents tab hidden. Each round saves the state, deletes the frame and loads a new one.
TEST_F(StudioTabs, ALaterStartTakesTheDockStateWithAnimationHidden)
{
    Load();
    ASSERT_FALSE(Dock().IsFieldCollapsed(kFieldBottom));
    Dock().SaveDockState();
    delete frame.data();
    Load();
    // Panes 116 and 2414 share the bottom shed. Hiding only the first keeps the shed on screen
    // with the Documents tab in it.
    EXPECT_FALSE(Dock().IsPaneVisible(116));
    EXPECT_TRUE(Dock().IsPaneVisible(2414));
    EXPECT_FALSE(Dock().IsFieldCollapsed(kFieldBottom)) << "the Documents tab shows whole";
    // The field is already open, so there is no opening left to do when the Animation tab is
    // shown.
    EXPECT_TRUE(Dock().IsBottomFieldHandled());

    // Left collapsed, the field opens once with the Animation tab.
    Dock().ToggleField(kFieldBottom);
    Dock().SaveDockState();
    delete frame.data();
    Load();
    EXPECT_TRUE(Dock().IsFieldCollapsed(kFieldBottom));
    // Not handled means that the one opening is still due: the state was saved with the field
    // collapsed.
    EXPECT_FALSE(Dock().IsBottomFieldHandled());

    // Without the Documents tab the bottom field counts as handled.
    Dock().ShowPane(2414, false);
    Dock().SaveDockState();
    delete frame.data();
    Load();
    EXPECT_TRUE(Dock().IsBottomFieldHandled());
}

TEST_F(StudioTabs, AProfileBringsBackTheArrangementAndTellsTheAdjustmentsTab)
{
    RegisterProgramParts(); // the program's tabs, the Adjustments tab among them
    Load();
    // Three changes set the saved arrangement apart from the built-in one: a hidden pane, another
    // active tab and a bottom height of 140. Without them a load that merely reset the layout
    // would pass.
    Dock().ShowPane(1878, false);
    Dock().ActivatePane(Dock().GetPaneById(106));
    Dock().SetFieldHeightOf(kFieldBottom, 140, true);
    const Arrangement saved = Now();
    const std::filesystem::path profile = std::filesystem::path(data.path().toStdString()) / "mine.wtb";
    Dock().SaveProfile(&profile);

    Dock().ResetToDefaultLayout();
    Dock().ShowPane(108, false);
    // Guards the test itself: if the arrangement were still the saved one here, the comparison
    // after the load would prove nothing.
    ASSERT_NE(Now(), saved);
    // The Adjustments tab, told that a layout was loaded, goes back to its gallery.
    auto* adjustments = dynamic_cast<CFiltersTabDlg*>(Dock().GetDialog(kPaneAdjustments));
    // The cast finds the real dialog because the program's parts were registered before Load().
    ASSERT_NE(adjustments, nullptr);
    // Moves the tab off its gallery first, so that finding the gallery after the load shows that
    // the tab was told.
    adjustments->GetLayout().ShowPage(CFiltersTabLayout::kParameterPage);
    ASSERT_EQ(adjustments->GetLayout().GetCurrentPage(), CFiltersTabLayout::kParameterPage);

    ASSERT_TRUE(Dock().LoadProfileFile(profile));
    EXPECT_EQ(Now(), saved);
    EXPECT_EQ(adjustments->GetLayout().GetCurrentPage(), CFiltersTabLayout::kGalleryPage);
}

// The two load calls treat the same broken file differently. LoadProfile() returns false and
// leaves the arrangement alone, while LoadProfileFile() goes back to the built-in layout and
// returns true.
TEST_F(StudioTabs, ADamagedProfileFallsBackOrChangesNothingAndNoVisiblePaneSavesNothing)
{
    Load();
    const std::filesystem::path damaged = std::filesystem::path(data.path().toStdString()) / "damaged.wtb";
    std::ofstream(damaged) << "<DockFarm><Layout";
    // Hiding pane 102 makes the arrangement differ from the built-in one, so the two outcomes can
    // be told apart: the pane stays hidden after the first call and is back after the second.
    Dock().ShowPane(102, false);
    const Arrangement changed = Now();
    EXPECT_FALSE(Dock().LoadProfile(&damaged));
    EXPECT_EQ(Now(), changed);

    EXPECT_TRUE(Dock().LoadProfileFile(damaged));
    EXPECT_TRUE(Dock().IsPaneVisible(102));
    EXPECT_EQ(Shed(292), (std::vector<int>{292, 106, 108, 2413, 236}));

    // With no pane visible there is no arrangement worth keeping, so SaveProfile() writes no file
    // at all rather than one that would bring back an empty frame.
    for (int index = 0; index < DockTabManager::kPaneCount; ++index) Dock().SetPaneVisibleByIndex(index, false);
    const std::filesystem::path empty = std::filesystem::path(data.path().toStdString()) / "empty.wtb";
    Dock().SaveProfile(&empty);
    EXPECT_FALSE(std::filesystem::exists(empty));
}

// The first command writes the arrangement to LastProfile.wtb and hides the panes; the second
// brings it back. The test changes the active tab and floats a pane first, so that a return to the
// built-in layout would not pass.
TEST_F(StudioTabs, TabTwiceHidesEveryPaneAndBringsTheSameArrangementBack)
{
    Load();
    Dock().ShowPane(236, true);
    Dock().ActivatePane(Dock().GetPaneById(236));
    OUI::Dock::Pane* floating = Dock().GetPaneById(102); // Layers
    // A floating pane is a window outside the fields, so hiding the fields alone would leave it on
    // the screen.
    floating->setFloating(true);
    const Arrangement before = Now();
    Command(ID_TOGGLE_ALL_BARS);
    EXPECT_TRUE(std::filesystem::exists(Dock().GetDockStatePath().parent_path() / "LastProfile.wtb"));
    EXPECT_TRUE(Visible().empty()) << "no pane leaves its title behind, the floating one neither";
    EXPECT_TRUE(Dock().IsBottomFieldHandled());
    Command(ID_TOGGLE_ALL_BARS);
    EXPECT_EQ(Now(), before);
    // Arrangement does not record floating, so the comparison above would also hold for a pane
    // that came back docked. These two checks close that gap.
    EXPECT_TRUE(floating->isFloating());
    EXPECT_FALSE(floating->isHidden());
    // The bars come back with the tabs, where they were.
    EXPECT_TRUE(frame->GetCommandBars()->GetToolBar(kWorkspaceBarId)->IsVisible());
    EXPECT_FALSE(frame->GetStatusBar()->isHidden());
}

TEST_F(StudioTabs, AProfileLeavesTheToolbarsWhereTheyAre)
{
    Load();
    const std::filesystem::path profile = std::filesystem::path(data.path().toStdString()) / "mine.wtb";
    Dock().SaveProfile(&profile);
    auto* bar = qobject_cast<QToolBar*>(frame->GetCommandBars()->GetToolBar(kWorkspaceBarId)->GetWidget());
    ASSERT_NE(bar, nullptr);
    // The bar is moved after the profile was saved. If loading also restored toolbars, the bar
    // would jump back to its earlier place.
    frame->addToolBar(Qt::BottomToolBarArea, bar);
    // Qt lays out the window lazily. Activating the layout now settles the bar's position before
    // it is read, and the same is done after the load, so the two positions can be compared.
    frame->layout()->activate();
    const QPoint at = bar->pos();
    ASSERT_TRUE(Dock().LoadProfileFile(profile));
    frame->layout()->activate();
    EXPECT_EQ(frame->toolBarArea(bar), Qt::BottomToolBarArea);
    EXPECT_EQ(bar->pos(), at);
    EXPECT_FALSE(bar->isHidden());
}

TEST_F(StudioTabs, TabWithEveryPaneHiddenNeitherSavesNorLoads)
{
    Load();
    // An earlier Tab left a profile of another arrangement.
    Command(ID_TOGGLE_ALL_BARS);
    Command(ID_TOGGLE_ALL_BARS);
    const std::filesystem::path last = Dock().GetLastProfilePath();
    // The file's write time stands in for "was it saved": any save by the Tab command below would
    // move it.
    const auto written = std::filesystem::last_write_time(last);

    for (int index = 0; index < DockTabManager::kPaneCount; ++index) Dock().SetPaneVisibleByIndex(index, false);
    // With nothing visible the first press must not overwrite the good profile with an empty one.
    // The second press must not load that older profile either, so the panes stay hidden.
    Command(ID_TOGGLE_ALL_BARS);
    EXPECT_EQ(std::filesystem::last_write_time(last), written);
    Command(ID_TOGGLE_ALL_BARS);
    EXPECT_TRUE(Visible().empty());
}

TEST_F(StudioTabs, AnimationRestoresTheBottomFieldOnceAfterAReset)
{
    Load();
    Dock().ResetToDefaultLayout();
    ASSERT_TRUE(Dock().IsFieldCollapsed(kFieldBottom));
    Dock().ShowPane(116, true);
    // The first showing of the Animation tab after the reset opens the collapsed field to this
    // height.
    EXPECT_EQ(Dock().GetFieldHeight(kFieldBottom), 175);
    // Collapses the field again by hand. The opening has been used up, so hiding and showing the
    // tab leaves the field collapsed, although the pane itself counts as visible.
    Dock().ToggleField(kFieldBottom);
    Dock().ShowPane(116, false);
    Dock().ShowPane(116, true);
    EXPECT_TRUE(Dock().IsFieldCollapsed(kFieldBottom));
    EXPECT_TRUE(Dock().IsPaneVisible(116));

    // An unknown id reads as not visible, and showing it changes nothing.
    EXPECT_FALSE(Dock().IsPaneVisible(9999));
    const std::vector<int> visible = Visible();
    Dock().ShowPane(9999, true);
    EXPECT_EQ(Visible(), visible);
}

TEST_F(StudioTabs, EachTabCommandShowsOrHidesItsPaneAndChecksItsItem)
{
    Load();
    // Pairs of a menu command and the id of the pane it toggles, seventeen in all.
    const std::pair<UINT, int> commands[] = {
        {11957, 102},  {11959, 108}, {11960, 107},  {11961, 106},  {11992, 116},  {12031, 212},
        {12114, 755},  {12224, 236}, {12225, 1878}, {12271, 292},  {12391, 1317}, {12565, 1905},
        {12567, 2414}, {12569, 41110}, {12571, 2413}, {12574, 5019}, {12640, 5018}};
    for (const auto& [command, pane] : commands) {
        // The state is read afresh for each pane, as the panes need not all start out shown. The
        // command must flip it and the check mark must follow, whichever way it goes.
        const bool shown = Dock().IsPaneVisible(pane);
        EXPECT_EQ(Update(command).GetCheck(), shown ? 1 : 0) << command;
        frame->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(Dock().IsPaneVisible(pane), !shown) << command;
        EXPECT_EQ(Update(command).GetCheck(), shown ? 0 : 1) << command;
    }
    const std::vector<int> visible = Visible();
    // This command shares the group's naming but toggles no pane, so the visible list must stay
    // the same.
    frame->OnCmdMsg(ID_WINDOW_TOOLPALETTES_INFO, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(Visible(), visible);
}

TEST_F(StudioTabs, AnimationIsOfferedForAnAnimatedDocumentAndNavigatorRebindsEvenWhenHiding)
{
    Load();
    // Three steps lead to the enabled item: no document, then an active document that is not
    // animated, then the same document once it is. Only the last enables the command.
    EXPECT_FALSE(Update(ID_WINDOW_TOOLPALETTES_ANIMATION).IsEnabled());
    EXPECT_TRUE(Update(ID_WINDOW_TOOLPALETTES_LAYERMANAGER).IsEnabled());
    auto document = std::make_unique<CTavrinDoc>();
    auto* child = new CChildFrame(document.get());
    frame->GetMDIClient()->addSubWindow(child);
    child->show();
    frame->GetMDIClient()->setActiveSubWindow(child);
    EXPECT_FALSE(Update(ID_WINDOW_TOOLPALETTES_ANIMATION).IsEnabled());
    document->SetAnimated(true);
    EXPECT_TRUE(Update(ID_WINDOW_TOOLPALETTES_ANIMATION).IsEnabled());

    int rebinds = 0;
    frame->GetStudioTabs()->SetNavigatorBinder([&] { ++rebinds; });
    ASSERT_TRUE(Dock().IsPaneVisible(kPaneNavigator));
    // The Navigator is visible at this point, so the command hides it, and the binder is still
    // called once.
    Command(ID_WINDOW_TOOLPALETTES_NAVIGATOR);
    EXPECT_FALSE(Dock().IsPaneVisible(kPaneNavigator));
    EXPECT_EQ(rebinds, 1);
    // The child was built on a plain pointer to the document, which is destroyed when the test
    // body ends, before TearDown(). The child therefore has to go first.
    delete child;
}

TEST_F(StudioTabs, TheWorkspaceListFollowsTheProfilesFolderAndResetSelectsTheDefault)
{
    InstallProfiles("Basic.wtb");
    Load();
    CStudioTabCommands& tabs = *frame->GetStudioTabs();
    std::vector<std::string> titles;
    // An arbitrary start value that is neither of the results expected below, so a call that never
    // wrote the selection would show up.
    int selection = 5;
    tabs.FillWorkspaceProfiles(titles, selection);
    EXPECT_TRUE(titles.empty());

    const std::filesystem::path user = UserProfiles();
    ASSERT_FALSE(user.empty());
    const std::filesystem::path basic = user / "Basic.wtb";
    Dock().SaveProfile(&basic);
    tabs.FillWorkspaceProfiles(titles, selection);
    // The title is the file's name without its extension.
    EXPECT_EQ(titles, std::vector<std::string>{"Basic"});
    EXPECT_EQ(selection, -1);

    std::filesystem::copy_file(user / "Basic.wtb", user / "Other.wtb");
    tabs.FillWorkspaceProfiles(titles, selection);
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_EQ(selection, 0);

    // 7 is a marker. Two profiles have the indices 0 and 1, so choosing 2 is just past the end; it
    // must fail and leave the marker in place.
    frame->SetWorkspaceIndex(7);
    EXPECT_FALSE(tabs.ChooseWorkspaceProfile(2));
    EXPECT_EQ(frame->GetWorkspaceIndex(), 7);

    // Choosing in the Workspace combo loads the profile and keeps its index.
    tabs.RefreshWorkspaceCombo();
    auto* combo = dynamic_cast<CXTPControlComboBox*>(
        frame->GetCommandBars()->GetToolBar(kWorkspaceBarId)->GetControls()->FindControl(12018));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 0);
    // Setting the selection only moves the combo. The command with the combo's own id then carries
    // out the choice, which replaces the marker 7 by 1.
    combo->SetCurSel(1);
    Command(12018);
    EXPECT_EQ(frame->GetWorkspaceIndex(), 1);

    // The installation's default profile shares its title with the user's copy.
    std::filesystem::copy_file(user / "Basic.wtb", std::filesystem::path(machine.path().toStdString()) / "Workspaces" / "Basic.wtb");
    Command(ID_VIEW_RESETPALETTES);
    EXPECT_EQ(frame->GetWorkspaceIndex(), tabs.FindWorkspaceProfile("Basic"));
    // Both sides of the comparison above would be equal if neither found the profile, so -1 is
    // ruled out separately.
    EXPECT_NE(frame->GetWorkspaceIndex(), -1);
}

TEST_F(StudioTabs, AWindowListEntryActivatesItsWindow)
{
    Load();
    std::vector<std::unique_ptr<CTavrinDoc>> documents;
    std::vector<CChildFrame*> children;
    for (int i = 0; i < 2; ++i) {
        documents.push_back(std::make_unique<CTavrinDoc>());
        children.push_back(new CChildFrame(documents.back().get()));
        frame->GetMDIClient()->addSubWindow(children.back());
        children.back()->show();
    }
    frame->GetMDIClient()->setActiveSubWindow(children[1]);
    // Only 12710 gets a window. The other child is made active first, so that the switch to
    // children[0] can be seen, and 12711 shows that an id without an entry leaves the active
    // window alone.
    frame->MapWindowListItem(12710, children[0]);
    Command(12711); // no entry: nothing happens
    EXPECT_EQ(frame->GetMDIClient()->activeSubWindow(), children[1]);
    Command(12710);
    EXPECT_EQ(frame->GetMDIClient()->activeSubWindow(), children[0]);
    // As the children hold plain pointers to the documents, they are deleted before the vector
    // that owns the documents goes out of scope.
    for (CChildFrame* child : children) delete child;
}

TEST_F(StudioTabs, TheFrameAsksOnlyTheAdjustmentsTabToComeForwardAndChangesNothingElse)
{
    RegisterProgramParts(); // the program's tabs, the Adjustments tab among them
    Load();
    // Hidden beforehand, so that bringing the tab forward at once would change the visible list
    // and fail the last comparison.
    Dock().ShowPane(kPaneAdjustments, false);
    const Arrangement before = Now();
    // Gives null for a tab whose dialog is not a placeholder page; the loop below skips those.
    auto page = [this](int id) { return dynamic_cast<CStudioTabPage*>(Dock().GetDialog(id)); };
    auto* adjustments = dynamic_cast<CFiltersTabDlg*>(Dock().GetDialog(kPaneAdjustments));
    ASSERT_NE(adjustments, nullptr);
    ASSERT_FALSE(adjustments->GetLayout().GetReveal());

    // Only sets a flag in the tab's layout. The checks after it make sure that no placeholder page
    // got the flag and that the arrangement is untouched.
    frame->SetRevealAdjustmentsTab();
    EXPECT_TRUE(adjustments->GetLayout().GetReveal());
    for (int index = 0; index < DockTabManager::kPaneCount; ++index) {
        const int id = Dock().GetPaneByIndex(index)->GetId();
        // Tabs that have their own dialog (not a placeholder page) cannot be asked to come forward.
        if (CStudioTabPage* other = page(id); other && id != kPaneAdjustments) { EXPECT_FALSE(other->GetReveal()) << id; }
    }
    // The tab comes forward only when the adjustment layer becomes current, not now.
    EXPECT_EQ(Now(), before);
}

TEST_F(StudioTabs, ATabHeaderOffersCollapseOrExpandThenCloseAndHelp)
{
    Load();
    using Items = std::vector<OUI::Dock::PaneMenuItem>;
    // The header's first row and its last three; a tab dialog of the program lists its own
    // rows between them.
    const auto header = [this](int paneId) {
        const Items items = Dock().GetPaneMenu(Dock().GetPaneById(paneId));
        Items ends{items.front()};
        // Steps back three rows from the end, so the menu must have at least that many: a
        // separator, Close and Help.
        ends.insert(ends.end(), items.end() - 3, items.end());
        return ends;
    };
    // An empty row is a separator.
    const Items closeAndHelp{{}, {ID_PANE_CLOSE, "Close"}, {ID_PANE_HELP, "Help"}};
    Items expected{{ID_PANE_COLLAPSE, "Collapse"}};
    expected.insert(expected.end(), closeAndHelp.begin(), closeAndHelp.end());
    EXPECT_EQ(header(102), expected);
    const Items documents = Dock().GetPaneMenu(Dock().GetPaneById(2414));
    EXPECT_EQ(Items(documents.end() - 3, documents.end()), closeAndHelp);
    EXPECT_TRUE(std::none_of(documents.begin(), documents.end(), [](const auto& row) { return row.command == ID_PANE_COLLAPSE; }))
        << "the Documents tab does not collapse";
    // Drops what loading has logged, so the log below holds the help call alone.
    Log().clear();
    Dock().OnPaneMenuCommand(Dock().GetPaneById(2414), ID_PANE_HELP);
    EXPECT_EQ(Log(), std::vector<std::string>{"help 27 1"}) << "the Documents tab's topic, as context help";

    // A tab dialog with items of its own lists them between separators.
    struct OwnMenuPage : LXDockDialogBase {
        OwnMenuPage() : LXDockDialogBase(0) {}
        const std::vector<MenuItemDef>* GetPaneMenu() const override { return &m_menu; }
        const std::vector<MenuItemDef> m_menu{MenuItemDef::Popup(
            "Own", {MenuItemDef::Command(9001, "Sort"), MenuItemDef::Separator(), MenuItemDef::Command(9002, "Clear")})};
    };
    LXDockPane own(7000, -1, {250, 100}, {250, 100}, {1000, 1000}, "Own", 1);
    own.SetDialog(new OwnMenuPage);
    // The popup's own title does not appear, only its rows. Sort, separator and Clear stand
    // between two added separators, which makes eight rows with Collapse in front and Close and
    // Help behind.
    EXPECT_EQ(Dock().GetPaneMenu(&own), (Items{{ID_PANE_COLLAPSE, "Collapse"}, {}, {9001, "Sort"}, {}, {9002, "Clear"}, {},
                                               {ID_PANE_CLOSE, "Close"}, {ID_PANE_HELP, "Help"}}));

    Dock().OnPaneMenuCommand(Dock().GetPaneById(102), ID_PANE_COLLAPSE);
    // Collapse acts on the whole field that holds the tab, not just on the tab, and the header
    // then offers Expand in the same place.
    EXPECT_TRUE(Dock().IsFieldCollapsed(kFieldRight));
    expected.front() = {ID_PANE_EXPAND, "Expand"};
    EXPECT_EQ(header(102), expected);
    Dock().OnPaneMenuCommand(Dock().GetPaneById(102), ID_PANE_CLOSE);
    EXPECT_FALSE(Dock().IsPaneVisible(102));
}

TEST_F(StudioTabs, ThePaneAsksItsTabDialogForHelpTopicCollapseAndBestSize)
{
    // Overrides the questions a pane puts to its dialog. The number comes out as the help topic,
    // the flag decides whether the pane can collapse, and the size hook may alter the pane's best
    // size in place.
    struct SizedPage : LXDockDialogBase {
        SizedPage() : LXDockDialogBase(0) {}
        int GetPaneNumber() const override { return 161; }
        bool GetPaneFlag() const override { return false; }
        void AdjustBestSize(CSize& size) const override { size.cx = 300; }
    };
    LXDockPane pane(7001, -1, {250, 100}, {250, 100}, {1000, 1000}, "Sized", 1);
    // Without a dialog the pane answers with defaults: topic 0, may collapse, no rows of its own.
    EXPECT_EQ(pane.GetHelpTopic(), 0);
    EXPECT_TRUE(pane.CanCollapse());
    EXPECT_TRUE(pane.GetOwnMenu().empty());
    pane.SetBestSize({200, 120});
    pane.SetDialog(new SizedPage);
    EXPECT_EQ(pane.GetHelpTopic(), 161);
    EXPECT_FALSE(pane.CanCollapse());
    EXPECT_TRUE(pane.GetOwnMenu().empty());
    pane.QueryBestSize();
    // The dialog changes only the width, so 200 x 120 becomes 300 x 120.
    EXPECT_EQ(pane.GetBestSize(), CSize(300, 120));
}

TEST_F(StudioTabs, TheArrangementLeftAtExitComesBackAtTheNextStart)
{
    Load();
    Command(ID_WINDOW_TOOLPALETTES_LAYERMANAGER);
    EXPECT_FALSE(Dock().IsPaneVisible(102));
    EXPECT_EQ(Update(ID_WINDOW_TOOLPALETTES_LAYERMANAGER).GetCheck(), 0);
    // Tab twice before leaving makes sure that the state stored at exit is right for an
    // arrangement that itself came from a profile.
    Command(ID_TOGGLE_ALL_BARS);
    Command(ID_TOGGLE_ALL_BARS);
    const Arrangement left = Now();
    ASSERT_TRUE(frame->close());
    // The closed frame is deleted through a deferred delete event. No event loop runs here, so the
    // test sends it itself; the next line confirms that the old frame is gone before a new one is
    // loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frame.isNull());

    Load();
    EXPECT_FALSE(Dock().IsPaneVisible(102));
    // A start hides the Animation tab, which shows with an animated picture; the rest, the
    // Documents tab's field too, is as it was left.
    Arrangement expected = left;
    // Does nothing if the Animation tab was not visible at exit, so the expectation holds either
    // way.
    std::erase(expected.visible, kPaneAnimation);
    EXPECT_FALSE(Dock().IsFieldCollapsed(kFieldBottom));
    EXPECT_EQ(Now(), expected);
}

// Shown on a 1600 x 1000 desktop, the frame keeps its toolbar rows, its right column and the
// Layers tab's content through Tab twice and an exit and start; a floated tab keeps its
// content.
TEST_F(StudioTabs, TheLayoutSurvivesTabTwiceARestartAndFloating)
{
    // Leaves the window with settled geometry: exposed, docks laid out again, pending events
    // handled and the layout activated. Measuring earlier could read sizes that are still about to
    // change.
    const auto show = [this] {
        frame->resize(1600, 1000);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.data()));
        Dock().ReLayout();
        QCoreApplication::processEvents();
        frame->layout()->activate();
    };
    // The bar's top edge within its parent; two bars with different values are on different rows.
    const auto row = [this](UINT barId) { return frame->GetCommandBars()->GetToolBar(barId)->GetWidget()->geometry().top(); };
    const auto layersShown = [this] {
        QWidget* content = Dock().GetPaneById(102)->widget();
        // The height limit tells open content from a shed that has shrunk to little more than its
        // title.
        return content && content->isVisible() && content->height() > 100;
    };
    Load();
    show();
    const int mainRow = row(kStandardBarId), optionsRow = row(kContextBarId);
    ASSERT_GT(optionsRow, mainRow) << "the tool options have a row of their own";
    const int column = Dock().GetPaneById(102)->width();
    ASSERT_GE(column, 250);
    ASSERT_TRUE(layersShown());

    const auto heights = [this] {
        std::vector<int> shown;
        for (int id : {kPaneHistogram, kPaneAdjustments, 102}) {
            QWidget* content = Dock().GetPaneById(id)->widget();
            // Missing or hidden content counts as 0, so a tab that did not come back falls far
            // outside the tolerance of three pixels used below.
            shown.push_back(content && content->isVisible() ? content->height() : 0);
        }
        return shown;
    };
    const std::vector<int> before = heights();
    Command(ID_TOGGLE_ALL_BARS);
    Command(ID_TOGGLE_ALL_BARS);
    QCoreApplication::processEvents();
    frame->layout()->activate();
    // Histogram, Adjustments and Layers come back open at their heights (the window's own
    // sharing out of the column may move a pixel or two between neighbours; a collapsed shed
    // would keep only its title's height).
    const std::vector<int> after = heights();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i], before[i], 3) << i;
    EXPECT_EQ(row(kStandardBarId), mainRow);
    EXPECT_EQ(row(kContextBarId), optionsRow);
    EXPECT_EQ(Dock().GetPaneById(102)->width(), column);
    EXPECT_TRUE(layersShown());

    ASSERT_TRUE(frame->close());
    // Deletes the old frame now, so that the following Load() starts from what was stored at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Load();
    show();
    EXPECT_EQ(row(kStandardBarId), mainRow);
    EXPECT_EQ(row(kContextBarId), optionsRow);
    EXPECT_EQ(Dock().GetPaneById(102)->width(), column);
    EXPECT_TRUE(layersShown());

    // Floated, the tab shows what it showed in its field, even from a folded shed.
    OUI::Dock::Pane* layers = Dock().GetPaneById(102);
    // Hiding the content imitates a folded shed; floating the pane must show it again.
    layers->widget()->hide();
    layers->setFloating(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(layers->widget()->isVisible());
    EXPECT_GE(layers->width(), 250);
    EXPECT_GE(layers->height(), 500);
    const QImage drawn = layers->grab().toImage();
    const QRect content = layers->widget()->geometry();
    // A pixel just inside the bottom right corner is taken as the background colour, on the
    // expectation that nothing is drawn there.
    const QRgb background = drawn.pixel(content.bottomRight() - QPoint(2, 2));
    int drawnPixels = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. The
    // content's geometry is relative to the pane, which is also what was grabbed, so the
    // coordinates fit the image.
    for (int y = content.top(); y <= content.bottom(); ++y)
        for (int x = content.left(); x <= content.right(); ++x) drawnPixels += drawn.pixel(x, y) != background;
    EXPECT_GT(drawnPixels, 50) << "the floating window draws the tab's content";
}

TEST_F(StudioTabs, TheStudioPageNumbersTheFarmsTabsInListOrder)
{
    Load();
    CStudioPreferencesModel model(Dock());
    ASSERT_EQ(model.GetList().size(), 17u);
    // The Adjustments tab, number 0, comes last in the farm's array and heads the list.
    EXPECT_EQ(model.GetTitle(0), "Adjustments");
    // OK passes the list's order on to the farm, after which each pane's tab order must equal its
    // position in the list.
    model.OnOK();
    for (int position = 0; position < 17; ++position)
        EXPECT_EQ(Dock().GetTabOrder(model.GetList()[position]), position);
}

TEST_F(StudioTabs, WithoutAStoredIndexTheDefaultProfilesEntryIsTheWorkspace)
{
    InstallProfiles("Basic.wtb");
    ASSERT_FALSE(UserProfiles().empty());
    // The user's copy exists before Load(), unlike in the test that starts with an empty folder.
    // The match goes by title, so a stub is enough, and as the only profile it has index 0.
    std::ofstream(UserProfiles() / "Basic.wtb") << "<profile/>";
    Load();
    EXPECT_EQ(frame->GetWorkspaceIndex(), 0);
}
