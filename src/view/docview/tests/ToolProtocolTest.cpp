// The mouse-tool base driven through a shown document view: tracking, Esc, modifier keys,
// the arrow-key nudge and the canvas policy.
#include "src/view/docview/tests/ViewTestSupport.h"

#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Logs the tracking steps it is given.
class StepTool : public CBaseMt {
public:
    // The canvas policy is fixed at construction, so one class serves both as a tool that wants a
    // full-canvas layer and as one that does not.
    explicit StepTool(int id, bool fullCanvas = false) : CBaseMt(id), m_fullCanvas(fullCanvas) {}
    std::vector<std::string> steps;

protected:
    void OnBeginTrack() override { steps.push_back("begin"); }
    // Keeps the modifier and button bits in the log, so a test can tell a step made with the
    // button held (1) from one made after release (0).
    void Track(UINT flags) override { steps.push_back("track " + std::to_string(flags)); }
    void EndTrack(UINT) override { steps.push_back("end"); }
    void OnCancelTrack() override { steps.push_back("cancel"); }
    void OnEndTrack() override { steps.push_back("after"); }
    bool WantsFullCanvasLayer() const override { return m_fullCanvas; }

private:
    bool m_fullCanvas;
};

// Waits after each press for the mouse to move, and logs how the wait ended.
class WaitingTool : public CBaseMt {
public:
    using CBaseMt::CBaseMt;
    std::vector<std::string> ends;

protected:
    // Replaces the immediate start of tracking: the press only starts a wait, whose outcome
    // arrives later in OnPressWaitEnded.
    void BeginTracking(UINT flags, CPoint point) override { WaitForMouseMove(flags, point); }
    void OnPressWaitEnded(bool dragged, UINT, CPoint point) override
    {
        // Only x is logged, so the presses and moves of a test need different x values to be told
        // apart.
        ends.push_back(std::string(dragged ? "drag " : "click ") + std::to_string(point.x));
    }
};

// Member order matters: ShowView dereferences the document, so that comes first. Destruction runs
// in reverse, so the view goes before the document it points to, and the main window outlives
// both.
struct ToolProtocol : ::testing::Test {
    TestMainWindow main;
    std::unique_ptr<CTavrinDoc> document = MakeViewDocument({100, 80});
    std::unique_ptr<CTavrinView> view = ShowView(*document);
    // A plain pointer for reading the log; the fixture hands the tool to the manager and never
    // deletes it itself.
    StepTool* tool = new StepTool(4343);
    CToolManager& manager = CToolManager::Instance();

    ToolProtocol()
    {
        // The manager comes from Instance() and is not owned by the fixture, so it is emptied
        // before and after each test to keep tools from carrying over.
        manager.RemoveAllTools();
        manager.AddTool(tool);
        manager.SetActiveView(true, view.get(), nullptr);
        manager.SelectTool(4343);
    }
    // A destructor body runs before the members are destroyed, so the tools are removed while the
    // view and document still exist.
    ~ToolProtocol() override { manager.RemoveAllTools(); }

