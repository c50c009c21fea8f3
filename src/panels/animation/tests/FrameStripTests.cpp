// The frames strip and playback without the program: where a dropped frame goes, the key
// modes of a click, the clock's counting, and the strip's cells, drag scrolling and menu.
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/panels/animation/AnimationPlayback.h"
#include "src/panels/animation/FrameStripRules.h"
#include "src/panels/animation/FramesListCtrl.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Tests the rules of the frame strip and the playback clock as plain functions, then the strip
// widget itself with simulated mouse input. AnimatedDoc supplies a document with one layer shown
// in each frame, and the tests pass its changes on to the strip by hand, as a strip learns of them
// through OnDocumentUpdate. Playback ticks and automatic scrolling are called directly, so the
// results do not depend on timers.
struct AnimatedDoc {
    CTavrinDoc doc;

    // At least one frame is needed, since frame 0 becomes both the current and the selected one.
    explicit AnimatedDoc(int frames, DWORD delay = 100)
    {
        doc.SetSize(CSize(8, 8));
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(8, 8), ColourMode::RGB, 8, true);
        CLayer* added = layer.get();
        doc.AddLayer(std::move(layer), true);
        doc.SetAnimated(true);
        for (int i = 0; i < frames; ++i) {
            auto frame = std::make_unique<CFrame>();
            frame->SetDelay(delay);
            frame->AddItem(*added, 0, 0, 100, 0, nullptr, true, true, CPoint());
            doc.AddFrame(std::move(frame));
        }
        doc.SetCurrentFrame(doc.GetFrame(0));
        doc.GetFrameSelection().AddFrame(doc.GetFrame(0), true);
    }
};
} // namespace

