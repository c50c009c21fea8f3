/*
 * Drives a filter render on a worker thread and checks the finished tiles, the posted notices and
 * the state left at the end. Render builds the source bitmap, hands it to the thread and attaches
 * a Collector; Run then blocks until the worker ends, and the tests read their results after that.
 * HookParams creates a HookFilter that carries a copy of g_hook, which lets a test run its own
 * code inside a tile. Each test using HookParams sets g_hook before Run.
 */
#include "src/filters/FilterBitmapThread.h"

#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/FilterParamsDefinition.h"
#include "src/util/progress/EscapeRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// Collects the notifications a worker posts, from whatever thread.
struct Collector : OCNotifyWindow {
    void PostMessage(UINT message, WPARAM code, LPARAM) override
    {
        std::lock_guard lock(mutex);
        // Codes are kept in order of arrival and repeats are kept too, so Count can tell one
        // notice from two.
        if (message == OCWorkerThread::kNotifyMessage) codes.push_back(code);
    }
    int Count(WPARAM code) const
    {
        std::lock_guard lock(mutex);
        return int(std::count(codes.begin(), codes.end(), code));
    }
    // Mutable because the const Count must lock it as well: a worker may still be appending while
    // the test thread counts.
    mutable std::mutex mutex;
    std::vector<WPARAM> codes;
};

// A filter whose tiles run a test's hook first.
struct HookFilter : CEffectFilter {
    std::function<void(const FilterParamBlock&)> hook;
    bool Do(Kernel::CBaseBitmap*) override { return true; }
    bool Do(const FilterParamBlock& block, const O2DLtGeneral&) override
    {
        // Reported before the hook runs, so a hook that reads the progress of a whole-image render
        // sees 1 of 2, which is 50 percent.
        ReportProgress(1, 2);
        hook(block);
        // An abort raised from inside the hook turns the result to false, so the tile does not
        // count as done.
        return !IsAborting();
    }
};

std::function<void(const FilterParamBlock&)> g_hook;

class HookParams : public TFilterParams<HookParams, FilterType::MotionBlur> {
    DECLARE_FILTER_PARAMS(HookParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override
    {
        auto filter = std::make_unique<HookFilter>();
        // The function is copied, but what it captured by reference still lives in the test, so
        // those locals must outlast the render.
        filter->hook = g_hook;
        return filter;
    }
};

} // namespace

IMPLEMENT_FILTER_PARAMS(HookParams)
const CParamSchema<HookParams>& HookParams::Schema()
{
    // The field list is empty: the hook reaches the filter through g_hook and is not a stored
    // parameter.
    static const CParamSchema<HookParams> schema(kSchema, {});
    return schema;
}

namespace {

Kernel::CPtr<Kernel::CBaseBitmap> Bitmap(int w, int h)
{
    auto* bitmap = new CRasterMemoryBitmap;
    bitmap->Create(w, h, 32, Kernel::ColourOrder::BGR, 0);
    // Opaque black. Every colour byte starts at 0, so an inverted pixel reads 255 and an untouched
    // one 0.
    bitmap->Clear(0xFF000000);
    return Kernel::CPtr<Kernel::CBaseBitmap>(bitmap);
}

struct Render {
    Render(const CFilterParams& params, const CRect& rect, bool tiled, int w = 300, int h = 300)
        : thread(Bitmap(w, h), rect, nullptr, CRect(), params, tiled)
    {
        // Attached before Run starts the worker, so the first notice already has a receiver.
        thread.m_pNotifyWnd = &collector;
    }
    void Run()
    {
        // A fatal assertion leaves only this function, so after a failed start the test body still
        // goes on to its own checks.
        ASSERT_TRUE(thread.Start());
        thread.WaitUntilFinished(OCWorkerThread::INFINITE);
    }
    std::vector<CRect> Tiles()
    {
        // Popping empties the thread's queue, so a test calls this once and keeps the result.
        std::vector<CRect> tiles;
        CRect tile;
        while (thread.PopFinishedTile(tile)) tiles.push_back(tile);
        return tiles;
    }
    // Declared before the thread and therefore destroyed after it, so the window pointer stays
    // valid for as long as the thread object exists.
    Collector collector;
    CFilterBitmapThread thread;
};

} // namespace

