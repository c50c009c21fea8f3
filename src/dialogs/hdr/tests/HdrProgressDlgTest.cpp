// The HDR progress window: it starts its worker, shows the stage's text and percentage, closes
// with 1 when the worker finished and with 2 when Cancel stopped it or it threw.
#include "src/dialogs/hdr/HdrProgressDlg.h"

#include "src/hdr/HdrThread.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// A real worker thread that reports one step and then ends in the way the test chose.
class FakeWorker : public CHdrThread {
public:
    enum class End { Finish, WaitForAbort, Throw };
    FakeWorker(int stage, End end) : m_stageNumber(stage), m_end(end) {}
    ~FakeWorker() override
    {
        // The thread must be over before the members go, since Go reads them until it returns.
        Abort();
        WaitUntilFinished(INFINITE);
    }

protected:
    void Go() override
    {
        // One step out of four makes 25 percent, the value RunWindow waits for.
        SetStage(m_stageNumber, 4);
        StepProgress();
        if (m_end == End::Throw) throw std::runtime_error("damaged");
        while (m_end == End::WaitForAbort && !IsAborting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    int m_stageNumber;
    End m_end;
};

// Runs the window over the worker; whileShown sees it once its first progress arrived.
int RunWindow(FakeWorker& worker, const std::function<void(CHdrProgressDlg&)>& whileShown)
{
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* progress = dynamic_cast<CHdrProgressDlg*>(&dialog);
        // A worker that ends by itself may close the window before 25 is seen, so the wait also
        // stops when the window is gone, and whileShown is then skipped. The count bounds the wait
        // to roughly 20 seconds.
        for (int i = 0; i < 10000 && progress->GetPercent() != 25 && progress->isVisible(); ++i)
            QTest::qWait(2);
        if (progress->isVisible()) whileShown(*progress);
    });
    const int result = CHdrProgressDlg(worker).DoModal();
    // The hook refers to whileShown, which is only valid during this call.
    CDialog::SetRunHook({});
    return result;
}

} // namespace

TEST(HdrProgressDlg, TheStageShowsItsTextAndCancelStopsTheWorkerAndClosesWithTwo)
{
    const struct {
        int stage;
        // Stage numbers without a text, such as 0 and 7, show an empty line instead of failing.
        const char* text;
    } cases[] = {{1, "Aligning images..."}, {2, "Inferring film response curve..."}, {3, "Building HDR image..."},
                 {4, "Tone mapping..."}, {0, ""}, {7, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        FakeWorker worker(c.stage, FakeWorker::End::WaitForAbort);
        std::string shown;
        const int result = RunWindow(worker, [&](CHdrProgressDlg& dialog) {
            shown = dialog.GetStageText();
            EXPECT_EQ(dialog.GetPercent(), 25);
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(result, IDCANCEL);
        // The window may return only after the worker has really stopped, not merely been asked
        // to.
        EXPECT_FALSE(worker.IsRunning());
    }
}

TEST(HdrProgressDlg, AFinishedWorkerClosesWithOneAndAThrowingOneWithTwo)
{
    FakeWorker finishing(3, FakeWorker::End::Finish);
    // Nothing is checked inside the window, as it may already have closed.
    EXPECT_EQ(RunWindow(finishing, [](CHdrProgressDlg&) {}), IDOK);
    FakeWorker throwing(3, FakeWorker::End::Throw);
    EXPECT_EQ(RunWindow(throwing, [](CHdrProgressDlg&) {}), IDCANCEL);
}
