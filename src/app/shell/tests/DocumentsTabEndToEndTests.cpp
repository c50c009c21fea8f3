// The Documents tab in the running program, offscreen: a cell for every view, a click on a cell
// activates its document, closed documents' cells go, and the first second view expands the
// collapsed field that holds the tab, once.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/app/shell/DockTabManager.h"
#include "src/commands/view/target/ViewCt.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/panels/documents/DocumentCell.h"
#include "src/panels/documents/DocumentsTabDlg.h"
#include "src/settings/Preferences.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/docview/TavrinView.h"

#include <QMdiSubWindow>
#include <QTest>

namespace {

// Drives the running program through documents, windows, clicks and menu commands, then reads the
// results from the tab's cells, the document windows and the dock manager. A test begins with one
// red 40 by 20 picture in one view, and a blue second picture is opened where two documents are
// needed. Cells stand for views, so a second window on the same document adds a cell too. The
// dock's collapsed state and its handled flag carry over from step to step inside a test, which
// makes the order of the calls matter. Painting and closing go through Qt's event queue, so events
// are processed before such results are checked.
struct DocumentsTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(40, 20), qRgb(255, 0, 0)); }
    DockTabManager& Dock() { return Frame().GetStudioTabs()->GetDockTabManager(); }
    // Goes from pane id to pane to field at each call; a test that needs a real field first checks
    // that the result is not 0.
    int DocumentsField() { return Dock().GetPaneField(Dock().GetPaneById(kPaneDocuments)); }
    // Writes a blue 30 by 10 PNG into the test's own folder and opens it as a file. The result is
    // null when saving or opening fails, so callers assert it before going on.
    CTavrinDoc* OpenSecondPicture()
    {
        QImage picture(30, 10, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        const QString path = files.path() + "/second.png";
        if (!picture.save(path)) return nullptr;
        CChildFrame* frame = app.GetDocumentWindows()->OpenDocumentFile(path.toStdString());
        return frame ? frame->GetView()->GetDocument() : nullptr;
    }
};

} // namespace

