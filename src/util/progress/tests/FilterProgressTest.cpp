// The threaded effect filter: a composite filter runs on the worker while the user-interface
// thread forwards its percentages; the program's Escape cancels it; any other filter runs on
// the calling thread and reports only from the user-interface thread.
#include "platform/ui/tests/QtTestApp.h"

#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/CompositeEffectFilter.h"
#include "platform/raster/filters/PointEffects.h"
#include "platform/ui/InputBlockingWait.h"
#include "src/util/progress/EscapeRequest.h"
#include "src/util/progress/FilterProgress.h"
#include "src/util/progress/LocalWait.h"
#include "src/util/progress/ProgressSink.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApp);

struct PercentSink : IProgressSink {
    void SetProgressText(const std::string& text) override { caption = text; }
    void SendProgress(long long position, long long range) override
    {
        std::lock_guard lock(mutex);
        reports.push_back(int(position));
        EXPECT_EQ(range, 100);
        EXPECT_TRUE(IsProgressSinkThread()) << "reports reach the frame on its own thread only";
    }
    void EndProgress() override { ended = true; }
    std::mutex mutex;
    std::vector<int> reports;
    std::string caption;
    bool ended = false;
};

// A step of a composite filter that takes its time, so the wait loop runs, and notes the
// thread it ran on.
struct SlowStep : CEffectFilter {
    std::thread::id* ranOn;
    explicit SlowStep(std::thread::id* where) : ranOn(where) {}
    bool Do(Kernel::CBaseBitmap*) override
    {
        *ranOn = std::this_thread::get_id();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        return true;
    }
};

// A step that waits until it is cancelled (or a long time has passed).
struct UntilCancelled : CEffectFilter {
    std::atomic<bool> sawCancel{false};
    bool Do(Kernel::CBaseBitmap*) override
    {
        for (int i = 0; i < 400; ++i) {
            if (IsAborting()) {
                sawCancel = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

struct ThreadedFilter : ::testing::Test {
    void SetUp() override
    {
        SetLocalWait(&RunInputBlockingWait);
        SetProgressSink(&sink);
        ClearEscapeRequest();
        bitmap.Create(8, 8, 32, Kernel::ColourOrder::BGR, 0);
        block.output = &bitmap;
    }
    void TearDown() override
    {
        SetLocalWait(nullptr);
        SetProgressSink(nullptr);
    }
    PercentSink sink;
    CRasterMemoryBitmap bitmap;
    FilterParamBlock block;
};

} // namespace

TEST_F(ThreadedFilter, ACompositeFilterRunsOnTheWorkerWhileThePaneFollowsItsPercentages)
{
    std::thread::id first, second;
    CCompositeEffectFilter composite;
    composite.AddFilter(std::make_unique<SlowStep>(&first));
    composite.AddFilter(std::make_unique<SlowStep>(&second));

    CFilterProgress progress;
    progress.SetFrame(&sink, "Gaussian Blur");
    progress.Start();
    EXPECT_EQ(progress.ApplyEffectFilterThreaded(composite, block), CEffectFilter::kDone);
    progress.Finish();

    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_EQ(first, second);
    EXPECT_EQ(sink.caption, "Gaussian Blur");
    ASSERT_GE(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports.front(), 0);
    EXPECT_EQ(sink.reports.back(), 100);
    EXPECT_TRUE(sink.ended);
}

TEST_F(ThreadedFilter, EscapeInTheProgramCancelsIt)
{
    QWidget window;
    window.show();
    auto* step = new UntilCancelled;
    CCompositeEffectFilter composite;
    composite.AddFilter(std::unique_ptr<CEffectFilter>(step));
    // Escape pressed in the program while the filter runs; other keys are held back.
    QTimer::singleShot(30, [&] {
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(&window, &other);
        EXPECT_FALSE(TakeEscapeRequest());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &escape);
    });
    CFilterProgress progress;
    progress.SetFrame(&sink, "Blur");
    EXPECT_EQ(progress.ApplyEffectFilterThreaded(composite, block), CEffectFilter::kDone);
    EXPECT_TRUE(step->sawCancel);
}

TEST_F(ThreadedFilter, AnyOtherFilterRunsOnTheCallingThreadAndReportsOnlyFromTheFramesThread)
{
    struct Reporting : CInvertEffect {
        std::thread::id ranOn;
        bool Do(Kernel::CBaseBitmap* b) override
        {
            ranOn = std::this_thread::get_id();
            return CInvertEffect::Do(b) && ReportProgress(1, 2); // the invert itself reports 100 first
        }
        bool Do(const FilterParamBlock& blk, const O2DLtGeneral& t) override { return CEffectFilter::Do(blk, t); }
    } invert;
    CFilterProgress progress;
    progress.SetFrame(&sink, "Negative Image");
    EXPECT_EQ(progress.ApplyEffectFilterThreaded(invert, block), CEffectFilter::kDone);
    EXPECT_EQ(invert.ranOn, std::this_thread::get_id());
    EXPECT_EQ(sink.reports, (std::vector<int>{100, 50}));

    // From another thread the same filter reports nothing.
    sink.reports.clear();
    std::thread([&] {
        CFilterProgress elsewhere;
        elsewhere.SetFrame(&sink, "Negative Image");
        elsewhere.ApplyEffectFilterThreaded(invert, block);
    }).join();
    EXPECT_TRUE(sink.reports.empty());
}
