// The blemish remover driven through a shown view with a fake clock: a click heals with a
// found source (also when the press outlasts its wait without moving), a held press chooses the
// source, the search shows its progress, Ctrl + wheel sizes, and Esc takes a heal on screen back
// through the command stack.
#include "src/tools/brush/tests/BrushToolFixture.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/retouch/BlemishRemovalMt.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/progress/ProgressSink.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::chrono::steady_clock::time_point g_brNow;

struct BlemishTest : BrushToolTest {
    CTavrinView* view = nullptr;
    CBlemishRemovalMt* tool = nullptr;

    BlemishTest() { CBaseMt::SetClock([] { return g_brNow; }); }
    ~BlemishTest() override { CBaseMt::SetClock(nullptr); }

    // A grey gradient with a dark spot at (60, 40).
    void SetUpSpot()
    {
        view = &AddView(CSize(160, 100));
        LockedBitmap& bitmap = *Doc(*view).GetActiveLayer()->GetBitmap();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x) {
                const bool spot = (x - 60) * (x - 60) + (y - 40) * (y - 40) <= 9;
                const BYTE value = spot ? 0 : BYTE(60 + x);
                const CRect pixel(x, y, x + 1, y + 1);
                bitmap.Clear(0xFF000000u | value * 0x010101u, &pixel);
            }
        tool = &Use<CBlemishRemovalMt>(ID_TOOL_BLEMISH_REMOVAL);
        tool->SetSize(8);
    }
    BYTE Grey(CPoint p) { return BYTE(Pixel(*Doc(*view).GetActiveLayer(), p) & 0xFF); }
};

