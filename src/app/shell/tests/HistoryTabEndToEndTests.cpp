// The History tab in the running program, offscreen: the list follows the active document's
// steps, and a click on an entry steps the picture there.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/undo/core/CmdSession.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/doc/EditTarget.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/dialogs/fill/FillDlg.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/history/UndoHistoryListCtrl.h"
#include "src/panels/history/UndoHistoryTabDlg.h"
#include "src/tools/ToolCommandIds.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ToolManager.h"

#include <QTest>

#include <algorithm>

namespace {

// A step that cannot be taken back.
class StuckCmd : public OCCmd {
public:
    std::string GetDescription(int) const override { return "Stuck"; }
    bool IsEdit() const override { return true; }
    // Claims to be undoable although Undo throws, so a walk back through the history starts on
    // this step and fails in the middle of it.
    bool CanUndo() const override { return true; }
    void Undo() override { throw std::runtime_error("stuck"); }
    void Redo() override {}
};

// Records what the History tab shows while it steps: its caption, and at each advance the
// current tool and whether the document was marked busy.
struct StepWatcher : IProgressSink {
    // Must be set before the first advance is reported, because SendProgress reads the busy mark
    // through it.
    CTavrinDoc* document = nullptr;
    std::vector<std::string> captions;
    std::vector<int> tools;
    // Latches: one advance with the document not busy turns it false for good. It also stays true
    // when no advance comes at all, so a test has to check that tools is not empty as well.
    bool alwaysBusy = true;
    void SetProgressText(const std::string& caption) override { captions.push_back(caption); }
    void SendProgress(long long, long long) override
    {
        tools.push_back(CToolManager::Instance().GetCurrentToolId());
        alwaysBusy = alwaysBusy && document->IsBusy();
    }
    void EndProgress() override {}
};

// Starts each test with a picture of 4 by 3 red pixels and no steps. The helpers make steps
// through the real Fill command and go through the list with real mouse clicks, so the tests cover
// the path from the command to the list and back.
struct HistoryTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(4, 3), qRgb(255, 0, 0)); }
    // Reads the bottom layer alone, not the merged picture, which is enough while the document has
    // a single layer.
    QRgb Pixel() { return Document().GetLayer(0)->GetPixelAt(CPoint(1, 1)); }
    // Fills the picture with a colour through Edit > Fill.
    void Fill(COLORREF colour)
    {
        // The hook stands in for the user: it picks the custom colour, sets it in the well and
        // presses OK. It has to be in place before the command is sent, and it leaves other
        // dialogs alone.
        CDialog::SetRunHook([colour](CDialog& d) {
            auto* fill = dynamic_cast<CFillDlg*>(&d);
            if (!fill) return;
            dynamic_cast<CButton&>(*fill->GetColourPage()->GetDlgItem(CClrFillDlg::IDC_CUSTOM)).SetCheck(BST_CHECKED);
            fill->GetColourPage()->GetWell()->SetColour(colour);
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        Command(ID_EDIT_FILL);
        // The hook is shared by all dialogs, so it is taken out again before other commands run.
        CDialog::SetRunHook({});
    }
    CUndoHistoryListCtrl& History()
    {
        return StudioTab<CUndoHistoryTabDlg>(CUndoHistoryTabDlg::kPaneId).GetList();
    }
    static void Click(CUndoHistoryListCtrl& list, int row)
    {
        // Item rectangles are in the coordinates of the viewport, so the click goes to the
        // viewport and not to the list itself. The row must exist.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }
    static std::vector<std::string> Entries(const CUndoHistoryListCtrl& list)
    {
        std::vector<std::string> entries;
        for (int row = 0; row < list.GetCount(); ++row) entries.push_back(list.GetText(row));
        return entries;
    }
};

} // namespace

TEST_F(HistoryTabEndToEnd, TheHistoryListShowsRootForAFreshDocumentAndNothingWithoutOne)
{
    CUndoHistoryListCtrl& list = History();
    // Root stands for the state before the first step, so row n is the state after n steps and a
    // list has one row more than the stack has steps.
    EXPECT_EQ(Entries(list), std::vector<std::string>{"Root"});
    EXPECT_EQ(list.GetCurSel(), 0);
    Command(ID_FILE_CLOSE_ALL);
    ASSERT_EQ(app.GetDocumentWindows()->GetActiveDocument(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(HistoryTabEndToEnd, TheHistoryListSelectsThePresentStateAndShowsRedoableStepsInButtonColours)
{
    CUndoHistoryListCtrl& list = History();
    Fill(0x00FF00);
    Fill(0xFF0000);
    Fill(0xFFFFFF);
    // Three fills give rows 0 to 3. One undo leaves two steps done, so row 2 is the present state
    // and row 3 can be redone.
    Command(ID_EDIT_UNDO);
    const std::vector<std::string> entries = Entries(list);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], "Root");
    EXPECT_NE(entries[1], "");
    // Rows are named after the kind of step, not its colour, so the first and the third fill read
    // the same.
    EXPECT_EQ(entries[3], entries[1]);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.item(3)->background().color(), QColorFromRef(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(list.item(3)->foreground().color(), QColorFromRef(GetSysColor(COLOR_BTNTEXT)));
    EXPECT_EQ(list.item(1)->background().color(), QColorFromRef(GetSysColor(COLOR_WINDOW)));
}

TEST_F(HistoryTabEndToEnd, ClickingAHistoryEntryStepsThePictureThereWithTheZoomToolMeanwhile)
{
    CUndoHistoryListCtrl& list = History();
    const QRgb start = Pixel();
    Fill(0x00FF00);
    Fill(0xFF0000);
    Fill(0xFFFFFF);
    const QRgb last = Pixel();
    ASSERT_NE(last, start);

    StepWatcher watcher;
    watcher.document = &Document();
    // The watcher is a local object, so the former sink is kept and put back below. Only EXPECT
    // checks stand in between: an ASSERT would leave the test early with the sink pointing at a
    // destroyed object.
    IProgressSink* frameSink = GetProgressSink();
    SetProgressSink(&watcher);
    // A tool other than Zoom is chosen first, so that both the change to Zoom during the steps and
    // the return afterwards can be seen.
    Command(ID_TOOL_PAN);
    // From row 3 to row 0 is three undo steps; the click on row 3 further down redoes the same
    // three.
    Click(list, 0);
    EXPECT_EQ(Pixel(), start);
    EXPECT_EQ(GetCommandStack(&Document())->UndoSize(), 0);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(list.GetCount(), 4) << "the redo steps stay listed";
    Click(list, 3);
    EXPECT_EQ(Pixel(), last);
    EXPECT_EQ(GetCommandStack(&Document())->UndoSize(), 3);
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_PAN)) << "the former tool comes back";
    // Copied before the list is cleared: these are the advances of the first two clicks, which ran
    // with the pan tool chosen.
    const std::vector<int> zoomed = watcher.tools;

    watcher.tools.clear();
    CToolManager::Instance().SelectTool(ID_TOOL_PAINTSELECTION);
    // From row 3 to row 1 is two undo steps, which adds the third caption.
    Click(list, 1);
    SetProgressSink(frameSink);
    EXPECT_EQ(watcher.captions,
              (std::vector<std::string>{"Performing undo steps", "Performing redo steps", "Performing undo steps"}));
    ASSERT_FALSE(zoomed.empty());
    // The count equals the size only if each advance saw the Zoom tool. An empty list would pass
    // too, hence the check before it.
    EXPECT_EQ(std::count(zoomed.begin(), zoomed.end(), int(ID_TOOL_ZOOM)), std::ptrdiff_t(zoomed.size()));
    ASSERT_FALSE(watcher.tools.empty());
    EXPECT_EQ(std::count(watcher.tools.begin(), watcher.tools.end(), int(ID_TOOL_PAINTSELECTION)),
              std::ptrdiff_t(watcher.tools.size()))
        << "the selection brush stays current";
    EXPECT_TRUE(watcher.alwaysBusy);
    EXPECT_FALSE(Document().IsBusy());
}

TEST_F(HistoryTabEndToEnd, AStepThatCannotBeUndoneEndsTheWalkAndTheListShowsTheStack)
{
    CUndoHistoryListCtrl& list = History();
    Fill(0x00FF00);
    const QRgb green = Pixel();
    LumivexCmdStack& stack = *GetCommandStack(&Document());
    // Put on the stack directly, between two fills, so no command of the program runs for it. The
    // stack then holds green fill, Stuck, blue fill.
    stack.Add(Kernel::CPtr<OCCmd>(new StuckCmd));
    Fill(0xFF0000);
    list.Refresh();
    ASSERT_EQ(list.GetCount(), 4);

    // The walk to Root undoes the blue fill, which takes the stack from 3 steps to 2, then stops
    // at Stuck. The green fill below is never reached, so the pixel stays green, and row 2 is the
    // present state.
    Click(list, 0);
    EXPECT_EQ(Pixel(), green);
    EXPECT_EQ(stack.UndoSize(), 2);
    EXPECT_FALSE(Document().IsBusy());
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.GetText(2), "Stuck");
}

