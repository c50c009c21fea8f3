// The text tool in the running program, offscreen: a click with tool 11821 makes a text layer,
// typed keys fill it as one undo step, the bold button and undo act on it, and the text and
// its pixels come back from a saved native file.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/ViewKeys.h"
#include "platform/common/OCMessage.h"
#include "platform/prosel/Prosel.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/text/TextMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QImage>

namespace {

// The text tool is driven here by mouse events sent straight to the view, and drawn text is
// measured by counting a layer's pixels that are not fully transparent. The tests start a white
// picture, set the zoom to 1:1, pick the text tool and press and release in the view, which puts a
// new text layer on top of the document. Keys then go in through the view, and the results are
// read from the layer's text, its bitmap, the undo stack or a grab of the view.
struct TextToolEndToEnd : RunningProgram {
    // Takes a document point and maps it to the view, because Qt mouse events carry widget
    // coordinates.
    void Mouse(CTavrinView& view, QEvent::Type type, CPoint docPoint)
    {
        const CPoint at = view.DocToView(docPoint);
        const QPointF p(at.x, at.y);
        // Qt keeps two button values: the one that caused the event, which is none for a move, and
        // those held after it, which is none for a release. A move sent through this helper
        // therefore reports the left button as held, even when no press came before it.
        QMouseEvent event(type, p, view.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the caller can check the result on its next line.
        QCoreApplication::sendEvent(&view, &event);
    }
    static int Covered(const CLayer& layer)
    {
        // The const_cast is there to call GetBitmap on a const layer; the bitmap is only read.
        const LockedBitmap* bitmap = const_cast<CLayer&>(layer).GetBitmap();
        int covered = 0;
        // Testing the pointer in the loop condition makes a layer without a bitmap count as 0.
        // Byte 3 of each 4-byte pixel is its alpha, and any value above zero counts, so soft glyph
        // edges are included.
        for (int y = 0; bitmap && y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x) covered += bitmap->GetRow(y)[4 * x + 3] != 0;
        return covered;
    }
};

TEST_F(TextToolEndToEnd, ClickTypeBoldUndoSaveAndReopen)
{
    Start(QSize(400, 200), qRgb(255, 255, 255));
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    Command(ID_TOOL_TEXT);
    ASSERT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_TEXT));

    const int layersBefore = doc.GetLayerCount();
    Mouse(view, QEvent::MouseButtonPress, {40, 100});
    Mouse(view, QEvent::MouseButtonRelease, {40, 100});
    ASSERT_EQ(doc.GetLayerCount(), layersBefore + 1);
    auto* layer = dynamic_cast<CTypeLayer*>(doc.GetTopLayer());
    // The rest of the test works through this pointer. The undos below go back over the bold and
    // the typing only, so the same layer stays in use to the end.
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), "Layer 1");

    TypeIntoView(view, "Hello");
    EXPECT_EQ(layer->GetProsel()->GetText(), U"Hello");
    // Pixel count of the plain text, the yardstick for bold, for the undo of bold and for the
    // reopened copy. Being above zero shows that the keys reached the bitmap and not just the
    // stored text.
    const int regular = Covered(*layer);
    EXPECT_GT(regular, 0);
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    // Later counts are relative to this one, so it does not matter how many steps the click and
    // the typing left behind.
    const int stepsAfterTyping = stack.UndoSize();

    // Shift+Home selects the line; bold thickens every glyph; undo takes bold back.
    PressKeyInView(view, Qt::Key_Home, Qt::ShiftModifier);
    // The selection was made from right to left, from 5 back to 0, yet start is the smaller index.
    // The end is exclusive: 0 to 5 covers the five letters of "Hello".
    EXPECT_EQ(layer->GetLayout()->GetSelection()->GetStart(), 0);
    EXPECT_EQ(layer->GetLayout()->GetSelection()->GetEnd(), 5);
    Command(ID_TEXT_BOLD);
    EXPECT_TRUE(layer->GetProsel()->GetAtts(0)->GetBool(Prosel::GlyphBoolBold));
    EXPECT_GT(Covered(*layer), regular);
    // Must hold before undoing: had bold made no step of its own, the next Undo would take back
    // the typing instead.
    ASSERT_EQ(stack.UndoSize(), stepsAfterTyping + 1);
    stack.Undo();
    EXPECT_FALSE(layer->GetProsel()->GetAtts(0)->GetBool(Prosel::GlyphBoolBold));
    EXPECT_EQ(Covered(*layer), regular);
    // The typing was one step: undoing it empties the text.
    stack.Undo();
    EXPECT_EQ(layer->GetProsel()->GetText(), U"");
    // Puts the letters back for the save below. Bold stays undone, so the saved text is the plain
    // one that was counted in regular.
    stack.Redo();
    EXPECT_EQ(layer->GetProsel()->GetText(), U"Hello");

    const std::filesystem::path path = files.path().toStdString() + "/text.vxd";
    doc.SetNativeFormat(true);
    // Asserted because the next line opens this very path.
    ASSERT_TRUE(CDocumentFile(doc, *app.GetDocTemplate()).OnSaveDocument(path, true));
    CChildFrame* frame = app.GetDocumentWindows()->OpenDocumentFile(path);
    ASSERT_NE(frame, nullptr);
    CTavrinDoc* reopened = frame->GetView()->GetDocument();
    auto* copy = dynamic_cast<CTypeLayer*>(reopened->GetTopLayer());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProsel()->GetText(), U"Hello");
    EXPECT_EQ(copy->GetBounds(), layer->GetBounds());
    EXPECT_EQ(Covered(*copy), regular);
}

