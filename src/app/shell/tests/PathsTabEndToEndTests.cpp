// The Paths tab in the running program, offscreen: its buttons follow the document, the brush
// tool and the active layer; New Path clicked in the tab asks for the name, adds a row and undo
// takes it away, and cancelling the name makes no path;
// Large Thumbnails from the tab's menu resizes the rows. Path To Selection clicked in the tab
// asks for the feather, anti-aliasing and operation, refuses a feather above 50, and joins the
// path's area to the selection as the dialog says, as one undo step.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/testing/InkWidth.h"
#include "src/dialogs/storedselection/ChannelPathDlgs.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/VectorLayer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/document/vector/tests/PathItems.h"
#include "src/panels/paths/PathManagerDlg.h"
#include "src/panels/paths/PathsCommandIds.h"
#include "src/panels/paths/PathsTreeModel.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ToolManager.h"

#include <QTest>

namespace {

struct PathsTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(40, 30), qRgb(255, 255, 255)); }
    CPathManagerDlg& Tab() { return StudioTab<CPathManagerDlg>(CPathManagerDlg::kPaneId); }
    // Asks the tab as a toolbar update would: the command state is routed through the tab's
    // handlers, and true leaves a command without a handler disabled. The answer is therefore
    // fresh at every call and does not depend on when the buttons were last updated.
    bool TabEnables(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(&Tab(), true);
        return state.IsEnabled();
    }
    // A stored path, made active, with a square or without items.
    void AddActivePath(bool withItem)
    {
        auto path = std::make_unique<CPath>();
        if (withItem) path->AddItem(PathItems::Square(CRect(2, 2, 12, 12)));
        // The document takes ownership of the path object, so it is fetched back from the document
        // to be made active. New paths go to the end: with one path stored, the index is 0.
        Document().AddPath(std::make_unique<CPathObject>(std::move(path)));
        Document().SetActivePathOwner(Document().GetPathObject(Document().GetPathCount() - 1));
    }
};

} // namespace

TEST_F(PathsTabEndToEnd, TheButtonsFollowThePathTheLayerAndTheTool)
{
    enum Setup { NoPath, EmptyPath, PathWithItem, MoveTool, VectorLayerActive, Selection, AnimationPlays };
    struct Case {
        Setup setup;
        bool duplicate, toSelection, stroke, fill, fromSelection, rename;
    };
    // Read against the row with an item, the others show what each condition takes away: the Move
    // tool costs Stroke, playing an animation costs Rename, and an active vector layer costs both
    // Stroke and Fill. An empty path can be duplicated and renamed but has nothing to select,
    // stroke or fill.
    const Case cases[] = {
        {NoPath, false, false, false, false, false, false},
        {EmptyPath, true, false, false, false, false, true},
        {PathWithItem, true, true, true, true, false, true},
        {MoveTool, true, true, false, true, false, true},
        {Selection, false, false, false, false, true, false},
        {AnimationPlays, true, true, true, true, false, false},
        {VectorLayerActive, true, true, false, false, false, true}, // last: the layer stays
    };
    for (const Case& c : cases) {
        // A failure then names the row by its place in Setup, as the checks are the same lines for
        // every case.
        SCOPED_TRACE(int(c.setup));
        CTavrinDoc& doc = Document();
        while (doc.GetPathCount()) doc.RemovePathObjectAt(0);
        // Path, selection, animation and tool are all set anew for each case, so no row inherits
        // them from the one before.
        doc.SetActivePathOwner(nullptr);
        doc.SetSelectionRegion(nullptr);
        doc.SetAnimationPlaying(c.setup == AnimationPlays);
        CToolManager::Instance().SelectTool(c.setup == MoveTool ? ID_TOOL_MOVE : ID_TOOL_PAINTBRUSH);
        if (c.setup != NoPath && c.setup != Selection) AddActivePath(c.setup != EmptyPath);
        if (c.setup == VectorLayerActive) doc.AddLayer(std::make_unique<CVectorLayer>(), true);
        if (c.setup == Selection) {
            auto selection = std::make_unique<CRegion>();
            selection->Create(CRect(1, 1, 5, 5), 255, 8);
            doc.SetSelectionRegion(std::move(selection));
        }
        // New Path has no column in the table because it is expected to be enabled in every case.
        EXPECT_TRUE(TabEnables(ID_PATH_NEW));
        EXPECT_EQ(TabEnables(ID_PATH_DUPLICATE), c.duplicate);
        // Delete follows the same rule as Duplicate and shares its column.
        EXPECT_EQ(TabEnables(ID_PATH_DELETE), c.duplicate);
        EXPECT_EQ(TabEnables(ID_PATH_RENAME), c.rename);
        EXPECT_EQ(TabEnables(ID_PATH_TO_SELECTION), c.toSelection);
        EXPECT_EQ(TabEnables(ID_PATH_STROKE), c.stroke);
        EXPECT_EQ(TabEnables(ID_PATH_FILL), c.fill);
        EXPECT_EQ(TabEnables(ID_PATH_FROM_SELECTION), c.fromSelection);
    }
}