// Side 1 is before the target, side 2 after it and side 0 no drop; -1 means that nothing moves.
// The result counts without the dragged frame: frame 0 dropped after 4 lands at 4, not 5, because
// the others close up.
TEST(FrameStripRules, ADropMovesTheFrameOnlyWhenItLandsElsewhere)
{
    const struct {
        int from, target, side, to;
    } cases[] = {
        {0, 1, 1, -1}, // just after itself
        {0, 1, 2, 1},  {3, 1, 1, 1}, {3, 1, 2, 2}, {1, 0, 2, -1}, // just before itself
        {2, 2, 1, -1}, {2, 5, 0, -1}, {0, 4, 2, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameStrip::DropIndex(c.from, c.target, c.side), c.to) << c.from << " " << c.target << " " << c.side;
    // The first flag outranks the other two, and the third makes a difference here only together
    // with the second.
    EXPECT_EQ(FrameStrip::ClickMode(true, true, true), 3);
    EXPECT_EQ(FrameStrip::ClickMode(false, true, true), 2);
    EXPECT_EQ(FrameStrip::ClickMode(false, true, false), 1);
    EXPECT_EQ(FrameStrip::ClickMode(false, false, true), 0);
}

TEST(AnimationPlayback, FramesAdvanceAtTheirDelayInTicksAndStopAfterTheLoops)
{
    const struct {
        DWORD delay;
        int ticksPerFrame;
    } cases[] = {{120, 2}, {30, 1}, {100, 2}, {250, 5}};
    // The expected counts fit a tick of 50 ms, rounded down but at least one: 120 gives 2 and 30
    // gives 1. At 250 ms the whole run takes 6 * 5 = 30 ticks.
    for (const auto& c : cases) {
        AnimatedDoc animation(3, c.delay);
        animation.doc.SetLoopCount(2);
        animation.doc.SetAnimationPlaying(true);
        CAnimationPlayback playback;
        playback.Start(animation.doc);
        int ticks = 0;
        // Tick clears the playing flag at the end of the last loop; the limit of 1000 keeps a
        // clock that never stops from hanging the test.
        while (animation.doc.IsAnimationPlaying() && ticks < 1000) {
            playback.Tick(animation.doc);
            ++ticks;
        }
        // Two loops of three frames: five advances and the stop, each after one frame's ticks.
        EXPECT_EQ(ticks, 6 * c.ticksPerFrame) << c.delay;
    }
}

TEST(AnimationPlayback, EndlessLoopsNeverStop)
{
    AnimatedDoc animation(2);
    animation.doc.SetLoopCount(1);
    animation.doc.SetLoopForever(true);
    animation.doc.SetAnimationPlaying(true);
    CAnimationPlayback playback;
    playback.Start(animation.doc);
    // With one counted loop, two frames of two ticks each would stop after 4 ticks, so 100 is far
    // past that point.
    for (int i = 0; i < 100; ++i) playback.Tick(animation.doc);
    EXPECT_TRUE(animation.doc.IsAnimationPlaying());
}

TEST(FramesListCtrl, ADelayChangeRelabelsTheCellWithoutANewThumbnail)
{
    AnimatedDoc animation(3);
    CFramesListCtrl strip(nullptr);
    strip.resize(300, 100);
    strip.OnDocumentUpdate(&animation.doc, Hint::FramesChanged, nullptr);
    ASSERT_EQ(strip.GetEntryCount(), 3);
    // Thumbnails are made while painting, so the strip is painted once; three cells of 80 fit into
    // its 300 pixels.
    strip.grab();
    ASSERT_TRUE(strip.HasThumbnail(1));
    animation.doc.GetFrame(1)->SetDelay(700);
    strip.OnDocumentUpdate(&animation.doc, Hint::FrameDelaySet, nullptr);
    EXPECT_EQ(strip.GetLabel(1), "Frame 2, 700ms");
    // Nothing was painted since the update, so a discarded thumbnail would still be missing here.
    EXPECT_TRUE(strip.HasThumbnail(1));
}

TEST(FramesListCtrl, ADragHeldBeyondTheRightEdgeScrollsOneCellPerTick)
{
    AnimatedDoc animation(10);
    CFramesListCtrl strip(nullptr);
    strip.resize(200, 100);
    strip.OnDocumentUpdate(&animation.doc, Hint::FramesChanged, nullptr);
    QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(10, 10));
    // The move of 50 pixels starts the drag; the later move to 260 leaves the strip, which is 200
    // wide.
    QTest::mouseMove(&strip, QPoint(60, 10));
    ASSERT_TRUE(strip.IsDragging());
    EXPECT_EQ(strip.GetAutoScrollTimer().interval(), CFramesListCtrl::kAutoScrollMs);
    QTest::mouseMove(&strip, QPoint(260, 10));
    // Ten cells take 800 pixels, so there is room for both steps of 80 before the end of the
    // range.
    strip.AutoScroll();
    EXPECT_EQ(strip.GetScrollPosition(), CFramesListCtrl::kCellSize);
    strip.AutoScroll();
    EXPECT_EQ(strip.GetScrollPosition(), 2 * CFramesListCtrl::kCellSize);
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(260, 10));
    EXPECT_FALSE(strip.IsDragging());
}

TEST(FramesListCtrl, TheFrameMenuOpensOnlyWhileTheAnimationIsNotPlaying)
{
    AnimatedDoc animation(3);
    CFramesListCtrl strip(nullptr);
    strip.resize(300, 100);
    strip.OnDocumentUpdate(&animation.doc, Hint::FramesChanged, nullptr);
    int menus = 0;
    strip.SetMenuShower([&](CPoint) { ++menus; });
    // Point 100 lies in the second cell, 80 to 159, so the right button also makes frame 1 current
    // before the menu opens.
    QTest::mousePress(&strip, Qt::RightButton, {}, QPoint(100, 10));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(animation.doc.GetFrameSelection().GetCurrentFrame(), animation.doc.GetFrame(1));
    animation.doc.SetAnimationPlaying(true);
    QTest::mousePress(&strip, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(menus, 1);
}