// Each typed letter shows in the view at once, with no zoom change or other full redraw: the
// view's dark pixels grow with every key.
TEST_F(TextToolEndToEnd, TypedLettersShowInTheViewKeyByKey)
{
    // A picture that the view shows whole.
    Start(QSize(200, 120), qRgb(255, 255, 255));
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    Command(ID_TOOL_TEXT);
    // Grabbing renders the whole view, so the count also holds dark pixels that are not text; only
    // differences between two calls mean anything. A grey value below 64 leaves out the white
    // picture and the lighter edge pixels of the glyphs.
    const auto darkShown = [&view] {
        const QImage shown = view.grab().toImage();
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 64;
        return dark;
    };
    Mouse(view, QEvent::MouseButtonPress, {20, 60});
    Mouse(view, QEvent::MouseButtonRelease, {20, 60});
    // Taken after the click and before the first key, so that whatever the new, empty text shows
    // is already in the count.
    int before = darkShown();
    for (const char c : std::string("Hello")) {
        TypeIntoView(view, std::string(1, c));
        const int now = darkShown();
        EXPECT_GT(now, before) << c;
        // Moving the baseline along makes each letter add dark pixels of its own; a late repaint
        // that showed several letters together would fail at the first key.
        before = now;
    }
}

// With an alpha channel as edit target the tool forbids and makes nothing. A click makes text
// of the default size and a drag text as high as the drag; while text is edited, a click
// outside it only ends the editing.
TEST_F(TextToolEndToEnd, APaintbrushPressOnTextSaysToRasterizeAndLeavesTheTextAlone)
{
    Start(QSize(400, 200), qRgb(255, 255, 255));
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    Command(ID_TOOL_TEXT);
    Mouse(view, QEvent::MouseButtonPress, {40, 100});
    Mouse(view, QEvent::MouseButtonRelease, {40, 100});
    PressKeyInView(view, Qt::Key_A, Qt::NoModifier, "a");
    auto* layer = dynamic_cast<CTypeLayer*>(doc.GetTopLayer());
    ASSERT_NE(layer, nullptr);
    const int steps = GetCommandStack(&doc)->UndoSize();

    std::vector<std::string> messages;
    // Collects the messages for the checks below. The handler holds a reference to the local
    // vector, so it has to be taken out again before the test returns; no ASSERT stands between
    // here and the reset, as an early return would leave the handler pointing at a dead vector.
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    Command(ID_TOOL_PAINTBRUSH);
    // Five pixels right of and above the point where the text was begun, to land on the letter
    // "a".
    Mouse(view, QEvent::MouseMove, {45, 95});
    Mouse(view, QEvent::MouseButtonPress, {45, 95});
    Mouse(view, QEvent::MouseButtonRelease, {45, 95});
    OCSetMessageHandler({});
    // One message for move, press and release together: hovering and letting go add none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Layers > Rasterize Layer"), std::string::npos) << messages[0];
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), steps);
    EXPECT_EQ(layer->GetProsel()->GetText(), U"a");
}

