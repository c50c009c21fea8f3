// The Select menu in the running program, offscreen: a picture opened from the command line is
// selected whole, deselected and reselected through the frame's routing, each step undone,
// and the marquee is hidden until the next selection.
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"

#include "platform/prosel/Commands.h"
#include "platform/prosel/Prosel.h"
#include "platform/ui/core/CmdUI.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

namespace {

struct SelectMenuEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(12, 8), qRgb(255, 0, 0)); }
    int Checked(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(app.m_pMainWnd, true);
        return state.GetCheck();
    }
};

CRect SelectedBounds(const CTavrinDoc& doc)
{
    const CRegion* selection = doc.GetSelectionRegion();
    return selection && !selection->IsEmpty() ? selection->GetBounds() : CRect();
}

} // namespace

TEST_F(SelectMenuEndToEnd, SelectAllDeselectAndReselectAreStepsOfTheActiveDocument)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    EXPECT_EQ(SelectedBounds(doc), CRect());

    Command(ID_SELECT_SELECTALL);
    EXPECT_EQ(SelectedBounds(doc), CRect(0, 0, 12, 8));
    Command(ID_SELECT_DESELECT);
    EXPECT_EQ(SelectedBounds(doc), CRect());
    Command(ID_RESELECT_SELECTION);
    EXPECT_EQ(SelectedBounds(doc), CRect(0, 0, 12, 8));

    LumivexCmdStack* stack = GetCommandStack(&doc);
    ASSERT_EQ(stack->UndoSize(), 3);
    stack->Undo();
    EXPECT_EQ(SelectedBounds(doc), CRect());
    stack->Undo();
    EXPECT_EQ(SelectedBounds(doc), CRect(0, 0, 12, 8));
    stack->Undo();
    EXPECT_EQ(SelectedBounds(doc), CRect());
}

TEST_F(SelectMenuEndToEnd, AHiddenMarqueeIsShownAgainByTheNextSelection)
{
    CTavrinView* view = CTavrinView::GetMDIActiveView();
    ASSERT_TRUE(view);
    EXPECT_EQ(Checked(ID_SELECT_HIDEMARQUEE), 1);
    Command(ID_SELECT_HIDEMARQUEE);
    EXPECT_FALSE(view->IsSelectionOutlineShown());
    EXPECT_EQ(Checked(ID_SELECT_HIDEMARQUEE), 0);
    Command(ID_SELECT_SELECTALL);
    EXPECT_TRUE(view->IsSelectionOutlineShown());
    EXPECT_EQ(Checked(ID_SELECT_HIDEMARQUEE), 1);
}

// Select All (Ctrl+A) while the text tool edits text selects all of that text: the pixel
// selection and the undo stack stay as they were.
TEST_F(SelectMenuEndToEnd, SelectAllWhileTheTextToolEditsSelectsTheText)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CToolManager::Instance().SelectTool(int(ID_TOOL_TEXT));
    Prosel::CProsel flow;
    Kernel::CPtr<Prosel::CLayout> layout(new Prosel::CLayout);
    flow.AddLayout(layout.get());
    Prosel::CSelection* text = layout->GetSelection();
    Prosel::CCmdInsertText(text, U"words").Do();
    text->Set(2, 2);
    doc.GetTextRoot()->SetCurrentSelection(text);
    const int steps = GetCommandStack(&doc)->UndoSize();

    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_TEXT));
    Command(ID_SELECT_SELECTALL);
    EXPECT_EQ(text->GetStart(), 0);
    EXPECT_EQ(text->GetEnd(), 5);
    EXPECT_EQ(SelectedBounds(doc), CRect());
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), steps);
    doc.GetTextRoot()->SetCurrentSelection(nullptr);
}