// A reopened native picture with a masked layer, merged, then taken back to Root in the History
// tab: effects on the mask that follow are listed and change the mask, and so the picture.
TEST_F(HistoryTabEndToEnd, EditsAfterGoingBackToRootFromAMergeChangeThePicture)
{
    CommandAccepted(ID_LAYER_DUPLICATE);
    Fill(0x00FF00);
    Command(ID_LAYER_REVEAL_ALL);
    ASSERT_EQ(Document().GetLayerCount(), 2);
    const std::filesystem::path path = files.path().toStdString() + "/masked.vxd";
    Document().SetNativeFormat(true);
    ASSERT_TRUE(CDocumentFile(Document(), *app.GetDocTemplate()).OnSaveDocument(path, true));
    ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(path), nullptr);
    // Taken only after the file is opened, since Document() gives the active document and that is
    // now the reopened one.
    CTavrinDoc& reopened = Document();
    ASSERT_EQ(reopened.GetLayerCount(), 2);

    Command(ID_LAYER_MERGE_ALL);
    ASSERT_EQ(reopened.GetLayerCount(), 1);
    CUndoHistoryListCtrl& list = History();
    // The merge is the first step of the reopened document, so Root is the state before it, with
    // both layers back.
    Click(list, 0);
    ASSERT_EQ(reopened.GetLayerCount(), 2);
    // Samples the merged colour, as a change to a mask leaves the layer's own pixels alone. The
    // top byte is dropped so that only the colour is compared.
    const auto merged = [&reopened] { return CDocumentFlattener(&reopened).SampleMergedColour(CPoint(1, 1), 1) & 0xFFFFFF; };
    const DWORD start = merged();

    // The mask of the top layer becomes the edit target, as a click on its thumbnail makes it.
    reopened.SetCurrentLayer(reopened.GetTopLayer());
    CmdSession(&reopened).Execute(Kernel::CPtr<CCmd>(new CSelectChannelCmd(EditTarget::LayerMask, true, true)));
    ASSERT_EQ(reopened.GetEditTarget(), EditTarget::LayerMask);
    // Root and the undone merge are listed here, which makes 2; selecting the mask added no row.
    // The negative replaces the merge and the two blurs add a row each, so the list ends at 4.
    const int listed = list.GetCount();
    Command(ID_IMAGE_ADJUST_NEGATIVE);
    EXPECT_EQ(reopened.GetTopLayer()->GetMask()->GetValueAt(CPoint(1, 1)), 0);
    EXPECT_NE(merged(), start) << "the negative mask hides the top layer";
    Command(ID_IMAGE_BLUR);
    Command(ID_EFFECT_BLUR_MORE);
    EXPECT_EQ(list.GetCount(), listed + 2) << "Root and the three edits; the merge is no longer listed to redo";
}

