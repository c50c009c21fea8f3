/*
 * Checks when a merge dialog's delayed work falls due, and the zoom steps, without a window or a
 * real timer. The tests keep the clock themselves in `now`, in milliseconds, and pass it to the
 * schedule. A finished merge leads to a first run, which Fire hands out and RunFinished closes;
 * after that, tone or source changes set new deadlines and Fire tells what kind of work each one
 * has become.
 */
#include "src/dialogs/hdr/HdrMergeSchedule.h"

#include <gtest/gtest.h>

using Due = CHdrMergeSchedule::Due;
using Tone = CHdrMergeSchedule::ToneControl;

namespace {

// A schedule whose merge gave a picture and whose first run has finished, at time `now`.
CHdrMergeSchedule Idle(long long& now)
{
    CHdrMergeSchedule s;
    s.MergeFinished(true, now);
    // The first run falls due a second after the merge. It is taken and closed here because OK
    // stays off until then, and `now` is a reference so that the caller's clock moves on with it.
    now += 1000;
    EXPECT_EQ(s.Fire(now), Due::ToneMapRun);
    s.RunFinished();
    return s;
}

} // namespace

TEST(HdrMergeSchedule, ABurstOfChangesGivesOneRunASecondAfterTheLast)
{
    long long now = 0;
    CHdrMergeSchedule s = Idle(now);
    EXPECT_TRUE(s.OkEnabled());
    // Twenty radius moves 50 ms apart: nothing until a second after the last one.
    for (int i = 0; i < 20; ++i, now += 50) {
        s.ToneChanged(Tone::LocalContrastRadius, 1, now);
        // Each move puts the deadline off again, so 999 ms after it is still too early, even once
        // the first moves are nearly a second old.
        EXPECT_EQ(s.Fire(now + 999), Due::Nothing);
    }
    EXPECT_FALSE(s.OkEnabled());
    // The loop adds 50 once more after the final move: the moves went from 1000 to 1950, `now` is
    // 2000, and the run is due at 2950.
    const long long last = now - 50;
    EXPECT_EQ(s.Fire(last + 999), Due::Nothing);
    EXPECT_EQ(s.Fire(last + 1000), Due::ToneMapRun);
    EXPECT_EQ(s.Fire(last + 5000), Due::Nothing);
    s.RunFinished();
    EXPECT_TRUE(s.OkEnabled());
}

TEST(HdrMergeSchedule, KindOneRendersForCompressionAndBrightnessOtherKindsRunAgain)
{
    struct Case {
        Tone control;
        int kind;
        Due due;
    } cases[] = {{Tone::Compression, 1, Due::Finish},  {Tone::Brightness, 1, Due::Finish},
                 {Tone::Compression, 0, Due::ToneMapRun}, {Tone::Brightness, 2, Due::ToneMapRun},
                 {Tone::BlackPoint, 1, Due::Finish},   {Tone::Temperature, 1, Due::Finish},
                 {Tone::Saturation, 0, Due::Finish},   {Tone::LocalContrastRadius, 1, Due::ToneMapRun}};
    for (const Case& c : cases) {
        long long now = 0;
        // A fresh schedule for each row, so no earlier change can raise what is due.
        CHdrMergeSchedule s = Idle(now);
        s.ToneChanged(c.control, c.kind, now);
        EXPECT_EQ(s.Fire(now + 1000), c.due) << int(c.control) << " kind " << c.kind;
    }
}

TEST(HdrMergeSchedule, ARenderAskedForDuringARunIsServedByItsFinishing)
{
    long long now = 0;
    CHdrMergeSchedule s = Idle(now);
    s.RequestRestart(now);
    ASSERT_EQ(s.Fire(now += 1000), Due::ToneMapRun);
    // Alone this change would give Finish, but the run that is already out covers it, so nothing
    // falls due after RunFinished.
    s.ToneChanged(Tone::Compression, 1, now);
    EXPECT_EQ(s.Fire(now += 1000), Due::Nothing);
    s.RunFinished();
    EXPECT_FALSE(s.IsBusy());
    EXPECT_EQ(s.Fire(now += 1000), Due::Nothing);
}

TEST(HdrMergeSchedule, SourceTogglesAreComparedOnlyWhenTheTimerFiresWithNothingElsePending)
{
    long long now = 0;
    CHdrMergeSchedule s = Idle(now);
    // Unchecked and checked back within the second: one comparison, which finds no change.
    s.SourcesChanged(now);
    s.SourcesChanged(now + 400);
    // The second toggle moved the deadline from 1000 to 1400.
    EXPECT_EQ(s.Fire(now + 1000), Due::Nothing);
    EXPECT_EQ(s.Fire(now + 1400), Due::SourceCheck);
    EXPECT_FALSE(s.IsBusy());
    // A change the comparison found: the merge runs again and tone changes wait for it.
    s.Remerge();
    EXPECT_TRUE(s.IsBusy());
    EXPECT_FALSE(s.HasImage());
    s.ToneChanged(Tone::Compression, 1, now);
    // Without a picture a tone change sets no timer; the new merge then brings a whole run, not
    // just the Finish this change would give.
    EXPECT_FALSE(s.TimerDeadline());
    s.MergeFinished(true, now += 3000);
    EXPECT_EQ(s.Fire(now + 1000), Due::ToneMapRun);
}

TEST(HdrMergeSchedule, AMergeWithoutAPictureLeavesOnlyCancel)
{
    CHdrMergeSchedule s;
    s.MergeFinished(false, 0);
    s.ToneChanged(Tone::LocalContrastRadius, 1, 10);
    EXPECT_FALSE(s.TimerDeadline());
    EXPECT_FALSE(s.OkEnabled());
}

TEST(HdrZoom, StepsInAndOutStopAtTheEnds)
{
    struct Case {
        // A zoom between two steps goes to its neighbours, 0.3 to 0.5 or 0.25. One beyond an end
        // comes back to that end both ways: 12 gives 8, 0.1 gives 0.125.
        double zoom, in, out;
    } cases[] = {{1, 2, 0.5}, {0.3, 0.5, 0.25}, {8, 8, 4}, {0.125, 0.25, 0.125}, {12, 8, 8}, {0.1, 0.125, 0.125}};
    for (const Case& c : cases) {
        EXPECT_EQ(HdrZoom::ZoomIn(c.zoom), c.in) << c.zoom;
        EXPECT_EQ(HdrZoom::ZoomOut(c.zoom), c.out) << c.zoom;
    }
}

TEST(HdrZoom, OkRunsAgainUnlessTheWholePictureWasShownAtOneHundredPercent)
{
    EXPECT_FALSE(HdrZoom::NeedsFinalRun(1, 640, 480, 640, 480));
    // Half size shows the whole picture, but with too few pixels to keep.
    EXPECT_TRUE(HdrZoom::NeedsFinalRun(0.5, 320, 240, 640, 480));
    EXPECT_TRUE(HdrZoom::NeedsFinalRun(1, 600, 480, 640, 480)); // panned: part of the picture
    EXPECT_TRUE(HdrZoom::NeedsFinalRun(2, 640, 480, 640, 480));
}
