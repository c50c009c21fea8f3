// New text that waits in the document before it becomes something, offscreen in the running
// program: text typed with the text selection tool becomes the selection through the bar's
// commit button as one undo step, the cancel button drops it, text typed in quick mask becomes
// a text layer when a click outside ends it, and a view that loses activation commits it.
#include "src/app/shell/tests/TextToolProgram.h"
#include "src/app/shell/tests/ViewKeys.h"
#include "platform/prosel/Prosel.h"
#include "platform/ui/core/Accelerators.h"
#include "src/document/doc/PendingTextCreation.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/text/TypeLayer.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/text/TextMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

namespace {

struct PendingTextEndToEnd : TextToolProgram {
    void Type(const std::string& text) { TypeIntoView(*view, text); }
    // Starts pending text "Hi" at (40, 100) with the text selection tool.
    void TypePendingSelection()
    {
        Command(ID_TEXT1);
        ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_TEXT));
        Click({40, 100});
        ASSERT_TRUE(HasPendingTextCreation(*doc));
        Type("Hi");
        ASSERT_EQ(GetTextCreationLayer(*doc)->GetProsel()->GetText(), U"Hi");
    }
};

TEST_F(PendingTextEndToEnd, TheTextSelectionToolsTextBecomesTheSelectionAsOneStep)
{
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int layers = doc->GetLayerCount();
    const int steps = stack.UndoSize();
    TypePendingSelection();
    EXPECT_EQ(stack.UndoSize(), steps) << "pending text is no step";
    EXPECT_EQ(doc->GetLayerCount(), layers);
    ASSERT_TRUE(Enabled(CTextMt::kCommitPendingText));

    Command(CTextMt::kCommitPendingText);
    EXPECT_FALSE(HasPendingTextCreation(*doc));
    EXPECT_FALSE(Enabled(CTextMt::kCommitPendingText));
    EXPECT_EQ(doc->GetLayerCount(), layers);
    ASSERT_TRUE(HasSelection());
    const CRect bounds = doc->GetSelectionRegion()->GetBounds();
    EXPECT_GT(bounds.Width(), 5);
    EXPECT_LE(bounds.bottom, 101);
    EXPECT_GE(bounds.left, 39);
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    stack.Undo();
    EXPECT_FALSE(HasSelection());
}

TEST_F(PendingTextEndToEnd, CancelDropsThePendingTextAndLosingTheViewCommitsIt)
{
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int steps = stack.UndoSize();
    TypePendingSelection();
    Command(CTextMt::kCancelPendingText);
    EXPECT_FALSE(HasPendingTextCreation(*doc));
    EXPECT_FALSE(HasSelection());
    EXPECT_EQ(stack.UndoSize(), steps);

    TypePendingSelection();
    CToolManager::Instance().GetCurrentTool()->OnViewActivate(false, view);
    EXPECT_FALSE(HasPendingTextCreation(*doc));
    EXPECT_TRUE(HasSelection());
    EXPECT_EQ(stack.UndoSize(), steps + 1);
}

TEST_F(PendingTextEndToEnd, TextTypedInQuickMaskBecomesALayerWhenAClickOutsideEndsIt)
{
    doc->SetQuickMask(true, {});
    LumivexCmdStack& stack = *GetCommandStack(doc);
    const int layers = doc->GetLayerCount();
    const int steps = stack.UndoSize();
    Command(ID_TEXT0);
    Click({40, 100});
    ASSERT_TRUE(HasPendingTextCreation(*doc));
    EXPECT_FALSE(IsTextCreationSelection(*doc));
    Type("ok");
    EXPECT_EQ(stack.UndoSize(), steps);

    Click({200, 20});
    EXPECT_FALSE(HasPendingTextCreation(*doc));
    ASSERT_EQ(doc->GetLayerCount(), layers + 1);
    auto* layer = dynamic_cast<CTypeLayer*>(doc->GetTopLayer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetProsel()->GetText(), U"ok");
    EXPECT_EQ(layer->GetName(), "Layer 1");
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    stack.Undo();
    EXPECT_EQ(doc->GetLayerCount(), layers);
}

TEST_F(PendingTextEndToEnd, WhileTheTextToolIsActivePlainKeysAreNoShortcuts)
{
    const OndixACC::ContextDef* context = OndixACC::GetCurrentContext();
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(context->m_textEditing);
    Command(ID_TOOL_TEXT);
    EXPECT_TRUE(OndixACC::GetCurrentContext()->m_textEditing);
    Command(ID_TOOL_MOVE);
    EXPECT_FALSE(OndixACC::GetCurrentContext()->m_textEditing);
}

} // namespace