TEST_F(PathsTabEndToEnd, NewPathClickedInTheTabAsksForTheNameAddsARowAndUndoTakesItAway)
{
    CPathManagerDlg& tab = Tab();
    CPathsTreeModel& tree = tab.GetTreeModel();
    // Brings the buttons up to date by hand, since the click below needs an enabled button and the
    // test does not wait for an idle update.
    tab.DoUpdateCmdUI(0);
    auto* newPath = Control(tab, ID_PATH_NEW);
    ASSERT_NE(newPath, nullptr);
    ASSERT_TRUE(newPath->isEnabled());
    // The dialog offers the generated name; the typed one replaces it, Cancel makes nothing.
    std::string offered;
    auto answer = [&](bool ok) {
        // The hook runs after this lambda has returned, so ok is captured by value; offered
        // belongs to the test and can be captured by reference.
        CDialog::SetRunHook([&offered, ok](CDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Path Name");
            // The offered name has to be read before the next line overwrites it.
            offered = dialog.GetDlgItemText(1647);
            dialog.SetDlgItemText(1647, "Outline");
            if (ok) dialog.SendMessage(WM_COMMAND, IDOK, 0);
            // After an accepted OK the dialog is already hidden and this is skipped. Otherwise it
            // cancels, which also keeps a refused OK from leaving the dialog open and the test
            // waiting.
            if (dialog.isVisible()) dialog.EndDialog(IDCANCEL);
        });
    };

    answer(false);
    QTest::mouseClick(newPath, Qt::LeftButton);
    EXPECT_EQ(offered, "Path 1");
    EXPECT_EQ(Document().GetPathCount(), 0);
    // Cancel must leave no undo step either, or the user would meet an Undo that changes nothing.
    EXPECT_EQ(GetCommandStack(&Document())->UndoSize(), 0u);

    answer(true);
    QTest::mouseClick(newPath, Qt::LeftButton);
    // The hook refers to a local string, so it is removed before the test goes on.
    CDialog::SetRunHook({});
    ASSERT_EQ(Document().GetPathCount(), 1);
    EXPECT_EQ(Document().GetPathObject(0)->GetPath()->GetName(), "Outline");
    ASSERT_EQ(tree.GetRoot().GetChildren().size(), 1u);
    // The row points at the document's own path object, not at a copy, so the tree has to drop the
    // row when undo removes the path.
    EXPECT_EQ(tree.GetRoot().GetChildren().front()->GetData(), Document().GetPathObject(0));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Document().GetPathCount(), 0);
    EXPECT_TRUE(tree.GetRoot().GetChildren().empty());
}

TEST_F(PathsTabEndToEnd, LargeThumbnailsFromTheTabMenuGiveTallerRows)
{
    // A path is needed first, as the heights below are measured on its row.
    AddActivePath(true);
    CPathManagerDlg& tab = Tab();
    const std::vector<MenuItemDef>* menu = tab.GetPaneMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->back().id, ID_PATHS_LARGE_THUMBNAILS);

    // Sent as a menu sends it, with the id in the low word and 0 in the high word.
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_PATHS_LARGE_THUMBNAILS), 0), 0);

    EXPECT_EQ(GetPreferences().GetPathsTabItemHeight(), 64);
    ASSERT_EQ(tab.GetTreeModel().GetRoot().GetChildren().size(), 1u);
    // The preference alone is not enough: the row already in the tree must take the new height
    // without the tab being opened again.
    EXPECT_EQ(tab.GetTreeModel().GetRoot().GetChildren().front()->GetRect().Height(), 64);
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_PATHS_SMALL_THUMBNAILS), 0), 0);
    EXPECT_EQ(tab.GetTreeModel().GetRoot().GetChildren().front()->GetRect().Height(), 36);
}

TEST_F(PathsTabEndToEnd, WideningTheTabKeepsDeleteAtTheRightEdge)
{
    // In a tab 300 wide and 200 high, Delete ends at 269 + 26 = 295, five pixels from the right,
    // and the buttons reach the bottom at 177 + 23 = 200. The tree spans 1 to 299 across and ends
    // at 5 + 169 = 174, three pixels above the buttons.
    CPathManagerDlg& tab = StudioTab<CPathManagerDlg>(CPathManagerDlg::kPaneId, QSize(300, 200));
    EXPECT_EQ(Control(tab, ID_PATH_DELETE)->geometry(), QRect(269, 177, 26, 23));
    EXPECT_EQ(Control(tab, ID_PATH_FILL)->geometry(), QRect(109, 177, 26, 23));
    EXPECT_EQ(tab.GetTree().geometry(), QRect(1, 5, 298, 169));
}