TEST_F(TextToolEndToEnd, PressesMakeTextOfTheDraggedSizeOrOnlyEndTheEditing)
{
    Start(QSize(400, 200), qRgb(255, 255, 255));
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    Command(ID_TOOL_TEXT);
    CBaseMt& tool = *CToolManager::Instance().GetCurrentTool();
    const int layers = doc.GetLayerCount();

    doc.SetEditTarget(EditTarget::AlphaChannel);
    Mouse(view, QEvent::MouseMove, {40, 100});
    // Starts as another shape, so the forbidden cursor can only have come from GetCursor.
    Qt::CursorShape cursor = Qt::ArrowCursor;
    ASSERT_TRUE(tool.GetCursor(cursor));
    EXPECT_EQ(cursor, Qt::ForbiddenCursor);
    Mouse(view, QEvent::MouseButtonPress, {40, 100});
    Mouse(view, QEvent::MouseButtonRelease, {40, 100});
    EXPECT_EQ(doc.GetLayerCount(), layers);
    // Back to the layer's pixels, since the presses below are expected to make text.
    doc.SetEditTarget(EditTarget::LayerPixels);

    struct Press {
        CPoint from, to;
        int size; // 1/32 pixel
    };
    // The first row is a plain click, with from equal to to, and expects the default size. The
    // second drags up from y 100 to y 52, which is 48 pixels or 48 * 32 = 1536 units. Its width is
    // 50 pixels, so a size taken from the width would give 1600 and fail.
    const Press presses[] = {{{40, 100}, {40, 100}, Prosel::kDefaultGlyphSize}, {{150, 100}, {200, 52}, 48 * 32}};
    for (const Press& press : presses) {
        SCOPED_TRACE(press.size);
        const int before = doc.GetLayerCount();
        Mouse(view, QEvent::MouseButtonPress, press.from);
        Mouse(view, QEvent::MouseMove, press.to);
        Mouse(view, QEvent::MouseButtonRelease, press.to);
        ASSERT_EQ(doc.GetLayerCount(), before + 1);
        auto* layer = dynamic_cast<CTypeLayer*>(doc.GetTopLayer());
        ASSERT_NE(layer, nullptr);
        PressKeyInView(view, Qt::Key_A, Qt::NoModifier, "a");
        ASSERT_EQ(layer->GetProsel()->GetText(), U"a");
        // Read from the typed letter, so the size must have carried over from the press to the
        // text entered after it.
        EXPECT_EQ(layer->GetProsel()->GetAtts(0)->GetInt(Prosel::GlyphIntSize), press.size);

        // A click away from the text ends the editing and makes nothing.
        Mouse(view, QEvent::MouseButtonPress, {300, 30});
        Mouse(view, QEvent::MouseButtonRelease, {300, 30});
        EXPECT_EQ(doc.GetLayerCount(), before + 1);
        EXPECT_EQ(doc.GetTextRoot()->GetCurrentSelection(), nullptr);
        // With no current selection left, a further key must not reach the layer, which keeps its
        // single "a".
        PressKeyInView(view, Qt::Key_B, Qt::NoModifier, "b");
        EXPECT_EQ(layer->GetProsel()->GetText(), U"a");
    }
}

