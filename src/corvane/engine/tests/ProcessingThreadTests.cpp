/*
 * Runs requests through a render thread and checks which ones finish, which results can be taken
 * and which messages reach the window. A request carries a filter that writes a known byte into
 * the picture, so the first byte of a result tells which request made it. A Door stops a render
 * inside that filter until the test opens it, which fixes the order of submission and rendering
 * without sleeps. Tests let the thread finish before they read the message log or the render
 * count. The later tests use request objects directly, with no thread.
 */
#include "src/corvane/engine/ProcessingThread.h"
#include "src/corvane/engine/WorkerMessages.h"
#include "src/corvane/engine/tests/Door.h"
#include "src/corvane/engine/tests/MessageLog.h"
#include "src/corvane/engine/tests/Pictures.h"

#include "platform/common/OCMessage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace OndixCorvane;

namespace {

BYTE MarkOf(const EffectFilter& request) { return request.GetResult()->GetRow(0)[0]; }

// The thread is declared last, so it is destroyed first, while the window, the counter and the
// picture it may still use exist. A Door local to a test dies before this thread, so such a test
// has to wait for the thread before its body ends.
struct ProcessingThreadTest : ::testing::Test {
    std::unique_ptr<EffectFilter> Request(BYTE mark, bool preview = false, Door* door = nullptr)
    {
        auto request = std::make_unique<EffectFilter>(preview, false, false, nullptr, nullptr);
        // The filter goes in before the picture because SetBitmap can refuse an image the stack
        // does not take.
        request->GetComposite()->AddFilter(std::make_unique<MarkFilter>(mark, door, &renders));
        EXPECT_TRUE(request->SetBitmap(picture.get()));
        return request;
    }