TEST_F(BlemishTest, AQuickClickHealsWithAFoundSourceAsOneStep)
{
    SetUpSpot();
    CTavrinDoc& doc = Doc(*view);
    const int steps = Stack(doc).UndoSize();
    Mouse(*view, QEvent::MouseMove, {60, 40});
    Mouse(*view, QEvent::MouseButtonPress, {60, 40});
    g_brNow += std::chrono::milliseconds(100);
    Mouse(*view, QEvent::MouseButtonRelease, {60, 40});
    EXPECT_EQ(tool->GetTarget(), CPoint(60, 40));
    EXPECT_EQ(tool->GetHealRadius(), 8);
    EXPECT_NE(tool->GetSource(), CPoint(CBlemishRemovalMt::kNone, CBlemishRemovalMt::kNone)) << "the found source";
    EXPECT_NE(tool->GetSource(), CPoint(60, 40));
    EXPECT_NEAR(Grey({60, 40}), 120, 4) << "healed";
    ASSERT_EQ(Stack(doc).UndoSize(), steps + 1);
    EXPECT_EQ(LastStep(doc), "Blemish Removal");

    // Esc takes the heal back through the stack: history and pixels agree.
    Key(*view, QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(Grey({60, 40}), 0);
    EXPECT_EQ(Stack(doc).UndoSize(), steps);
    EXPECT_EQ(tool->GetTarget(), CPoint(CBlemishRemovalMt::kNone, CBlemishRemovalMt::kNone));
}

TEST_F(BlemishTest, APressHeldForTheWaitChoosesTheSource)
{
    SetUpSpot();
    Mouse(*view, QEvent::MouseMove, {60, 40});
    Mouse(*view, QEvent::MouseButtonPress, {60, 40});
    g_brNow += std::chrono::milliseconds(250);
    tool->OnPressWaitTimer();
    EXPECT_EQ(tool->GetMode(), CBlemishRemovalMt::kModeChooseSource);
    Mouse(*view, QEvent::MouseMove, {100, 40});
    Mouse(*view, QEvent::MouseButtonRelease, {100, 40});
    EXPECT_EQ(tool->GetSource(), CPoint(100, 40));
    EXPECT_NEAR(Grey({60, 40}), 120, 4) << "the source's colour shifted to the spot's surroundings";

    // A second heal moved by its circle takes the first back and heals again: still one step.
    CTavrinDoc& doc = Doc(*view);
    const int steps = Stack(doc).UndoSize();
    Mouse(*view, QEvent::MouseMove, {101, 41});
    EXPECT_EQ(tool->GetMode(), CBlemishRemovalMt::kModeInSource);
    Drag(*view, {{101, 41}, {121, 41}});
    EXPECT_EQ(tool->GetSource(), CPoint(120, 40));
    EXPECT_EQ(Stack(doc).UndoSize(), steps);
}

TEST_F(BlemishTest, APressThatEndsItsWaitWithoutLeavingThePressPointHealsFromAFoundSource)
{
    // The window system repeats a move at the press point (after a menu closes, on entering the
    // view), and a slow click outlasts the wait: neither chooses the spot itself as its source.
    SetUpSpot();
    CTavrinDoc& doc = Doc(*view);
    const int steps = Stack(doc).UndoSize();
    for (const bool byTimer : {true, false}) {
        SCOPED_TRACE(byTimer ? "held past the wait" : "a move at the press point");
        Mouse(*view, QEvent::MouseMove, {60, 40});
        Mouse(*view, QEvent::MouseButtonPress, {60, 40});
        if (byTimer) {
            g_brNow += std::chrono::milliseconds(300);
            tool->OnPressWaitTimer();
        } else {
            Mouse(*view, QEvent::MouseMove, {60, 40});
        }
        ASSERT_EQ(tool->GetMode(), CBlemishRemovalMt::kModeChooseSource);
        Mouse(*view, QEvent::MouseMove, {61, 41});
        Mouse(*view, QEvent::MouseButtonRelease, {61, 41});
        EXPECT_NE(tool->GetSource(), CPoint(CBlemishRemovalMt::kNone, CBlemishRemovalMt::kNone)) << "the found source";
        EXPECT_GT(std::abs(tool->GetSource().x - 60) + std::abs(tool->GetSource().y - 40), 8);
        EXPECT_NEAR(Grey({60, 40}), 120, 4) << "healed";
        EXPECT_EQ(Stack(doc).UndoSize(), steps + 1);
        Key(*view, QEvent::KeyPress, Qt::Key_Escape);
        ASSERT_EQ(Grey({60, 40}), 0) << "taken back for the next case";
    }
}

// What the status bar would show.
struct RecordedProgress : IProgressSink {
    std::string caption;
    std::vector<long long> positions;
    bool ended = false;
    void SetProgressText(const std::string& text) override { caption = text; }
    void SendProgress(long long position, long long) override { positions.push_back(position); }
    void EndProgress() override { ended = true; }
};

TEST_F(BlemishTest, TheSearchForASourceShowsItsProgressInTheStatusBar)
{
    SetUpSpot();
    RecordedProgress bar;
    SetProgressSink(&bar);
    Mouse(*view, QEvent::MouseMove, {60, 40});
    Mouse(*view, QEvent::MouseButtonPress, {60, 40});
    Mouse(*view, QEvent::MouseButtonRelease, {60, 40});
    SetProgressSink(nullptr);
    EXPECT_EQ(bar.caption, "Removing blemish");
    ASSERT_GT(bar.positions.size(), 2u);
    EXPECT_TRUE(std::is_sorted(bar.positions.begin(), bar.positions.end()));
    EXPECT_GT(bar.positions.back(), 50);
    EXPECT_TRUE(bar.ended);
    EXPECT_NEAR(Grey({60, 40}), 120, 4) << "healed";
}

TEST_F(BlemishTest, CtrlWheelStepsTheSizeWithinItsRange)
{
    SetUpSpot();
    struct Case {
        int size, delta, expected;
    };
    for (const Case c : {Case{500, 120, 500}, Case{1, -120, 1}, Case{25, -120, 24}, Case{25, 120, 26}}) {
        tool->SetSize(c.size);
        EXPECT_TRUE(tool->OnMouseWheel(MK_CONTROL, c.delta, CPoint()));
        EXPECT_EQ(tool->GetSize(), c.expected);
    }
    EXPECT_FALSE(tool->OnMouseWheel(0, 120, CPoint())) << "without Ctrl the view scrolls";
}

} // namespace