TEST_F(DocumentsTabEndToEnd, CellsFollowTheViewsAndAClickActivatesItsDocument)
{
    auto& tab = StudioTab<CDocumentsTabDlg>(kPaneDocuments);
    OUISwatchWnd& swatches = tab.GetSwatches();
    CTavrinDoc* first = &Document();
    ASSERT_EQ(swatches.GetCellCount(), 1);
    EXPECT_EQ(swatches.GetSelectedCell(), 0);

    // A second window on the same document: the count rises to 2, with equal documents but
    // different views behind cells 0 and 1.
    app.GetDocumentWindows()->OpenWindow(*first);
    ASSERT_EQ(swatches.GetCellCount(), 2);
    EXPECT_EQ(tab.GetCell(1)->GetDocument(), first);
    EXPECT_NE(tab.GetCell(1)->GetView(), tab.GetCell(0)->GetView());

    CTavrinDoc* second = OpenSecondPicture();
    ASSERT_TRUE(second);
    ASSERT_EQ(swatches.GetCellCount(), 3);
    EXPECT_EQ(swatches.GetSelectedCell(), 2) << "the active view's cell";
    ASSERT_EQ(Active(), second);

    // Cell 2 is selected and the second document active at this point, so a click in the middle of
    // cell 0 has to change both.
    const CRect cell = swatches.GetCellRect(0);
    QTest::mouseClick(&swatches, Qt::LeftButton, {}, QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_EQ(Active(), first);
    EXPECT_EQ(swatches.GetSelectedCell(), 0);

    // Large and Small Thumbnails store the side and size the cells at once.
    Command(CViewCt::ID_DOCUMENTS_SMALL);
    EXPECT_EQ(GetPreferences().GetDocumentsTabItemHeight(), CViewCt::kSmallDocumentCell);
    EXPECT_EQ(swatches.GetCellSize(), CViewCt::kSmallDocumentCell);

    // Closing the second document takes its cell away.
    for (CChildFrame* frame : Frame().findChildren<CChildFrame*>())
        if (frame->GetView()->GetDocument() == second) frame->close();
    // Lets the events posted by the close run before the cells are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(swatches.GetCellCount(), 2);
    // Of the three cells, the two left are the two views of the first document.
    EXPECT_EQ(tab.GetCell(0)->GetDocument(), first);
    EXPECT_EQ(tab.GetCell(1)->GetDocument(), first);
}

TEST_F(DocumentsTabEndToEnd, OnlyTheFirstSecondViewOfARunExpandsTheCollapsedField)
{
    StudioTab<CDocumentsTabDlg>(kPaneDocuments);
    Dock().ShowPane(kPaneDocuments, true);
    const int field = DocumentsField();
    ASSERT_NE(field, 0);
    // ToggleField flips the state, so it is called only on an expanded field; the test needs a
    // collapsed one whichever way the program started.
    if (!Dock().IsFieldCollapsed(field)) Dock().ToggleField(field);
    ASSERT_TRUE(Dock().IsFieldCollapsed(field));
    // The one automatic expansion must still be unused here, or opening the second picture would
    // prove nothing.
    ASSERT_FALSE(Dock().IsBottomFieldHandled());

    ASSERT_TRUE(OpenSecondPicture());
    EXPECT_FALSE(Dock().IsFieldCollapsed(field));

    // Collapses the field again by hand. The next window is the third view, and the field has to
    // stay as the user left it.
    Dock().ToggleField(field);
    ASSERT_TRUE(Dock().IsFieldCollapsed(field));
    app.GetDocumentWindows()->OpenWindow(Document());
    EXPECT_TRUE(Dock().IsFieldCollapsed(field));
}

TEST_F(DocumentsTabEndToEnd, TheDocumentManagerMinimisesMaximisesAndRestoresTheSelectedWindow)
{
    auto& tab = StudioTab<CDocumentsTabDlg>(kPaneDocuments);
    OUISwatchWnd& swatches = tab.GetSwatches();
    ASSERT_TRUE(OpenSecondPicture());
    // Opening the second picture made its view the active one; selecting cell 0 turns the tab to
    // the first document's window, which the commands below then act on.
    swatches.SelectCell(0, true);
    QMdiSubWindow* window = ViewWindow(*tab.GetCell(0)->GetView());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(tab.GetSelectedWindow(), window);

    // Each row starts from the window state the row before left, so the order counts. The first
    // restore gives a known normal state whatever state the window opened in. A command is enabled
    // just when it would change the state: a minimized window offers maximize and restore, but not
    // minimize.
    const struct {
        UINT command;
        bool minimized, maximized;
        bool minimize, maximize, restore; // enabled afterwards
    } steps[] = {{CViewCt::ID_DOCUMENT_RESTORE, false, false, true, true, false},
                 {CViewCt::ID_DOCUMENT_MINIMIZE, true, false, false, true, true},
                 {CViewCt::ID_DOCUMENT_RESTORE, false, false, true, true, false},
                 {CViewCt::ID_DOCUMENT_MAXIMIZE, false, true, true, false, true}};
    for (const auto& step : steps) {
        Command(step.command);
        EXPECT_EQ(window->isMinimized(), step.minimized) << step.command;
        EXPECT_EQ(window->isMaximized(), step.maximized) << step.command;
        EXPECT_EQ(Enabled(CViewCt::ID_DOCUMENT_MINIMIZE), step.minimize) << step.command;
        EXPECT_EQ(Enabled(CViewCt::ID_DOCUMENT_MAXIMIZE), step.maximize) << step.command;
        EXPECT_EQ(Enabled(CViewCt::ID_DOCUMENT_RESTORE), step.restore) << step.command;
    }
    // Passing false takes the selection off the cell, which leaves the commands without a window
    // to act on.
    swatches.SelectCell(swatches.GetSelectedCell(), false);
    EXPECT_FALSE(Enabled(CViewCt::ID_DOCUMENT_MINIMIZE)) << "no cell selected";
}

TEST_F(DocumentsTabEndToEnd, TheViewMenusTabCommandsActOnTheCurrentTab)
{
    StudioTab<CDocumentsTabDlg>(kPaneDocuments);
    Dock().ShowPane(kPaneDocuments, true);
    Dock().GetPaneMenu(Dock().GetPaneById(kPaneDocuments)); // the tab's header menu was opened
    // The menu was fetched for its side effect: it makes the pane the current one, and the three
    // commands below carry no pane of their own.
    ASSERT_EQ(Dock().GetCurrentPane(), Dock().GetPaneById(kPaneDocuments));
    const int field = DocumentsField();
    // Starts from an expanded field, so that the collapse command has something to change.
    if (Dock().IsFieldCollapsed(field)) Dock().ToggleField(field);
    Command(ID_PANE_COLLAPSE);
    EXPECT_TRUE(Dock().IsFieldCollapsed(field));
    Command(ID_PANE_EXPAND);
    EXPECT_FALSE(Dock().IsFieldCollapsed(field));
    Command(ID_PANE_CLOSE);
    EXPECT_FALSE(Dock().IsPaneVisible(kPaneDocuments));
}

namespace {

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    // The comparison adds 1 for a paint and 0 for other events. Returning false passes the event
    // on, so the widget still paints itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST_F(DocumentsTabEndToEnd, ACellIsDrawnAgainWhenItsTitleChangesAndAfterAChangeHeldWhileTheDocumentWasBusy)
{
    auto& tab = StudioTab<CDocumentsTabDlg>(kPaneDocuments);
    OUISwatchWnd& swatches = tab.GetSwatches();
    PaintCounter counter;
    swatches.installEventFilter(&counter);
    // Works off paints still waiting from the start, which would otherwise be counted as an answer
    // to the new name.
    QCoreApplication::processEvents();

    counter.paints = 0;
    Document().SetPathName(files.path().toStdString() + "/renamed.png"); // as Save As does
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, 0) << "the caption follows the new name";

    // The hint arrives while the document is busy, so the redraw is held back and left to a later
    // idle round.
    Document().SetBusy(true);
    Document().UpdateAllViews(nullptr, Hint::PixelsChanged);
    Document().SetBusy(false);
    QCoreApplication::processEvents();
    // Zeroed after the queue is empty, so that what is counted next comes from the idle round and
    // not from the change or from the end of the busy state.
    counter.paints = 0;
    tab.DoUpdateCmdUI(0); // the idle round of a shown tab
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, 0) << "the thumbnail catches up once the document is free";
    counter.paints = 0;
    // The first round used up the held change; a second one without a new change must not paint.
    tab.DoUpdateCmdUI(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "and only once";
}
