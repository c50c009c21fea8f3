#include "src/corvane/workspace/TransparentProgress.h"

#include "platform/ui/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace OndixCorvane;

namespace {

struct Clocked {
    unsigned now = 1000;
    CTransparentProgress bar;
    Clocked()
    {
        bar.setRange(0, 1000);
        bar.m_tickCount = [this] { return now; };
    }
    // Sets a position at a time and answers what the bar shows once the posts have arrived.
    int Show(int position, unsigned at)
    {
        now = at;
        bar.SetProgress(position);
        QCoreApplication::processEvents();
        return bar.value();
    }
};

} // namespace

TEST(TransparentProgress, PostsOncePerStepSpacedInTime)
{
    Clocked clocked;
    EXPECT_EQ(clocked.Show(0, 1000), -1); // a fresh bar (last step 0) ignores 0
    EXPECT_EQ(clocked.Show(1, 2000), 1);
    for (int position = 2; position <= 16; ++position) EXPECT_EQ(clocked.Show(position, 3000 + position * 200), 1);
    EXPECT_EQ(clocked.Show(17, 7000), 17);
    EXPECT_EQ(clocked.Show(100, 7050), 17); // a new step 50 ms after the last post: none
    EXPECT_EQ(clocked.Show(0, 7060), 0);    // 0 always goes
    EXPECT_EQ(clocked.Show(0, 7070), 0);
}

TEST(TransparentProgress, WorkersPostFromTheirThreads)
{
    Clocked clocked;
    std::atomic<unsigned> clock{0};
    clocked.bar.m_tickCount = [&clock] { return clock += 200; }; // every call well after the last
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 2; ++worker)
        workers.emplace_back([&bar = clocked.bar] {
            for (int position = 0; position <= 1000; ++position) bar.SetProgress(position);
        });
    for (std::thread& worker : workers) worker.join();
    ProcessEventsUntil([&] { return clocked.bar.value() > 0; });
    EXPECT_GT(clocked.bar.value(), 0);
}