    // Opaque black has 0 as its first byte, so a nonzero mark cannot be mistaken for an untouched
    // source.
    Kernel::CPtr<LockedBitmap> picture = Picture(4, 3, 0xFF000000);
    // Atomic because filters count on the worker thread while the test reads here.
    std::atomic<int> renders{0};
    MessageLog window;
    ProcessingThread thread;
    ProcessingThreadTest() { thread.SetWindow(&window); }
};

TEST_F(ProcessingThreadTest, ANewerRequestCancelsARunningFullRenderAndReplacesTheWaitingOnes)
{
    Door door;
    thread.Process(Request(1, false, &door));
    // Without this wait the second request could replace the first before it started, and the
    // count below would be 1 instead of 2.
    door.WaitForArrivals(1);
    thread.Process(Request(2));
    thread.Process(Request(3));
    thread.Process(Request(4));
    door.Open();
    thread.Wait(false);

    EXPECT_EQ(renders, 2); // the first, cancelled, and the last; the two between never ran
    EXPECT_EQ(window.Count(WM_CVN_RESULT_READY), 1);
    const auto result = thread.TakeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(MarkOf(*result), 4);
    // Taking a result empties the slot.
    EXPECT_FALSE(thread.TakeResult());
}

TEST_F(ProcessingThreadTest, ARunningPreviewFinishesAndOnlyTheLaterOfTwoUntakenResultsIsKept)
{
    Door door;
    thread.Process(Request(1, true, &door));
    door.WaitForArrivals(1);
    thread.Process(Request(2));
    door.Open();
    thread.Wait(false);

    // Both renders post, yet one result is left: the second overwrote the first. Code that takes a
    // result per message must accept finding none.
    EXPECT_EQ(window.Count(WM_CVN_RESULT_READY), 2);
    const auto result = thread.TakeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(MarkOf(*result), 2);
    EXPECT_FALSE(thread.TakeResult());
}

TEST_F(ProcessingThreadTest, AWaitRightAfterASubmissionCoversThatRequest)
{
    // Repeated so that a wait returning before the worker has picked up the request gets many
    // chances to show, as a null result or the mark of an earlier round.
    for (BYTE mark = 1; mark <= 40; ++mark) {
        thread.Process(Request(mark));
        const auto result = thread.WaitForResult(false);
        ASSERT_TRUE(result) << int(mark);
        EXPECT_EQ(MarkOf(*result), mark);
    }
}

TEST_F(ProcessingThreadTest, AHoldIsRefusedWhileAResultWaitsAndOtherwiseKeepsTheNextResultAtTheGate)
{
    thread.Process(Request(1));
    thread.Wait(false);
    // The result of request 1 has not been taken yet, so the hold is refused; once it is taken,
    // the same call succeeds.
    EXPECT_FALSE(thread.SetModal(true, false));
    ASSERT_TRUE(thread.TakeResult());

    for (const bool cancel : {true, false}) {
        ASSERT_TRUE(thread.SetModal(true, false));
        Door door;
        // Opened in advance, so the door does not block here and just reports that the render has
        // reached the filter.
        door.Open();
        thread.Process(Request(7, false, &door));
        door.WaitForArrivals(1);
        EXPECT_FALSE(thread.TakeResult()) << "held at the gate";
        // Releasing with cancel drops the held result, and releasing without it delivers the
        // result, hence the expectation of !cancel.
        thread.SetModal(false, cancel);
        thread.Wait(false);
        EXPECT_EQ(bool(thread.TakeResult()), !cancel) << "released with cancel " << cancel;
    }
}

TEST_F(ProcessingThreadTest, AStoppedRenderPostsOnlyItsProgressEndAndAFailurePostsItsCode)
{
    // Asks for cancellation at the first query, so the render stops before its filter runs; the
    // count of 0 at the end depends on that.
    struct Stopping : CEffectFilterProgress {
        bool IsCancelRequested() override { return true; }
    } stopping;
    auto stopped = std::make_unique<EffectFilter>(false, true, false, &stopping, nullptr);
    stopped->GetComposite()->AddFilter(std::make_unique<MarkFilter>(1, nullptr, &renders));
    ASSERT_TRUE(stopped->SetBitmap(picture.get()));
    thread.Process(std::move(stopped));
    thread.Wait(false);
    // The start is matched by an end even when the render is stopped, and neither a result nor a
    // failure is posted.
    const std::vector<std::pair<UINT, LPARAM>> stoppedMessages{{WM_CVN_PROGRESS_START, 0}, {WM_CVN_PROGRESS_END, 0}};
    EXPECT_EQ(window.Messages(), stoppedMessages);

    // SetBitmap is left out on purpose: the request has no source, and the failure code travels in
    // the LPARAM.
    auto unbound = std::make_unique<EffectFilter>(false, false, false, nullptr, nullptr);
    unbound->GetComposite()->AddFilter(std::make_unique<MarkFilter>(1, nullptr, &renders));
    thread.Process(std::move(unbound));
    thread.Wait(false);
    EXPECT_EQ(window.Messages().back(), (std::pair<UINT, LPARAM>{WM_CVN_RENDER_FAILED, EffectFilter::kNoSource}));
    EXPECT_EQ(renders, 0);
}

TEST_F(ProcessingThreadTest, AThreadDestroyedWithARenderHeldAtTheGateEnds)
{
    // A separate thread object, so that it can be destroyed inside the test while the door and the
    // window still exist.
    auto held = std::make_unique<ProcessingThread>();
    held->SetWindow(&window);
    ASSERT_TRUE(held->SetModal(true, false));
    Door door;
    door.Open();
    held->Process(Request(5, false, &door));
    door.WaitForArrivals(1);
    // The destructor has to let go of the render held by SetModal; if it waited for a release
    // instead, the test would hang here.
    held.reset();
    EXPECT_EQ(window.Count(WM_CVN_RESULT_READY), 0);
}

TEST_F(ProcessingThreadTest, NothingIsPostedWithoutAWindow)
{
    thread.SetWindow(nullptr);
    // Has progress switched on and no picture, so with a window it would have something to post.
    auto request = std::make_unique<EffectFilter>(false, true, false, nullptr, nullptr);
    thread.Process(std::move(request));
    thread.Wait(false);
    EXPECT_TRUE(window.Messages().empty());
}

// The request side.

TEST(EffectFilterRequest, GroupsWithoutEffectsAreDroppedAndFilledOnesJoinTheStackUnderTheirMask)
{
    EffectFilter request(false, false, true, nullptr, nullptr);
    request.StartGroup();
    request.StartGroup();
    request.GetComposite()->AddFilter(std::make_unique<MarkFilter>(9, nullptr, nullptr));
    request.EndGroup();
    request.EndGroup();
    EXPECT_TRUE(request.IsGrouped());
    ASSERT_EQ(request.GetComposite()->GetFilterCount(), 1u);
    EXPECT_TRUE(dynamic_cast<const CCompositeEffectFilter*>(request.GetComposite()->GetFilter(0)));
}

TEST(EffectFilterRequest, SetFilterAdoptsACompositeAndWrapsAnyOtherFilter)
{
    EffectFilter request(false, false, false, nullptr, nullptr);
    auto composite = std::make_unique<CCompositeEffectFilter>();
    // The address is noted before the move, since the test is about identity: the same composite
    // must come back, not a copy.
    const CCompositeEffectFilter* adopted = composite.get();
    request.SetFilter(std::move(composite));
    EXPECT_EQ(request.GetComposite(), adopted);

    auto mark = std::make_unique<MarkFilter>(1, nullptr, nullptr);
    const CEffectFilter* wrapped = mark.get();
    request.SetFilter(std::move(mark));
    ASSERT_EQ(request.GetComposite()->GetFilterCount(), 1u);
    EXPECT_EQ(request.GetComposite()->GetFilter(0), wrapped);
}

TEST(EffectFilterRequest, AMissingImageFailsQuietlyAndOneTheStackCannotTakeSaysOutOfMemory)
{
    std::vector<std::string> shown;
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { shown.emplace_back(text); });
    // A stack of an effect that takes 8-bit channels only.
    struct EightBitOnly : MarkFilter {
        EightBitOnly() : MarkFilter(1, nullptr) {}
        // The 64-bit picture below has 16 bits per channel and is refused.
        bool HandlesFormat(const Kernel::CBaseBitmap& bitmap) const override { return bitmap.GetBitsPerChannel() == 8; }
    };
    EffectFilter request(false, false, false, nullptr, nullptr);
    request.GetComposite()->AddFilter(std::make_unique<EightBitOnly>());
    EXPECT_FALSE(request.SetBitmap(nullptr));
    EXPECT_TRUE(shown.empty());

