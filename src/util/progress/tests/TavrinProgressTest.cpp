/*
 * Drives the progress with a sink that writes each call into a log as text, then compares the
 * whole log, so a missing, repeated or misplaced report fails as well as a wrong number.
 */
#include "src/util/progress/ProgressSink.h"
#include "src/util/progress/TavrinProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the frame would be told.
struct RecordingSink : IProgressSink {
    void SetProgressText(const std::string& caption) override { log.push_back("caption " + caption); }
    void SendProgress(long long position, long long range) override
    {
        log.push_back(std::to_string(position) + "/" + std::to_string(range));
    }
    void EndProgress() override { log.push_back("end"); }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST(CTavrinProgress, EachStepSendsThePositionOnce)
{
    RecordingSink frame;
    CTavrinProgress progress;
    progress.SetFrame(&frame, "Loading document");
    progress.SetRange(0, 10, 1, false);
    progress.Start();
    progress.Step();
    progress.Step();
    progress.Step();
    EXPECT_EQ(progress.GetPos(), 3);
    progress.Finish();
    EXPECT_EQ(progress.GetPos(), 3) << "Finish only removes the display";
    EXPECT_EQ(frame.log, (Log{"caption Loading document", "0/10", "1/10", "2/10", "3/10", "end"}));
}

TEST(CTavrinProgress, PositionsAndRangesReachTheFrameWhole)
{
    RecordingSink frame;
    CTavrinProgress progress;
    progress.SetFrame(&frame, "");
    progress.SetRange(-50000, 50000, 1, false);
    progress.SetPos(40000);
    progress.StepBy(1);
    // Positions are sent as distances from the minimum: 40000 - (-50000) = 90000, out of a range
    // of 100000.
    EXPECT_EQ(frame.log, (Log{"90000/100000", "90001/100000"}));
}

TEST(CTavrinProgress, AChildsShareShowsAndADisabledStepStillReports)
{
    RecordingSink frame;
    CTavrinProgress progress;
    progress.SetFrame(&frame, "");
    progress.SetRange(0, 10, 1, false);
    OCProgress child;
    progress.BeginSubProgress(&child, 4);
    child.SetRange(0, 100, 1, false);
    child.SetPos(50);
    progress.Pause(true); // the delegate child is paused: the step is dropped, the report is not
    progress.Step();
    // The child is halfway through a share of 4, which adds 2 to the parent's 0. The child is a
    // plain OCProgress and sends nothing itself, so the one entry comes from the parent's Step.
    EXPECT_EQ(frame.log, (Log{"2/10"}));
    progress.EndSubProgress(false);
}

// With no sink set, the calls must cope with a null frame, and the step must still count.
TEST(CTavrinProgress, WithoutAFrameNothingIsShown)
{
    CTavrinProgress progress;
    progress.SetRange(0, 10, 1, false);
    progress.Start();
    progress.Step();
    progress.Finish();
    EXPECT_EQ(progress.GetPos(), 1);
}
