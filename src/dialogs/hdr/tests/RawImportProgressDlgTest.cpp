// The RAW development window: it starts its worker, follows its percentage, closes only on the
// worker's end notice, with 1 when it finished (with or without a picture) and 2 when Cancel
// stopped it.
#include "src/dialogs/hdr/RawImportProgressDlg.h"

#include "src/dialogs/hdr/tests/FakeRawWorker.h"

#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

struct RawImportProgressDlgTest : ::testing::Test {
    FakeRawWorker* worker = nullptr;
    void Use(FakeRawWorker::End end)
    {
        GetRawRenderWorkerMaker() = [this, end](const std::filesystem::path& path) {
            auto made = std::make_unique<FakeRawWorker>(path, end);
            worker = made.get();
            return made;
        };
    }
    void TearDown() override
    {
        CDialog::SetRunHook({});
        ResetRawRenderWorkerMaker();
    }
};

} // namespace

TEST_F(RawImportProgressDlgTest, CancelPressedTwiceStopsTheWorkerAndTheWindowEndsOnceWithTwo)
{
    Use(FakeRawWorker::End::WaitForAbort);
    CRawImportProgressDlg dialog("/tmp/shot.dng");
    int cancels = 0;
    QImage drawn;
    std::string caption;
    CDialog::SetRunHook([&](CDialog&) {
        for (int i = 0; i < 10000 && dialog.GetPercent() != 40; ++i) QTest::qWait(2);
        drawn = dialog.grab().toImage();
        caption = dialog.GetDlgItemText(CRawImportProgressDlg::IDC_CAPTION);
        for (; cancels < 2; ++cancels) {
            // The window stays until the worker's end notice.
            EXPECT_TRUE(dialog.isVisible());
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(caption, "Loading shot.dng");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "HDR Merge");
    EXPECT_FALSE(dialog.GetBitmap());
    EXPECT_FALSE(worker->IsRunning());
    EXPECT_EQ(dialog.GetPercent(), 40);
    // The window drew its text and bar: more than its background.
    ASSERT_FALSE(drawn.isNull());
    std::set<QRgb> colours;
    for (int y = 0; y < drawn.height(); y += 2)
        for (int x = 0; x < drawn.width(); x += 2) colours.insert(drawn.pixel(x, y));
    EXPECT_GT(colours.size(), 2u);
}

TEST_F(RawImportProgressDlgTest, AWorkerEndingBeforeTheFirstTickEndsWithOneAndTheBarUnmoved)
{
    for (const auto end : {FakeRawWorker::End::Picture, FakeRawWorker::End::Nothing}) {
        Use(end);
        CRawImportProgressDlg dialog("/tmp/shot.nef");
        // The worker's end notice is waiting before the window's loop turns once.
        CDialog::SetRunHook([&](CDialog&) { worker->WaitUntilFinished(OCWorkerThread::INFINITE); });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPercent(), 0);
        EXPECT_EQ(bool(dialog.GetBitmap()), end == FakeRawWorker::End::Picture);
    }
}