    Kernel::CPtr<LockedBitmap> deep(new LockedLTB);
    deep->CreateBitmap(2, 2, 64, Kernel::ColourOrder::BGR, 0, true, 0);
    EXPECT_FALSE(request.SetBitmap(deep.get()));
    EXPECT_EQ(shown, std::vector<std::string>{"Out of memory"});
    EXPECT_FALSE(request.GetResult());
    // The handler refers to the local vector, so it has to be removed before the test returns.
    OCSetMessageHandler({});
}

TEST(EffectFilterRequest, AMaskedRenderKeepsTheSourceWhereTheMaskIsZeroAndKeepsIntermediates)
{
    const auto source = Picture(4, 1, 0xFF000000);
    Kernel::CPtr<LockedBitmap> mask(new LockedLTB);
    mask->CreateBitmap(4, 1, 8, Kernel::ColourOrder::Grey, 0, true, 0);
    mask->GetRow(0)[2] = 255;
    mask->GetRow(0)[3] = 255;
    EffectFilter request(false, false, true, nullptr, nullptr);
    request.GetComposite()->AddFilter(std::make_unique<MarkFilter>(200, nullptr, nullptr));
    request.GetComposite()->AddFilter(std::make_unique<MarkFilter>(100, nullptr, nullptr));
    ASSERT_TRUE(request.SetBitmap(source.get()));
    request.SetMask(mask.get());
    mask->GetRow(0)[0] = 255; // the request keeps the mask it was given
    ASSERT_EQ(request.Render(), 0);
    const BYTE* row = request.GetResult()->GetRow(0);
    // Four pixels of four bytes. The first two have mask 0 and stay black; the last two have mask
    // 255 and show 100, the value of the second filter.
    EXPECT_EQ(std::vector<BYTE>(row, row + 16),
              (std::vector<BYTE>{0, 0, 0, 255, 0, 0, 0, 255, 100, 100, 100, 255, 100, 100, 100, 255}));
    ASSERT_EQ(request.GetIntermediates().size(), 2u);
    // Pixel 0 is masked out, yet reads 200 here: an intermediate holds the filter's output before
    // the mask is applied.
    EXPECT_EQ(request.GetIntermediates()[0]->GetRow(0)[0], 200);
    // Byte 8 starts pixel 2, which the mask lets through, so rendering in place would have left
    // 100 there.
    EXPECT_EQ(source->GetRow(0)[8], 0) << "the source is never written";
}

} // namespace