TEST_F(PathsTabEndToEnd, PathToSelectionAsksHowAndIntersectsThePathWithTheSelectionAsOneStep)
{
    AddActivePath(true); // the square from (2, 2) to (12, 12)
    auto selection = std::make_unique<CRegion>(8);
    // This overlaps the square from (8, 8) to (12, 12), so each probe point below has a different
    // answer for the five possible results that matter: square only, both, selection only.
    selection->Create(CRect(8, 8, 20, 20), 255, 8);
    Document().SetSelectionRegion(std::move(selection));
    CPathManagerDlg& tab = Tab();
    tab.DoUpdateCmdUI(0);
    auto* button = Control(tab, ID_PATH_TO_SELECTION);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // Steps are counted from here, so whatever the preparation left on the stack does not matter.
    const int steps = GetCommandStack(&Document())->UndoSize();
    // Whether the points are selected: in the square only, in both, in the selection only.
    const auto selected = [this] {
        // The region is used without a null check, so the document must have a selection whenever
        // this is called, as it does throughout this test.
        const CRegion& region = *Document().GetSelectionRegion();
        return std::vector<int>{region.GetValueAt(CPoint(3, 3)), region.GetValueAt(CPoint(10, 10)),
                                region.GetValueAt(CPoint(15, 15))};
    };

    using Dlg = CPathToSelectionDlg;
    bool refusedAbove50 = false;
    std::string told;
    // Catches the refusal's text so that it can be checked below. The handler refers to a local
    // string and is taken off again once both runs are over.
    OCSetMessageHandler([&told](OCMessageKind, std::string_view text) { told = text; });
    const auto answer = [&](int closeWith) {
        CDialog::SetRunHook([&, closeWith](CDialog& dialog) {
            // These checks run at both openings, so the second one also shows that the choices
            // made before Cancel were not kept.
            EXPECT_EQ(dialog.windowTitle(), "Path To Selection");
            // The command's own values: no feather, anti-aliased, a new selection.
            EXPECT_EQ(dialog.GetDlgItemText(Dlg::IDC_FEATHER), "0");
            const auto item = [&dialog](UINT id) { return dynamic_cast<CButton*>(dialog.GetDlgItem(id)); };
            EXPECT_EQ(item(Dlg::IDC_ANTIALIAS)->GetCheck(), BST_CHECKED);
            EXPECT_EQ(item(Dlg::IDC_NEW_SELECTION)->GetCheck(), BST_CHECKED);
            for (UINT id : {Dlg::IDC_ANTIALIAS, Dlg::IDC_NEW_SELECTION, Dlg::IDC_ADD_TO_SELECTION,
                            Dlg::IDC_SUBTRACT_FROM_SELECTION, Dlg::IDC_INTERSECT_WITH_SELECTION})
                EXPECT_GT(InkWidth(*item(id)), 40) << "the button and its label are drawn: " << id;
            item(Dlg::IDC_INTERSECT_WITH_SELECTION)->click();
            // The box was found checked, so one click turns anti-aliasing off.
            item(Dlg::IDC_ANTIALIAS)->click();
            // 51 is the first whole number above the limit. OK must leave the dialog open, which
            // is what the visibility check after it records.
            dialog.SetDlgItemText(Dlg::IDC_FEATHER, "51");
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
            refusedAbove50 = dialog.isVisible();
            // The feather is put back in range, or the closing OK would be refused as well.
            dialog.SetDlgItemText(Dlg::IDC_FEATHER, "0");
            dialog.SendMessage(WM_COMMAND, WPARAM(closeWith), 0);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        CDialog::SetRunHook({});
    };

    answer(IDCANCEL);
    // The intersection chosen in the cancelled dialog has left no trace: the original selection
    // still holds the overlap and its own part, and the undo stack has not grown.
    EXPECT_EQ(selected(), (std::vector<int>{0, 255, 255}));
    EXPECT_EQ(GetCommandStack(&Document())->UndoSize(), steps);

    answer(IDOK);
    OCSetMessageHandler({});
    EXPECT_TRUE(refusedAbove50);
    EXPECT_NE(told.find("50"), std::string::npos) << told;
    EXPECT_EQ(selected(), (std::vector<int>{0, 255, 0})) << "the square intersected with the selection";
    // The pixel at (11, 11) is the last one inside the overlap, whose right and bottom bounds of
    // 12 are exclusive. A full 255 at that corner shows that neither a feather nor anti-aliasing
    // softened it.
    EXPECT_EQ(Document().GetSelectionRegion()->GetValueAt(CPoint(11, 11)), 255) << "hard-edged";
    EXPECT_EQ(GetCommandStack(&Document())->UndoSize(), steps + 1);
    Command(ID_EDIT_UNDO);
    // One undo brings back the whole former selection, with (15, 15) selected again, which
    // confirms that the change was a single step.
    EXPECT_EQ(selected(), (std::vector<int>{0, 255, 255}));
}
