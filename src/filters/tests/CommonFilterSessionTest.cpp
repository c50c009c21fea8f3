// The common filter dialog's work on a document, without windows: a 600 x 400 layer with a
// selection, previews rendered in tiles and drawn through the selection, and OK, Cancel and
// the Preview switch.
#include "src/filters/CommonFilterSession.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/FilterParamsDefinition.h"
#include "platform/raster/filters/GaussianBlurEffect.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/document/layer/FilterLayer.h"
#include "src/filters/tests/FilterTestDocument.h"
#include "src/util/progress/EscapeRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Queues the workers' notifications for the test to deliver on its own thread.
struct Queue : OCNotifyWindow {
    // Only records the notification. The session sees it when DeliverAll hands it to OnNotify, so
    // a test decides when that happens by when it calls DeliverAll. The worker pointer is kept as
    // it came; the queue does not own it.
    void PostMessage(UINT message, WPARAM code, LPARAM worker) override
    {
        if (message != OCWorkerThread::kNotifyMessage) return;
        if (code != CFilterBitmapThread::kTileFinished && code != CFilterBitmapThread::kRenderFinished) return;
        std::lock_guard lock(mutex);
        posted.emplace_back(code, reinterpret_cast<CFilterBitmapThread*>(worker));
    }
    // Delivers until no worker is left (or five seconds have passed).
    void DeliverAll(CCommonFilterSession& session)
    {
        // The steady clock keeps the limit independent of changes to the system time. Running out
        // of time raises no failure here; the checks after the call have to show it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The worker count ends the loop, not an empty queue: the queue can be empty for a while
        // as a render is still running.
        while (session.GetWorkerCount() > 0 && std::chrono::steady_clock::now() < end) {
            std::pair<WPARAM, CFilterBitmapThread*> next{0, nullptr};
            {
                // The lock covers the pop alone. It is released before OnNotify runs, so workers
                // can go on posting, and a post made from within OnNotify would not lock this
                // non-recursive mutex twice.
                std::lock_guard lock(mutex);
                if (!posted.empty()) {
                    next = posted.front();
                    posted.pop_front();
                }
            }
            if (next.second) session.OnNotify(next.first, next.second);
            else std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::mutex mutex;
    std::deque<std::pair<WPARAM, CFilterBitmapThread*>> posted;
};

// Leaves a margin of the 600 x 400 layer on each side, so a filter that spills over any edge of
// the selection shows in the whole-bitmap comparisons.
const CRect kSelection(100, 50, 400, 300);

// A filter whose render always fails.
struct SessionFailingFilter : CEffectFilter {
    // Both forms fail without touching a pixel, so the outcome does not depend on which of them a
    // render calls.
    bool Do(Kernel::CBaseBitmap*) override { return false; }
    bool Do(const FilterParamBlock&, const O2DLtGeneral&) override { return false; }
};

// Borrows the type of an existing filter, but CreateFilter returns the failing one, so the failure
// reaches the session the way a real filter's would.
class SessionFailingParams : public TFilterParams<SessionFailingParams, FilterType::ZoomBlur> {
    DECLARE_FILTER_PARAMS(SessionFailingParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override { return std::make_unique<SessionFailingFilter>(); }
};

} // namespace

IMPLEMENT_FILTER_PARAMS(SessionFailingParams)
const CParamSchema<SessionFailingParams>& SessionFailingParams::Schema()
{
    // The list of parameters is empty because the class has no fields of its own. The schema is
    // built once, at the first call.
    static const CParamSchema<SessionFailingParams> schema(kSchema, {});
    return schema;
}

namespace {

// Keeps two records of the untouched layer: its raw bytes, to tell whether the document changed,
// and a clone from which expected results are computed without the session. Each test's session is
// a local variable, so it is destroyed before the queue and the document it refers to.
struct FilterSession : ::testing::Test {
    void SetUp() override
    {
        // An escape requested by an earlier test in the same process must not cut short a wait in
        // this one.
        ClearEscapeRequest();
        MakeFilterTestDocument(doc, kSelection);
        // Both copies have to be taken before a session opens, since its preview writes into this
        // same bitmap.
        original = Pixels();
        source = doc.GetEditBitmap()->Clone();
    }
    std::vector<BYTE> Pixels() const
    {
        const LockedBitmap* b = doc.GetEditBitmap();
        return std::vector<BYTE>(b->GetBits(), b->GetBits() + b->GetBytesPerScanline() * b->Height());
    }
    // The layer as it was, blurred inside the selection (or the area) by a direct Apply.
    Kernel::CPtr<LockedBitmap> Blurred(double radius, const CRect& area = kSelection) const
    {
        // The output starts as a copy of the source, so whatever lies outside the area stays
        // unfiltered. Reading from the separate source keeps the blur from taking in pixels it has
        // already written.
        Kernel::CPtr<LockedBitmap> output = source->Clone();
        FilterParamBlock block;
        block.input = source.get();
        block.output = output.get();
        block.renderRect = area;
        // EXPECT, not ASSERT, because a function that returns a value cannot use the fatal form.
        EXPECT_EQ(CGaussianBlurEffect(radius).Apply(block), CEffectFilter::kDone);
        return output;
    }
    static CGaussianBlurParams Blur(double radius)
    {
        CGaussianBlurParams params;
        params.m_radius = radius;
        return params;
    }

    CTavrinDoc doc;
    Queue queue;
    std::vector<BYTE> original;
    Kernel::CPtr<LockedBitmap> source;
};

} // namespace

TEST_F(FilterSession, AChangeMidRenderAbortsItAndItsLateTilesAreIgnored)
{
    CCommonFilterSession session(doc, Blur(40), &queue);
    ASSERT_TRUE(session.Open());
    // Nothing is delivered between Open and this change, so anything the radius 40 render has
    // posted reaches the session only afterwards. A single such tile drawn would spoil the
    // comparison with radius 3.
    session.SetParams(Blur(3));
    queue.DeliverAll(session);
    EXPECT_TRUE(SamePixels(*session.GetPreviewResult(), *Blurred(3)));
    // Previewed into the document through the selection, which covers it fully.
    EXPECT_TRUE(SamePixels(*doc.GetEditBitmap(), *Blurred(3)));
}

TEST_F(FilterSession, OkDuringATiledRenderWaitsForItAndReturnsItsOutput)
{
    CCommonFilterSession session(doc, Blur(30), &queue);
    ASSERT_TRUE(session.Open());
    // No notification has been delivered yet, so Accept has to complete the render without help
    // from the queue.
    const Kernel::CPtr<LockedBitmap> result = session.Accept();
    ASSERT_TRUE(result);
    EXPECT_TRUE(SamePixels(*result, *Blurred(30)));
    EXPECT_EQ(Pixels(), original) << "the command applies the result itself";
    queue.DeliverAll(session);
    EXPECT_EQ(Pixels(), original) << "notifications that arrive after OK draw nothing";
}

TEST_F(FilterSession, EscapeWhileOkWaitsGivesNoResult)
{
    CCommonFilterSession session(doc, Blur(60), &queue);
    ASSERT_TRUE(session.Open());
    // The request is already pending when Accept is called, so no second thread is needed to raise
    // it during the wait.
    RequestEscape();
    EXPECT_FALSE(session.Accept());
    EXPECT_EQ(Pixels(), original);
    queue.DeliverAll(session);
}

TEST_F(FilterSession, OkAfterAFailedRenderGivesNoResult)
{
    CCommonFilterSession session(doc, SessionFailingParams(), &queue);
    ASSERT_TRUE(session.Open());
    // Lets the failed render end first, so Accept meets a finished failure and not a running
    // render.
    queue.DeliverAll(session);
    EXPECT_FALSE(session.Accept()) << "the unfiltered source is not a result";
    EXPECT_EQ(Pixels(), original);
}

TEST_F(FilterSession, CancelLeavesTheLayerExactlyAsItWas)
{
    CCommonFilterSession session(doc, Blur(5), &queue);
    ASSERT_TRUE(session.Open());
    queue.DeliverAll(session);
    // Shows that the preview did alter the layer; without this the comparison after Cancel would
    // prove nothing.
    EXPECT_NE(Pixels(), original);
    session.Cancel();
    EXPECT_EQ(Pixels(), original);
}

TEST_F(FilterSession, PreviewOffRestoresAtOnceWhileThePaneRendersOn)
{
    CCommonFilterSession session(doc, Blur(2), &queue);
    ASSERT_TRUE(session.Open());
    queue.DeliverAll(session);
    session.SetPreview(false);
    EXPECT_EQ(Pixels(), original);
    session.SetParams(Blur(4));
    queue.DeliverAll(session);
    EXPECT_EQ(Pixels(), original);
    EXPECT_TRUE(SamePixels(*session.GetPreviewResult(), *Blurred(4)));
    session.SetPreview(true);
    queue.DeliverAll(session);
    EXPECT_TRUE(SamePixels(*doc.GetEditBitmap(), *Blurred(4)));
    session.Restore();
    // Restore returns to the parameters the session was constructed with, radius 2, not to the
    // last ones set, radius 4.
    EXPECT_TRUE(session.GetParams() == Blur(2));
    queue.DeliverAll(session);
}

namespace {

// Overlaps the selection only in part, from (100, 50) to (220, 130), so a preview limited by the
// wrong one of the two cannot pass.
const CRect kGroupMask(20, 30, 220, 130);

// The test layer's pixels as the source of a filter layer whose one group inverts them.
struct FilterLayerSession : FilterSession {
    void SetUp() override
    {
        // Must come first: it fills the document and makes the source clone that the filter layer
        // is given.
        FilterSession::SetUp();
        auto made = std::make_unique<CFilterLayer>();
        made->SetSourceBitmap(source.get());
        // The raw pointer is taken before the move hands the layer to the document, which owns it
        // from then on.
        layer = made.get();
        doc.AddLayer(std::move(made), false);
        doc.SetCurrentLayer(layer);
        auto group = std::make_unique<FilterGroup>();
        group->AddItem(std::make_unique<FilterParamsItem>(std::make_unique<CInvertParams>(), 100, 0, nullptr));
        layer->AddFilterGroup(std::move(group));
        auto mask = std::make_unique<CRegion>(8);
        mask->Create(kGroupMask, 255, 8);
        layer->SetFilterMask(0, std::move(mask));
        // Taken last, with the group and its mask in place, as the state that OK and Cancel must
        // bring back.
        rendering = layer->GetBitmap()->Clone();
    }
    CFilterLayer* layer = nullptr;
    Kernel::CPtr<LockedBitmap> rendering;
};

} // namespace

TEST_F(FilterLayerSession, ThePreviewFiltersTheLayersInputAndOkAndCancelPutItsRenderingBack)
{
    // Both rounds use the same layer, so anything OK failed to put back would also upset the
    // Cancel round.
    for (const bool ok : {true, false}) {
        CCommonFilterSession session(doc, Blur(3), &queue);
        ASSERT_TRUE(session.Open());
        ASSERT_TRUE(session.IsFilterLayerMode());
        queue.DeliverAll(session);
        // Inside the selection the blurred input, outside the layer's own rendering.
        const Kernel::CPtr<LockedBitmap> blurred = Blurred(3);
        Kernel::CPtr<LockedBitmap> expected = rendering->Clone();
        // The pasted pixels are blurred from the source, not from the rendering. Where mask and
        // selection overlap, a preview that filtered the layer's inverted output would therefore
        // differ.
        expected->BitBlt(kSelection.left, kSelection.top, kSelection.Width(), kSelection.Height(), blurred.get(),
                         kSelection.left, kSelection.top);
        EXPECT_TRUE(SamePixels(*layer->GetBitmap(), *expected));
        // Starts another render and delivers nothing from it, so OK and Cancel are called with a
        // change still under way.
        session.SetParams(Blur(40));
        if (ok) EXPECT_FALSE(session.Accept()) << "the caller renders the layer with the new item";
        else session.Cancel();
        EXPECT_TRUE(SamePixels(*layer->GetBitmap(), *rendering)) << (ok ? "OK" : "Cancel");
        queue.DeliverAll(session);
    }
}

TEST_F(FilterLayerSession, TheMaskOfTheEditedGroupOrOfTheSelectionLimitsThePreview)
{
    const CRect whole(0, 0, 600, 400);
    struct Case {
        int item;          // the group the dialog edits, -1 the whole layer
        bool selection;    // the document's selection kept
        int selectedGroup; // the document's selected filter group
        bool maskEnabled;
        CRect filtered;
    };
    // In the first row no group is edited and the selection limits the filter; in the second the
    // mask of edited group 0 goes before the selection. In the third there is no selection, and
    // the mask of the selected group takes its place.
    const Case cases[] = {
        {-1, true, -1, true, kSelection}, {0, true, -1, true, kGroupMask}, {-1, false, 0, true, kGroupMask},
        {0, true, -1, false, whole},      {-1, false, -1, true, whole},
    };
    for (const Case& c : cases) {
        if (!c.selection) doc.SetSelectionRegion(nullptr);
        doc.SetSelectedFilterGroup(c.selectedGroup);
        layer->EnableFilterMask(0, c.maskEnabled);
        CCommonFilterSession session(doc, Blur(2), &queue);
        session.SetFilterItem(c.item);
        ASSERT_TRUE(session.Open());
        queue.DeliverAll(session);
        // Compares the whole bitmap, so pixels outside the expected area must equal the unfiltered
        // source too.
        EXPECT_TRUE(SamePixels(*session.GetPreviewResult(), *Blurred(2, c.filtered))) << c.item << c.selection;
        session.Cancel();
    }
}

TEST_F(FilterSession, ALayerGrownToTheCanvasForThePreviewIsTrimmedBackAtOkAndCancel)
{
    const CRect bounds(50, 60, 250, 160);
    auto small = std::make_unique<CLayer>();
    small->CreateBitmap(bounds.Size(), ColourMode::RGB, 8, true);
    for (int y = 0; y < bounds.Height(); ++y) {
        BYTE* row = small->GetBitmap()->GetRow(y);
        for (int x = 0; x < bounds.Width(); ++x) {
            // The sum wraps at 256: the largest, 199 * 3 + 99 * 5 + 2 * 40 = 1172, is stored as
            // 148. Neighbouring pixels and channels differ, so a shifted or swapped restore would
            // show.
            for (int c = 0; c < 3; ++c) row[x * 4 + c] = BYTE(x * 3 + y * 5 + c * 40);
            row[x * 4 + 3] = 255;
        }
    }
    small->Offset(bounds.TopLeft());
    CLayer* layer = small.get();
    doc.AddLayer(std::move(small), true);
    doc.SetSelectionRegion(nullptr);
    const Kernel::CPtr<LockedBitmap> before = layer->GetBitmap()->Clone();
    for (const bool ok : {true, false}) {
        CCommonFilterSession session(doc, Blur(3), &queue);
        ASSERT_TRUE(session.Open());
        // Checked before any delivery: the layer has grown by the time Open returns, not when the
        // first tile arrives.
        EXPECT_EQ(layer->GetBounds(), CRect(0, 0, 600, 400)) << "the preview covers the canvas";
        queue.DeliverAll(session);
        if (ok) {
            const Kernel::CPtr<LockedBitmap> result = session.Accept();
            ASSERT_TRUE(result);
            // The result keeps the canvas size even though the layer itself is back at its 200 x
            // 100 bounds after Accept.
            EXPECT_EQ(result->GetSize(), CSize(600, 400));
        } else {
            session.Cancel();
        }
        EXPECT_EQ(layer->GetBounds(), bounds) << (ok ? "OK" : "Cancel");
        EXPECT_TRUE(SamePixels(*layer->GetBitmap(), *before));
        EXPECT_TRUE(layer->GetTrimToContent());
    }
}