    void Mouse(QEvent::Type type, CPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QPointF p(at.x, at.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // Qt wants the buttons still held after the event: none on a release, the left one
        // otherwise. Each move therefore counts as made with the button down.
        QMouseEvent event(type, p, p, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        // sendEvent delivers synchronously, so the effects can be checked as soon as this returns.
        QCoreApplication::sendEvent(view.get(), &event);
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers keys = Qt::NoModifier, bool repeat = false)
    {
        QKeyEvent event(type, key, keys, QString(), repeat);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    CPoint SelectionTopLeft() const { return document->GetSelectionRegion()->GetBounds().TopLeft(); }
    // The unchecked cast relies on MakeViewDocument having installed a LumivexCmdStack.
    int UndoSteps() const { return static_cast<LumivexCmdStack*>(document->GetCommandStack())->UndoSize(); }
};

} // namespace

TEST_F(ToolProtocol, EscEndsADragWithoutItsEndTrack)
{
    Mouse(QEvent::MouseButtonPress, {10, 10});
    Mouse(QEvent::MouseMove, {20, 15});
    Key(QEvent::KeyPress, Qt::Key_Shift); // the drag re-runs with Shift (Qt adds the key's own modifier)
    ASSERT_TRUE(tool->IsTracking());
    EXPECT_EQ(tool->GetMode(), CBaseMt::kModeRubberBand);
    Key(QEvent::KeyPress, Qt::Key_Escape);
    // The press logs "begin" and the first "track 1", the move the second. Shift re-runs the step
    // with 4, the Shift bit without the button bit. Esc puts "cancel" where a release has "end",
    // and "after" follows in both cases.
    EXPECT_EQ(tool->steps, (std::vector<std::string>{"begin", "track 1", "track 1", "track 4", "cancel", "after"}));
    EXPECT_FALSE(tool->IsTracking());
    EXPECT_EQ(tool->GetMode(), CBaseMt::kModeNone);

    // A release after the cancel is not a drag's end; the next drag ends normally.
    tool->steps.clear();
    Mouse(QEvent::MouseButtonRelease, {20, 15});
    Mouse(QEvent::MouseButtonPress, {10, 10});
    Mouse(QEvent::MouseButtonRelease, {30, 30});
    // The stray release adds nothing before "begin". The real release first tracks once more with
    // no button (0), then ends, which is why the current point below is the release point and not
    // the press point.
    EXPECT_EQ(tool->steps, (std::vector<std::string>{"begin", "track 1", "track 0", "end", "after"}));
    EXPECT_EQ(tool->GetCurrentPoint(), CPoint(30, 30));
}

TEST_F(ToolProtocol, AHeldArrowKeyMovesTheSelectionAsOneUndoStep)
{
    // Pressed before a selection exists, so it must not start a nudge.
    Key(QEvent::KeyPress, Qt::Key_Right);
    EXPECT_FALSE(tool->IsNudging()) << "no selection, no nudge";
    document->SetSelectionRegion([] {
        auto region = std::make_unique<CRegion>(8);
        region->Create(CRect(20, 20, 40, 30), 255, 8);
        return region;
    }());
    view->SetZoom(1, 1);
    struct Case {
        Qt::KeyboardModifiers keys;
        int key;
        QEvent::Type end; // how the nudge ends
        CPoint reached;
    };
    // Each case sends three presses from (20, 20). Plain arrows move 1 pixel a press, so Right
    // reaches x = 23 and Left x = 17; with Shift it is 10 a press, so Up reaches y = 20 - 30 =
    // -10, outside the canvas. Unlike a cancelled mouse drag, a nudge ended by Esc keeps its move
    // and its undo step.
    const Case cases[] = {
        {Qt::NoModifier, Qt::Key_Right, QEvent::KeyRelease, {23, 20}},
        {Qt::ShiftModifier, Qt::Key_Up, QEvent::KeyRelease, {20, -10}},
        {Qt::NoModifier, Qt::Key_Left, QEvent::KeyPress, {17, 20}}, // ended by Esc
    };
    for (const Case& c : cases) {
        // Read anew for each case, because the undo at the end of the loop changes the stack.
        const int steps = UndoSteps();
        Key(QEvent::KeyPress, c.key, c.keys);
        // Auto-repeat presses, as a held key sends them, must extend the running nudge and not
        // start another undo step.
        Key(QEvent::KeyPress, c.key, c.keys, true);
        Key(QEvent::KeyPress, c.key, c.keys, true);
        EXPECT_TRUE(tool->IsNudging());
        if (c.end == QEvent::KeyRelease) Key(QEvent::KeyRelease, c.key, c.keys);
        else Key(QEvent::KeyPress, Qt::Key_Escape);
        EXPECT_FALSE(tool->IsNudging());
        EXPECT_EQ(SelectionTopLeft(), c.reached) << c.key;
        EXPECT_EQ(UndoSteps(), steps + 1) << c.key;
        // One undo must take back all three presses; it also puts the selection back at (20, 20)
        // for the next case.
        static_cast<LumivexCmdStack*>(document->GetCommandStack())->Undo();
        EXPECT_EQ(SelectionTopLeft(), CPoint(20, 20)) << c.key;
    }
}

TEST_F(ToolProtocol, APaintingToolGrowsTheLayerToTheCanvasAndTheNextToolTrimsIt)
{
    auto small = std::make_unique<CLayer>();
    small->CreateBitmap({20, 10}, ColourMode::RGB, 8, true);
    small->FillColour(0x0000FF, 100, nullptr, 7);
    small->Offset(CPoint(30, 40));
    // Taken before the move, which leaves the pointer empty; handing over a unique_ptr does not
    // change the layer's address.
    CLayer& layer = *small;
    document->AddLayer(std::move(small), true);
    manager.AddTool(new StepTool(4444, true));
    manager.AddTool(new StepTool(4545));

    // Selecting the tool is enough to grow the 20 x 10 layer to 100 x 80. The old pixels keep
    // their canvas position, and the added area has alpha 0.
    manager.SelectTool(4444);
    EXPECT_EQ(layer.GetBounds(), CRect(0, 0, 100, 80));
    EXPECT_EQ(layer.GetPixelAt({35, 45}) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(layer.GetPixelAt({5, 5}) >> 24, 0u);

    document->SetDialogPreview(true);
    // This tool does not want a full canvas, yet the layer stays large while the preview is on.
    manager.SelectTool(4545);
    EXPECT_EQ(layer.GetBounds(), CRect(0, 0, 100, 80)) << "not while a dialog previews";
    document->SetDialogPreview(false);
    // Neither 4545 nor 4343 asks for the canvas, so the trim put off during the preview is made up
    // at this later switch. The bounds return to the original (30, 40) to (50, 50).
    manager.SelectTool(4343);
    EXPECT_EQ(layer.GetBounds(), CRect(30, 40, 50, 50));
    EXPECT_EQ(layer.GetPixelAt({35, 45}) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(ToolProtocol, APressWaitsForAMoveForAQuarterOfASecond)
{
    auto now = std::chrono::steady_clock::time_point();
    // The test moves time by hand through the captured variable. The clock holds a reference to a
    // local, so it has to be replaced before the test returns; the EXPECT checks in between do not
    // leave early.
    CBaseMt::SetClock([&now] { return now; });
    auto* waiting = new WaitingTool(4646);
    manager.AddTool(waiting);
    manager.SelectTool(4646);

    Mouse(QEvent::MouseButtonPress, {10, 10});
    Mouse(QEvent::MouseButtonRelease, {10, 10}); // released first: a click
    Mouse(QEvent::MouseButtonPress, {20, 10});
    Mouse(QEvent::MouseMove, {21, 11}); // moved: a drag from the move
    Mouse(QEvent::MouseButtonPress, {30, 10});
    now += std::chrono::milliseconds(240);
    // The timer message is sent directly. At 240 ms the wait must go on, so a tick alone does not
    // end it.
    view->SendMessage(WM_TIMER, CBaseMt::kPressWaitTimer);
    EXPECT_TRUE(waiting->IsWaitingForMove());
    // This makes exactly 250 ms, which already counts as time up.
    now += std::chrono::milliseconds(10);
    view->SendMessage(WM_TIMER, CBaseMt::kPressWaitTimer); // the time is up: a drag from the press
    EXPECT_FALSE(waiting->IsWaitingForMove());
    // A drag begun by a move reports the move's point (21, not 20); one begun by the timer reports
    // the press point (30).
    EXPECT_EQ(waiting->ends, (std::vector<std::string>{"click 10", "drag 21", "drag 30"}));
    CBaseMt::SetClock([] { return std::chrono::steady_clock::now(); });
}
