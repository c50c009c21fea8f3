// The modify-selection preview without windows: what the operations are, when a worker
// starts, whose result is shown, and that closing puts the selection back even when a
// worker's notice is still on its way.
#include "src/dialogs/modifyselection/ModifySelectionPreview.h"
#include "src/dialogs/modifyselection/ModifySelectionThread.h"
#include "src/dialogs/modifyselection/RgnOps.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Keeps the workers' notices until the test hands them on, as the UI thread's queue would.
class NoticeQueue : public OCNotifyWindow {
public:
    void PostMessage(UINT, WPARAM code, LPARAM value) override
    {
        std::lock_guard lock(m_mutex);
        if (code == OCWorkerThread::kResultReady) m_results.push_back(value);
        m_posted.notify_all();
    }
    // The next result notice, waiting for it to be posted.
    LPARAM NextResult()
    {
        std::unique_lock lock(m_mutex);
        m_posted.wait(lock, [this] { return !m_results.empty(); });
        const LPARAM value = m_results.front();
        m_results.pop_front();
        return value;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<LPARAM> m_results;
};

// Notes, for every update the document broadcasts, whether it came quietly and whether the
// document showed a preview.
struct FlagsSeen : IDocumentView {
    explicit FlagsSeen(CTavrinDoc& document) : doc(document) { doc.AddView(this); }
    ~FlagsSeen() override { doc.RemoveView(this); }
    void OnUpdate(IDocumentView*, LPARAM, CObject*) override
    {
        seen.push_back({doc.IsQuietUpdate(), doc.IsSelectionModifyPreview()});
    }
    CTavrinDoc& doc;
    std::vector<std::pair<bool, bool>> seen;
};

struct ModifySelectionPreviewTest : ::testing::Test {
    CTavrinDoc doc;
    NoticeQueue notices;

    ModifySelectionPreviewTest()
    {
        doc.SetSize(CSize(40, 40));
        Select(CRect(10, 10, 30, 30));
    }
    void Select(const CRect& rect)
    {
        auto region = std::make_unique<CRegion>();
        region->Create(rect, 255, 8);
        doc.SetSelectionRegion(std::move(region));
    }
    // The selected square's corner: the first pixel inside it, and the one before.
    std::pair<bool, bool> Corner(int at) const
    {
        const CRegion* selection = doc.GetSelectionRegion();
        return {selection->GetValueAt(CPoint(at - 1, at - 1)) != 0, selection->GetValueAt(CPoint(at, at)) != 0};
    }
    static constexpr std::pair<bool, bool> kCornerAt{false, true};
};

} // namespace

TEST(RgnOps, TheKindsMapToTheirOperationsAndContractShrinks)
{
    const auto contract = MakeNumPixelsOp(1, 5);
    ASSERT_TRUE(dynamic_cast<const InflateOp*>(contract.get()));
    EXPECT_EQ(contract->GetAmount(), -5);
    EXPECT_EQ(MakeNumPixelsOp(2, 5)->GetAmount(), 5);
    EXPECT_TRUE(dynamic_cast<const BorderOp*>(MakeNumPixelsOp(5, 3).get()));
    EXPECT_FALSE(MakeNumPixelsOp(6, 3));
    const auto composite = MakeModifySelectionOp(2, 3, -4);
    ASSERT_EQ(composite->GetOperations().size(), 3u);
    EXPECT_TRUE(dynamic_cast<const SmoothOp*>(composite->GetOperations()[0].get())) << "smooth, inflate, feather";
    EXPECT_TRUE(dynamic_cast<const FeatherOp*>(composite->GetOperations()[2].get()));
    EXPECT_TRUE(MakeModifySelectionOp(0, 0, 0)->IsEmpty());
}

TEST_F(ModifySelectionPreviewTest, NothingToDoRestoresTheSavedSelectionAtOnceWithoutAWorker)
{
    CModifySelectionPreview preview(doc, &notices);
    Select(CRect(0, 0, 5, 5));
    preview.Start(MakeModifySelectionOp(0, 0, 0));
    EXPECT_EQ(preview.GetWorkerCount(), 0u);
    EXPECT_EQ(Corner(10), kCornerAt);
}

TEST_F(ModifySelectionPreviewTest, TheCurrentWorkersResultShowsAndAnAbortedOnesNever)
{
    CModifySelectionPreview preview(doc, &notices);
    preview.Start(MakeNumPixelsOp(1, 2));
    preview.Start(MakeNumPixelsOp(1, 5)); // aborts the first
    EXPECT_EQ(preview.GetWorkerCount(), 2u);
    preview.OnResultReady(notices.NextResult());
    EXPECT_EQ(Corner(10), kCornerAt) << "the aborted worker's notice changes nothing";
    EXPECT_EQ(preview.GetWorkerCount(), 1u);
    preview.OnResultReady(notices.NextResult());
    EXPECT_EQ(Corner(15), kCornerAt);
    EXPECT_EQ(preview.GetWorkerCount(), 0u);
    preview.Close();
    EXPECT_EQ(Corner(10), kCornerAt) << "closing puts the saved selection back";
}

TEST_F(ModifySelectionPreviewTest, ANoticeArrivingAfterCloseIsDropped)
{
    CModifySelectionPreview preview(doc, &notices);
    preview.Start(MakeNumPixelsOp(2, 3));
    const LPARAM late = notices.NextResult(); // posted, not yet handled
    preview.Close();
    EXPECT_EQ(preview.GetWorkerCount(), 0u);
    preview.OnResultReady(late);
    EXPECT_EQ(Corner(10), kCornerAt);
}

TEST_F(ModifySelectionPreviewTest, PreviewSelectionsComeQuietlyAndClosingEndsThePreviewAudibly)
{
    FlagsSeen flags(doc);
    {
        CModifySelectionPreview preview(doc, &notices);
        EXPECT_TRUE(doc.IsSelectionModifyPreview());
        preview.Start(MakeNumPixelsOp(1, 2));
        preview.OnResultReady(notices.NextResult());
        preview.Start(MakeModifySelectionOp(0, 0, 0)); // the saved selection at once
        const std::vector<std::pair<bool, bool>> quiet(4, {true, true});
        EXPECT_EQ(flags.seen, quiet) << "both hints of both replacements";
        flags.seen.clear();
        preview.Close();
        const std::vector<std::pair<bool, bool>> audible(2, {false, false});
        EXPECT_EQ(flags.seen, audible);
    }
    EXPECT_FALSE(doc.IsQuietUpdate());
    EXPECT_FALSE(doc.IsSelectionModifyPreview());
}
