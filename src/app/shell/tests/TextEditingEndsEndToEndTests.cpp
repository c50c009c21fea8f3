// The text tool's editing in the running program, offscreen, when the document changes
// elsewhere: layers added, removed or selected, undo, a new format, another frame or a path
// change end the editing (the caret leaves and keys no longer type), and text still pending
// becomes its own undo step once that change is over; the tool's own typing keeps editing and
// stays one step.
#include "src/app/shell/tests/TextToolProgram.h"
#include "src/app/shell/tests/ViewKeys.h"
#include "platform/prosel/Prosel.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/PendingTextCreation.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/text/TextMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>

#include <functional>
#include <ostream>

namespace {

struct TextEditingEnds : TextToolProgram {
    CTextMt& Tool() const { return dynamic_cast<CTextMt&>(*CToolManager::Instance().GetCurrentTool()); }
    bool Editing() const { return doc->GetTextRoot()->GetCurrentSelection() != nullptr; }
    LumivexCmdStack& Stack() const { return *GetCommandStack(doc); }
    // A text layer made by a click with the text tool, with the letters typed into it.
    CTypeLayer& TypeNewTextLayer(std::string_view letters)
    {
        Command(ID_TOOL_TEXT);
        Click({40, 100});
        auto* layer = dynamic_cast<CTypeLayer*>(doc->GetTopLayer());
        EXPECT_NE(layer, nullptr);
        TypeIntoView(*view, letters);
        return *layer;
    }
};

struct HintCase {
    Hint::Code hint;
    bool endsEditing;
};

const HintCase kHintCases[] = {
    {Hint::EverythingChanged, true},     {Hint::FormatChanged, true},       {Hint::LayerChanged, true},
    {Hint::DocumentLoaded, true},        {Hint::ViewZoomOrScrollChanged, true}, {Hint::LayersAddedOrRemoved, true},
    {Hint::LayerSelectionChanged, true}, {Hint::ActivePathChanged, true},   {Hint::PathSelectionChanged, true},
    {Hint::CurrentFrameChanged, true},   {Hint::PixelsChanged, false},      {Hint::SelectionChanged, false},
    {Hint::CurrentLayerSelected, false}, {Hint::LayersShown, false},        {Hint::TextLayoutChanged, false},
};

TEST_F(TextEditingEnds, TypingKeepsEditingAsOneStepAndChangesFromElsewhereEndIt)
{
    const int before = Stack().UndoSize();
    CTypeLayer& layer = TypeNewTextLayer("Hello");
    EXPECT_TRUE(Editing()) << "typing is the tool's own change";
    EXPECT_EQ(Stack().UndoSize(), before + 2) << "the new layer, then the typing as one step";
    std::u32string text = U"Hello";

    for (const HintCase& row : kHintCases) {
        SCOPED_TRACE(int(row.hint));
        // A click into the text takes up the editing again.
        Click(layer.GetBounds().CenterPoint());
        ASSERT_TRUE(Editing());
        doc->UpdateAllViews(nullptr, row.hint);
        EXPECT_EQ(Editing(), !row.endsEditing);
        CPoint top, bottom;
        EXPECT_EQ(Tool().GetCaretLine(top, bottom), !row.endsEditing);
        TypeIntoView(*view, "x");
        if (!row.endsEditing) text.insert(size_t(layer.GetLayout()->GetSelection()->GetCaret() - 1), U"x");
        EXPECT_EQ(layer.GetProsel()->GetText(), text) << "keys type only while editing";
    }
}

TEST_F(TextEditingEnds, LayerNewThroughTheMenuEndsTheEditingAndUndoStepsBackThroughBoth)
{
    const int layers = doc->GetLayerCount();
    CTypeLayer& layer = TypeNewTextLayer("Hi");
    ASSERT_TRUE(Editing());
    CommandAccepted(ID_LAYER_NEW);
    ASSERT_EQ(doc->GetLayerCount(), layers + 2);
    EXPECT_FALSE(Editing());
    TypeIntoView(*view, "z");
    EXPECT_EQ(layer.GetProsel()->GetText(), U"Hi");

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetLayerCount(), layers + 1);
    EXPECT_EQ(layer.GetProsel()->GetText(), U"Hi");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(layer.GetProsel()->GetText(), U"") << "the typing was one step";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetLayerCount(), layers);
}

// Text typed with the text selection tool waits in the document; a change made elsewhere
// turns it into the selection as a step of its own after that change's step.
struct PendingCase {
    const char* name;
    std::function<void(TextEditingEnds&)> prepare;
    std::function<void(TextEditingEnds&)> change;
    int layersChangedBy; // the change's effect on the layer count
    int stepsChangedBy;  // the change's effect on the undo list, the text's step left out
};

void PrintTo(const PendingCase& row, std::ostream* out) { *out << row.name; }

struct PendingTextEndsOnChange : TextEditingEnds, ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingTextEndsOnChange, TheTextBecomesTheSelectionAsItsOwnStep)
{
    const PendingCase& row = GetParam();
    if (row.prepare) row.prepare(*this);
    const int layers = doc->GetLayerCount();
    const int steps = Stack().UndoSize();
    Command(ID_TEXT1);
    Click({40, 100});
    TypeIntoView(*view, "Hi");
    ASSERT_TRUE(HasPendingTextCreation(*doc));
    ASSERT_EQ(GetTextCreationLayer(*doc)->GetProsel()->GetText(), U"Hi");

    row.change(*this);
    EXPECT_FALSE(Editing());
    QCoreApplication::processEvents();
    EXPECT_FALSE(HasPendingTextCreation(*doc));
    EXPECT_TRUE(HasSelection());
    EXPECT_EQ(doc->GetLayerCount(), layers + row.layersChangedBy);
    ASSERT_EQ(Stack().UndoSize(), steps + row.stepsChangedBy + 1);
    EXPECT_EQ(Stack().RedoSize(), 0);

    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(HasSelection()) << "the text's step is the newest";
    EXPECT_EQ(doc->GetLayerCount(), layers + row.layersChangedBy);
    Command(ID_EDIT_REDO);
    EXPECT_TRUE(HasSelection());
}

const PendingCase kPendingCases[] = {
    {"LayerNew", {}, [](TextEditingEnds& t) { t.CommandAccepted(ID_LAYER_NEW); }, 1, 1},
    {"UndoOfAnEarlierStep", [](TextEditingEnds& t) { t.CommandAccepted(ID_LAYER_NEW); },
     [](TextEditingEnds& t) { t.Command(ID_EDIT_UNDO); }, -1, -1},
    {"LayerDelete", [](TextEditingEnds& t) { t.CommandAccepted(ID_LAYER_NEW); },
     [](TextEditingEnds& t) { t.Command(ID_LAYER_DELETE); }, -1, 1},
};

INSTANTIATE_TEST_SUITE_P(Changes, PendingTextEndsOnChange, ::testing::ValuesIn(kPendingCases),
                         [](const ::testing::TestParamInfo<PendingCase>& info) { return std::string(info.param.name); });

} // namespace