TEST_F(TextToolEndToEnd, EditCopyAndPasteMoveTheSelectedTextAsOneStep)
{
    Start(QSize(400, 200), qRgb(255, 255, 255));
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    view.SetZoom(1, 1);
    Command(ID_TOOL_TEXT);
    Mouse(view, QEvent::MouseButtonPress, {40, 100});
    Mouse(view, QEvent::MouseButtonRelease, {40, 100});
    auto* layer = dynamic_cast<CTypeLayer*>(doc.GetTopLayer());
    ASSERT_NE(layer, nullptr);
    TypeIntoView(view, "abcd");
    ASSERT_EQ(layer->GetProsel()->GetText(), U"abcd");
    // The tests below set the range directly on the layout's selection instead of using keys.
    Prosel::CSelection& selection = *layer->GetLayout()->GetSelection();
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();

    // The end is exclusive: 1 to 3 of "abcd" is "bc".
    selection.Set(1, 3);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "bc");
    EXPECT_EQ(stack.UndoSize(), steps) << "copying is no step";

    // Replaces the copied "bc" with text that has a two-character line end, to see how paste
    // converts it.
    QGuiApplication::clipboard()->setText("x\r\ny");
    // An empty range after the last letter, so the paste inserts and replaces nothing.
    selection.Set(4, 4);
    ASSERT_TRUE(Enabled(ID_EDIT_PASTE_INTOSELECTION));
    Command(ID_EDIT_PASTE_INTOSELECTION);
    // The pair "\r\n" arrives as one "\n": four letters plus "x", "\n" and "y" make seven
    // characters.
    EXPECT_EQ(layer->GetProsel()->GetText(), U"abcdx\ny") << "a pasted line end starts a paragraph";
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    stack.Undo();
    EXPECT_EQ(layer->GetProsel()->GetText(), U"abcd");
}

// The caret follows typing, the caret keys and clicks into the text, hides while a range is
// selected, and blinks on timer 1028 only while the view has the keyboard focus; none of it
// is an undo step.
TEST_F(TextToolEndToEnd, CaretFollowsKeysAndClicksAndBlinksWithTheFocus)
{
    Start(QSize(400, 200), qRgb(255, 255, 255));
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    CTavrinDoc& doc = *view.GetDocument();
    QWidget* frame = app.m_pMainWnd->GetWidget();
    // Qt gives keyboard focus only to a widget in the active window, so the frame is shown and
    // activated, and the pending events are handled, before the focus checks further down can
    // work.
    frame->resize(900, 700);
    frame->show();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    QCoreApplication::processEvents();
    view.SetZoom(1, 1);
    Command(ID_TOOL_TEXT);
    // A cast to a reference throws if another tool is current, so no null check is needed.
    auto& tool = dynamic_cast<CTextMt&>(*CToolManager::Instance().GetCurrentTool());
    Mouse(view, QEvent::MouseButtonPress, {40, 100});
    Mouse(view, QEvent::MouseButtonRelease, {40, 100});
    CPoint top, bottom;
    // The line comes back in view coordinates: the test converts it with ViewToDoc before clicking
    // and uses it unconverted on a grab of the view.
    ASSERT_TRUE(tool.GetCaretLine(top, bottom));
    const int start = top.x;
    // The key code comes from the upper-case letter, so "i" gives Key_A + 8, which is Key_I. The
    // case that is typed travels in the text argument.
    for (const char c : std::string("Hi")) PressKeyInView(view, Qt::Key_A + (std::toupper(c) - 'A'), Qt::NoModifier, QString(QChar(c)));
    ASSERT_TRUE(tool.GetCaretLine(top, bottom));
    const int end = top.x;
    EXPECT_GT(end, start + 10);
    EXPECT_GT(bottom.y, top.y + 5);
    EXPECT_EQ(top.x, bottom.x);
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();

    // Moves from behind "i" to between the two letters; the Shift+Left after it then selects "H",
    // from 1 back to 0.
    PressKeyInView(view, Qt::Key_Left, Qt::NoModifier);
    ASSERT_TRUE(tool.GetCaretLine(top, bottom));
    const int middle = top.x;
    EXPECT_GT(middle, start);
    EXPECT_LT(middle, end);
    PressKeyInView(view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(tool.GetCaretLine(top, bottom)) << "a selected range has no caret";
    EXPECT_FALSE(tool.IsCaretShown());
    // End without Shift drops the range, and the caret returns to where the typing had left it.
    PressKeyInView(view, Qt::Key_End, Qt::NoModifier);
    ASSERT_TRUE(tool.GetCaretLine(top, bottom));
    EXPECT_EQ(top.x, end);

    // A click on the text between the letters puts the caret there.
    const CPoint between = view.ViewToDoc(CPoint(middle + 1, (top.y + bottom.y) / 2));
    Mouse(view, QEvent::MouseButtonPress, between);
    Mouse(view, QEvent::MouseButtonRelease, between);
    ASSERT_TRUE(tool.GetCaretLine(top, bottom));
    EXPECT_EQ(top.x, middle);
    EXPECT_EQ(stack.UndoSize(), steps) << "moving the caret is no step";
    EXPECT_EQ(dynamic_cast<CTypeLayer*>(doc.GetTopLayer())->GetProsel()->GetText(), U"Hi");

    // The shown phase inverts the pixels under the caret; the timer flips the phase only while
    // the view has the focus.
    const QPoint probe((top.x + bottom.x) / 2, (top.y + bottom.y) / 2);
    // The comparison below needs the pixel from the shown phase first, so the caret must be
    // visible at this point.
    ASSERT_TRUE(tool.IsCaretShown());
    const QRgb shown = view.grab().toImage().pixel(probe);
    view.clearFocus();
    // The timer message is sent by hand, so the test does not wait for a real blink and knows how
    // many ticks the view got.
    view.SendMessage(WM_TIMER, CTavrinView::kTextCaretTimer, 0);
    EXPECT_TRUE(tool.IsCaretShown()) << "without the focus the caret keeps its phase";
    view.setFocus();
    ASSERT_TRUE(view.hasFocus());
    view.SendMessage(WM_TIMER, CTavrinView::kTextCaretTimer, 0);
    EXPECT_FALSE(tool.IsCaretShown());
    const QRgb hidden = view.grab().toImage().pixel(probe);
    EXPECT_NE(shown, hidden);
    view.SendMessage(WM_TIMER, CTavrinView::kTextCaretTimer, 0);
    EXPECT_TRUE(tool.IsCaretShown());
    // Two focused ticks bring the caret back to the shown phase, and drawing it again must give
    // the very same colour as before.
    EXPECT_EQ(view.grab().toImage().pixel(probe), shown);
}

} // namespace