TEST(FilterBitmapThread, TilesAre256SquaresOfTheClipCutAtItsEdges)
{
    CInvertParams invert;
    Render one(invert, CRect(5, 5, 6, 6), true);
    one.Run();
    EXPECT_EQ(one.Tiles(), std::vector<CRect>{CRect(5, 5, 6, 6)});
    EXPECT_EQ(one.collector.Count(CFilterBitmapThread::kTileFinished), 1);
    EXPECT_EQ(one.collector.Count(CFilterBitmapThread::kRenderFinished), 1);

    // The clip is 257 wide and 256 high: the first tile covers x 10 to 266, and a strip one pixel
    // wide, 266 to 267, is left for the second.
    Render two(invert, CRect(10, 20, 267, 276), true);
    two.Run();
    auto tiles = two.Tiles();
    // Tiles may finish in any order, so they are sorted before the comparison.
    std::sort(tiles.begin(), tiles.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
    EXPECT_EQ(tiles, (std::vector<CRect>{CRect(10, 20, 266, 276), CRect(266, 20, 267, 276)}));
    EXPECT_EQ(two.thread.GetTileCount(), 2);
    EXPECT_EQ(two.thread.GetProgressPercent(), 100);
    // Inside the clip the pixels are inverted, outside they are the source's.
    const BYTE* inside = two.thread.GetOutput()->GetBits(CPoint(266, 20));
    const BYTE* outside = two.thread.GetOutput()->GetBits(CPoint(267, 20));
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(outside[0], 0);
    EXPECT_FALSE(two.thread.HasFailed());
}

TEST(FilterBitmapThread, AnAbortStopsTheTileNoticesButTheRenderStillEnds)
{
    // The hook needs the render and the render needs the params, so the pointer is filled in after
    // construction and before Run.
    Render* render = nullptr;
    g_hook = [&](const FilterParamBlock&) { render->thread.Abort(); };
    HookParams params;
    Render aborted(params, CRect(0, 0, 1024, 1024), true, 1024, 1024);
    render = &aborted;
    aborted.Run();
    EXPECT_EQ(aborted.collector.Count(CFilterBitmapThread::kTileFinished), 0);
    EXPECT_EQ(aborted.collector.Count(CFilterBitmapThread::kRenderFinished), 1);
    EXPECT_TRUE(aborted.thread.WasAborted());
    EXPECT_TRUE(aborted.Tiles().empty());
}

TEST(FilterBitmapThread, EscapeRequestedByTheProgramAbortsTheRender)
{
    // The request is shared by the whole program, so one left by an earlier test would abort this
    // render too early.
    ClearEscapeRequest();
    std::atomic<bool> pressed{false};
    g_hook = [&](const FilterParamBlock&) {
        // The exchange lets just the first tile make the request, even when several tiles run at
        // once.
        if (!pressed.exchange(true)) RequestEscape();
    };
    HookParams params;
    Render escaped(params, CRect(0, 0, 600, 600), true, 600, 600);
    escaped.Run();
    EXPECT_TRUE(escaped.thread.WasAborted());
    EXPECT_EQ(escaped.collector.Count(CFilterBitmapThread::kTileFinished), 0);
    EXPECT_EQ(escaped.collector.Count(CFilterBitmapThread::kRenderFinished), 1);
    // Nothing is pending any more: the render has used up the request, so it cannot reach a later
    // one.
    EXPECT_FALSE(TakeEscapeRequest());
}

TEST(FilterBitmapThread, AWholeImageRenderReportsPercentNeverTiles)
{
    HookParams params;
    Render whole(params, CRect(0, 0, 600, 500), false, 600, 500);
    int seen = -1;
    CRect renderedAtOnce;
    // Set after the render is built, because the hook reads its thread. The plain locals it writes
    // are read only after Run has waited.
    g_hook = [&](const FilterParamBlock& block) {
        renderedAtOnce = block.rectNow;
        seen = whole.thread.GetProgressPercent();
    };
    whole.Run();
    EXPECT_EQ(renderedAtOnce, CRect(0, 0, 600, 500));
    EXPECT_EQ(seen, 50);
    EXPECT_EQ(whole.collector.Count(CFilterBitmapThread::kTileFinished), 0);
    EXPECT_EQ(whole.collector.Count(CFilterBitmapThread::kRenderFinished), 1);
}

TEST(FilterBitmapThread, AThrowingTileFailsTheRender)
{
    g_hook = [](const FilterParamBlock& block) {
        // A width of 600 gives tiles starting at 0, 256 and 512, so the first succeeds and the
        // others throw. The exception must stay inside the worker, and the finished notice is
        // still posted once.
        if (block.rectNow.left > 0) throw std::runtime_error("tile");
    };
    HookParams params;
    Render failing(params, CRect(0, 0, 600, 256), true, 600, 256);
    failing.Run();
    EXPECT_TRUE(failing.thread.HasFailed());
    EXPECT_EQ(failing.collector.Count(CFilterBitmapThread::kRenderFinished), 1);
}

TEST(FilterBitmapThread, AnEmptyClipOrNoFilterStillPostsTheFinishedNotice)
{
    CInvertParams invert;
    // The clip lies wholly outside the 300 by 300 bitmap, so no pixel is left to render; that
    // counts as a normal end, not a failure.
    Render empty(invert, CRect(400, 400, 500, 500), true);
    empty.Run();
    EXPECT_EQ(empty.collector.Count(CFilterBitmapThread::kRenderFinished), 1);
    EXPECT_FALSE(empty.thread.HasFailed());

    CCurvesParams curves; // no filter of its own yet
    Render none(curves, CRect(0, 0, 10, 10), true);
    none.Run();
    EXPECT_EQ(none.collector.Count(CFilterBitmapThread::kRenderFinished), 1);
}

TEST(FilterBitmapThread, TheWholeImageListDecidesTiling)
{
    for (int type : {3, 18, 87, 106}) EXPECT_FALSE(CFilterBitmapThread::RendersInTiles(type)) << type;
    for (int type : {12, 15, 17}) EXPECT_TRUE(CFilterBitmapThread::RendersInTiles(type)) << type;
}
