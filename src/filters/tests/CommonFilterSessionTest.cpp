// The common filter dialog's work on a document, without windows: a 600 x 400 layer with a
// selection, previews rendered in tiles and drawn through the selection, and OK, Cancel and
// the Preview switch.
#include "src/filters/CommonFilterSession.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/GaussianBlurEffect.h"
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
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (session.GetWorkerCount() > 0 && std::chrono::steady_clock::now() < end) {
            std::pair<WPARAM, CFilterBitmapThread*> next{0, nullptr};
            {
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

const CRect kSelection(100, 50, 400, 300);

// A filter whose render always fails.
struct SessionFailingFilter : CEffectFilter {
    bool Do(Kernel::CBaseBitmap*) override { return false; }
    bool Do(const FilterParamBlock&, const O2DLtGeneral&) override { return false; }
};

class SessionFailingParams : public TFilterParams<SessionFailingParams, FilterType::ZoomBlur> {
    DECLARE_FILTER_PARAMS(SessionFailingParams)
    std::unique_ptr<CEffectFilter> CreateFilter() const override { return std::make_unique<SessionFailingFilter>(); }
};
IMPLEMENT_FILTER_PARAMS(SessionFailingParams)
const CParamSchema<SessionFailingParams>& SessionFailingParams::Schema()
{
    static const CParamSchema<SessionFailingParams> schema(kSchema, {});
    return schema;
}

struct FilterSession : ::testing::Test {
    void SetUp() override
    {
        ClearEscapeRequest();
        MakeFilterTestDocument(doc, kSelection);
        original = Pixels();
        source = doc.GetEditBitmap()->Clone();
    }
    std::vector<BYTE> Pixels() const
    {
        const LockedBitmap* b = doc.GetEditBitmap();
        return std::vector<BYTE>(b->GetBits(), b->GetBits() + b->GetBytesPerScanline() * b->Height());
    }
    // The layer as it was, blurred inside the selection by a direct Apply.
    Kernel::CPtr<LockedBitmap> Blurred(double radius) const
    {
        Kernel::CPtr<LockedBitmap> output = source->Clone();
        FilterParamBlock block;
        block.input = source.get();
        block.output = output.get();
        block.renderRect = kSelection;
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
    RequestEscape();
    EXPECT_FALSE(session.Accept());
    EXPECT_EQ(Pixels(), original);
    queue.DeliverAll(session);
}

TEST_F(FilterSession, OkAfterAFailedRenderGivesNoResult)
{
    CCommonFilterSession session(doc, SessionFailingParams(), &queue);
    ASSERT_TRUE(session.Open());
    queue.DeliverAll(session);
    EXPECT_FALSE(session.Accept()) << "the unfiltered source is not a result";
    EXPECT_EQ(Pixels(), original);
}

TEST_F(FilterSession, CancelLeavesTheLayerExactlyAsItWas)
{
    CCommonFilterSession session(doc, Blur(5), &queue);
    ASSERT_TRUE(session.Open());
    queue.DeliverAll(session);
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
    EXPECT_TRUE(session.GetParams() == Blur(2));
    queue.DeliverAll(session);
}
