// The cutter's thread: marks and requests made while a cut runs are merged into one next cut,
// Finish waits for what was asked, and a cutter ended mid-cut waits for its thread.
#include "src/dialogs/cutout/CutoutCutter.h"

#include "platform/kernel/MemoryBaseBitmap.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

constexpr int kWidth = 60, kHeight = 30;
// The middles of the squares drawn below: 8 to 22 is centred on 15, and 38 to 52 on 45.
const CPoint kLeftSquare(15, 15), kRightSquare(45, 15);

// Two orange squares on a blue ground, in 32-bit BGRA.
Kernel::CPtr<Kernel::CBaseBitmap> TwoSquares()
{
    Kernel::CPtr<Kernel::CBaseBitmap> picture(new Kernel::CMemoryBaseBitmap);
    EXPECT_TRUE(picture->Create(kWidth, kHeight, 32, Kernel::ColourOrder::BGR, 0));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The upper bounds are exclusive, so each square is 15 pixels wide and high.
            const bool square = y >= 8 && y < 23 && ((x >= 8 && x < 23) || (x >= 38 && x < 53));
            BYTE* p = picture->GetBits(CPoint(x, y));
            p[0] = square ? 40 : 170;
            p[1] = square ? 120 : 140;
            p[2] = square ? 230 : 40;
            p[3] = 255;
        }
    return picture;
}

std::uint8_t CoverAt(const std::vector<std::uint8_t>& cover, CPoint at)
{
    // Uses at() so that an empty or short cover throws instead of being read past its end. The
    // right square's centre is at 15 * 60 + 45 = 945.
    return cover.at(std::size_t(at.y * kWidth + at.x));
}

// Holds each cut at its start while held, and counts the cuts.
struct CutGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int started = 0;

    // The gate has to be declared before the cutter: locals are destroyed in reverse order, so the
    // hook, which captures this gate, outlives the cutter's last cut.
    CutGate()
    {
        CutoutCutter::SetCutHook([this] {
            std::unique_lock lock(mutex);
            // Counted before the wait, so that WaitForStarted can return while the cut is still
            // held.
            ++started;
            changed.notify_all();
            // Waiting releases the mutex, which lets the test's thread call Hold and Started
            // meanwhile.
            changed.wait(lock, [this] { return !held; });
        });
    }
    ~CutGate() { CutoutCutter::SetCutHook(nullptr); }
    void Hold(bool hold)
    {
        {
            const std::lock_guard lock(mutex);
            held = hold;
        }
        // Notified after the lock is released, so the woken thread can take the mutex at once.
        changed.notify_all();
    }
    // The number is the total since the gate was made, not since the last call.
    void WaitForStarted(int cuts)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started >= cuts; });
    }
    int Started()
    {
        const std::lock_guard lock(mutex);
        return started;
    }
};

} // namespace

TEST(CutoutCutter, MarksAndRequestsDuringACutAreMergedIntoOneNextCutWhoseCoverIsDelivered)
{
    CutGate gate;
    CutoutCutter cutter;
    ASSERT_TRUE(cutter.SetImage(TwoSquares()));
    std::vector<std::vector<std::uint8_t>> delivered;
    cutter.onCut = [&](const std::vector<std::uint8_t>& cover) { delivered.push_back(cover); };

    gate.Hold(true);
    cutter.Mark({kLeftSquare, 3, true});
    cutter.Request(0.5f, 0);
    // Makes sure the first cut is under way. Otherwise the drop mark could still join it and one
    // cut would do for everything.
    gate.WaitForStarted(1);
    cutter.Mark({kRightSquare, 3, false});
    cutter.Request(0.5f, 0);
    cutter.Request(0.5f, 0);
    EXPECT_TRUE(cutter.IsCutting());
    gate.Hold(false);

    // qWaitFor runs the event loop while it waits, which the delivery to this thread depends on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delivered.empty() && !cutter.IsCutting(); }, 60000));
    // Gives a second notice, if one were queued, the chance to arrive before the deliveries are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(gate.Started(), 2) << "the held cut, then one cut of both requests made meanwhile";
    ASSERT_EQ(delivered.size(), 1u) << "the held cut's cover was superseded before it ended";
    EXPECT_EQ(CoverAt(delivered[0], kLeftSquare), 255);
    EXPECT_EQ(CoverAt(delivered[0], kRightSquare), 0) << "the drop mark made during the held cut counts";
    // With nothing pending, Finish returns the cover it already has; the unchanged count below
    // shows that no cut was added.
    EXPECT_EQ(cutter.Finish(), delivered[0]);
    EXPECT_EQ(gate.Started(), 2) << "nothing was left to cut";
}

TEST(CutoutCutter, FinishWaitsForTheRunningCutAndCutsWhatWasAskedSince)
{
    CutGate gate;
    CutoutCutter cutter;
    ASSERT_TRUE(cutter.SetImage(TwoSquares()));
    int delivered = 0;
    cutter.onCut = [&](const std::vector<std::uint8_t>&) { ++delivered; };
    cutter.Mark({kLeftSquare, 3, true});
    cutter.Request(0.5f, 0);
    // No events are processed between the request and this call, so the cover comes from Finish
    // and not through onCut.
    const std::vector<std::uint8_t> kept = cutter.Finish();
    EXPECT_EQ(CoverAt(kept, kRightSquare), 255) << "without a drop mark the colour takes both squares";

    gate.Hold(true);
    cutter.Request(0.5f, 0);
    // The first cut was number 1, so the held one is number 2, and the one Finish has to wait for
    // becomes number 3.
    gate.WaitForStarted(2);
    cutter.Mark({kRightSquare, 3, false});
    cutter.Request(0.5f, 0);
    // Released before Finish, which blocks this thread; nothing else would open the gate.
    gate.Hold(false);
    const std::vector<std::uint8_t> cover = cutter.Finish();
    EXPECT_FALSE(cutter.IsCutting());
    EXPECT_EQ(gate.Started(), 3);
    EXPECT_EQ(CoverAt(cover, kLeftSquare), 255);
    EXPECT_EQ(CoverAt(cover, kRightSquare), 0) << "the mark made during the running cut counts";
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 0) << "Finish took the cuts; their notices deliver nothing";
}

TEST(CutoutCutter, ACutterEndedDuringACutWaitsForItsThread)
{
    CutGate gate;
    // Held by pointer so that the test can choose the moment of destruction while the gate is
    // still there.
    auto cutter = std::make_unique<CutoutCutter>();
    ASSERT_TRUE(cutter->SetImage(TwoSquares()));
    bool delivered = false;
    cutter->onCut = [&](const std::vector<std::uint8_t>&) { delivered = true; };
    gate.Hold(true);
    cutter->Mark({kLeftSquare, 3, true});
    cutter->Request(0.5f, 0);
    gate.WaitForStarted(1);
    // The destructor waits for the thread, so the gate must be open before the reset.
    gate.Hold(false);
    cutter.reset();
    // A notice still queued for the destroyed cutter would be delivered here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered) << "the ended cutter's notice is dropped with it";
}
