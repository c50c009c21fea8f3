// Border matting on a worker: alpha follows a known blend between two flat colours, a side
// with no samples gives no matte, and the worker ends as asked.
#include "src/smartselect/MattingThread.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kRampStart = 30, kRampWidth = 20;

// 100 by 40: foreground (200, 50, 50) left of the ramp, background (20, 20, 180) right of it,
// and a linear blend over 20 pixels between.
double RampAlpha(int x) { return std::clamp((kRampStart + kRampWidth - x - 0.5) / kRampWidth, 0.0, 1.0); }

Kernel::CPtr<Kernel::CBaseBitmap> Ramp()
{
    auto picture = TestPictures::Blank(100, 40, 24, Kernel::ColourOrder::BGR);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            const double a = RampAlpha(x);
            BYTE* p = picture->GetBits(CPoint(x, y));
            p[2] = BYTE(std::lround(a * 200 + (1 - a) * 20));
            p[1] = BYTE(std::lround(a * 50 + (1 - a) * 20));
            p[0] = BYTE(std::lround(a * 50 + (1 - a) * 180));
        }
    return picture;
}

// Known foreground left of x0, background from x1 on, unknown between.
Trimap Hints(int x0, int x1)
{
    Trimap t(100, 40);
    for (int y = 0; y < 40; ++y) {
        if (x0 > 0) t.SetRun(0, y, x0, TrimapForeground);
        t.SetRun(x1, y, 100 - x1, TrimapBackground);
    }
    return t;
}

} // namespace

TEST(MattingThread, SolvesAKnownBlendBetweenTwoFlatColours)
{
    const Trimap hints = Hints(26, 54);
    MattingThread worker(Ramp(), hints, hints, nullptr, 0.5f);
    ASSERT_TRUE(worker.Start());
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    EXPECT_EQ(worker.GetProgress(), 100);
    MatteResult result;
    const std::unique_ptr<Trimap> work = worker.TakeResults(&result);
    ASSERT_NE(work, nullptr);
    ASSERT_EQ(result.alpha.size(), std::size_t(40 * 28));
    for (int y = 0, x = 0, end = 0, i = 0; work->NextUnknownRun(&y, &x, &end); x = end)
        for (int px = x; px < end; ++px, ++i) {
            EXPECT_NEAR(result.alpha[std::size_t(i)], RampAlpha(px), 0.05) << px << "," << y;
            EXPECT_TRUE(std::isfinite(result.foreground[std::size_t(i)].c0));
        }
}

// Nothing known on the background side: no samples there, no matte.
TEST(MattingThread, WithoutBackgroundSamplesTheRunGivesNoMatte)
{
    Trimap hints(100, 40);
    for (int y = 0; y < 40; ++y) hints.SetRun(0, y, 26, TrimapForeground);
    MattingThread worker(Ramp(), hints, hints, nullptr, 0.5f);
    ASSERT_TRUE(worker.Start());
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    MatteResult result;
    EXPECT_EQ(worker.TakeResults(&result), nullptr);
    EXPECT_TRUE(result.alpha.empty());
}

// Unknown cells the sample region leaves known (a stroke inside the known foreground) still
// find their nearest samples: every alpha is a number from 0 to 1.
TEST(MattingThread, UnknownCellsOutsideTheSampleRegionGetAlphaToo)
{
    const Trimap hints = Hints(26, 54);
    Trimap extra(100, 40);
    extra.ReplaceLabel(TrimapUnknown, TrimapExcluded);
    for (int y = 10; y < 20; ++y) extra.SetRun(10, y, 6, TrimapUnknown);
    MattingThread worker(Ramp(), hints, hints, &extra, 0.5f);
    ASSERT_TRUE(worker.Start());
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    MatteResult result;
    const std::unique_ptr<Trimap> work = worker.TakeResults(&result);
    ASSERT_NE(work, nullptr);
    ASSERT_EQ(result.alpha.size(), std::size_t(40 * 28 + 10 * 6));
    for (const float a : result.alpha) {
        EXPECT_TRUE(std::isfinite(a));
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 1.0f);
    }
    EXPECT_GT(result.alpha[std::size_t(10 * 28)], 0.9f) << "the flat foreground inside solves to nearly 1";
}