namespace {

// The view's pixels inside a document rectangle that are not white.
int MarkedIn(CTavrinView& view, const CRect& docRect)
{
    const QImage shown = view.grab().toImage();
    // Both corners are mapped to view pixels, and right and bottom are exclusive. The rectangle
    // has to be visible in full, because QImage::pixel gives nothing usable for a point outside
    // the image.
    const CPoint from = view.DocToView(docRect.TopLeft()), to = view.DocToView(docRect.BottomRight());
    int marked = 0;
    for (int y = from.y; y < to.y; ++y)
        for (int x = from.x; x < to.x; ++x) marked += (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return marked;
}

} // namespace

TEST_F(TextToolEndToEnd, DraggingANewTextFrameShowsItsLetterAtTheDraggedHeight)
{
    Start(QSize(400, 200), qRgb(255, 255, 255));
    CTavrinView& view = *app.GetDocumentWindows()->GetActiveFrame()->GetView();
    view.SetZoom(1, 1);
    Command(ID_TOOL_TEXT);
    // The box spanned by the drag from (40, 140) to (120, 40), 80 wide and 100 high. The second
    // box starts 10 pixels to its right and catches drawing that spills over.
    const CRect letterBox(40, 40, 120, 140);
    const CRect beside(130, 40, 200, 140);
    const int letterBefore = MarkedIn(view, letterBox), besideBefore = MarkedIn(view, beside);
    Mouse(view, QEvent::MouseButtonPress, {40, 140});
    // The button is still down for the two checks that follow, so they see the preview and not a
    // finished layer.
    Mouse(view, QEvent::MouseMove, {120, 40});
    // The outline of an "A" 100 pixels high stands in the dragged box and nowhere else.
    EXPECT_GT(MarkedIn(view, letterBox), letterBefore + 100);
    EXPECT_EQ(MarkedIn(view, beside), besideBefore);
    Mouse(view, QEvent::MouseButtonRelease, {120, 40});
    EXPECT_NE(dynamic_cast<CTypeLayer*>(view.GetDocument()->GetTopLayer()), nullptr);
}
