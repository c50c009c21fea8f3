// The file list with previews: a few previews render at a time, a stopped one never shows,
// a refreshed list shows the previews it holds at once, and thumbnails keep their colours.
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/ui/FileListPreviewControl.h"
#include "platform/ui/FileListPreviewThread.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using OndixUiGdi::FileInfo;
using OndixUiGdi::FileListPreviewControl;
using OndixUiGdi::FileListPreviewThread;

// Holds the previews back until the test opens it.
class Gate {
public:
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }
    void Close()
    {
        std::lock_guard lock(m_mutex);
        m_open = false;
    }
    // True once open, false when stopped first.
    bool Pass(const OCEvent& stop)
    {
        // The wait ends at least every 5 ms because setting the stop event does not notify this
        // condition. Without the timeout a stopped preview would sleep until the gate opened.
        std::unique_lock lock(m_mutex);
        while (!m_open && !stop.IsSet()) m_opened.wait_for(lock, std::chrono::milliseconds(5));
        // A stop wins even when the gate is open by now, so a preview stopped while held back
        // yields no picture, however late its thread wakes.
        return !stop.IsSet();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

Kernel::CPtr<Kernel::CBaseBitmap> RedPicture(int width, int height)
{
    Kernel::CPtr<Kernel::CBaseBitmap> picture(new Kernel::CMemoryBaseBitmap);
    picture->Create(width, height, 32, Kernel::ColourOrder::BGR, 0);
    // Red is in the low byte here, while the same number read as a QRgb would be blue. Swapped
    // channels therefore show up in the thumbnail test.
    picture->Clear(0xFF0000FF);
    return picture;
}

class GatedThread : public FileListPreviewThread {
public:
    GatedThread(const std::filesystem::path& path, int index, FileListPreviewControl* control, Gate& gate,
                std::atomic<int>& started)
        : FileListPreviewThread(path, index, control), m_gate(gate), m_started(started)
    {
    }
    ~GatedThread() override
    {
        // Waiting has to happen in this class: once its destructor ends, the GetPreview override
        // and the gate reference are gone, and a running thread would still need them. Abort comes
        // first so that the wait does not depend on the gate being opened.
        Abort();
        WaitUntilFinished(INFINITE);
    }

protected:
    Kernel::CPtr<Kernel::CBaseBitmap> GetPreview() override
    {
        ++m_started;
        // A held preview skips the gate but still counts as started.
        if (GetHeldPreview()) return GetHeldPreview();
        return m_gate.Pass(GetStopEvent()) ? RedPicture(2, 1) : nullptr;
    }

private:
    Gate& m_gate;
    std::atomic<int>& m_started;
};

class TestList : public FileListPreviewControl {
public:
    TestList() : FileListPreviewControl(true)
    {
        SetOpenText("Browse...");
        SetWaitText("Loading");
        for (int i = 0; i < 6; ++i) files.emplace_back(std::filesystem::path("/pictures") / (std::to_string(i) + ".png"));
    }
    std::vector<FileInfo> files;
    Gate gate;
    std::atomic<int> started{0};

protected:
    std::vector<FileInfo> GetFileList() override { return files; }
    FileListPreviewThread* CreatePreviewThread(const std::filesystem::path& path, int index,
                                               FileListPreviewControl* control) override
    {
        return new GatedThread(path, index, control, gate, started);
    }
};

} // namespace

TEST(FileListPreviewControl, AFewPreviewsRunAtATimeAndAStoppedOneNeverShows)
{
    TestList list;
    list.Refresh();
    // Six files and the "Browse..." row. Preview indexes count files alone, so index 0 is row 1
    // and index 1 is row 2.
    ASSERT_EQ(list.count(), 7);
    EXPECT_EQ(list.item(0)->text().toStdString(), "Browse...");
    EXPECT_EQ(list.EntryOfRow(0), nullptr);
    EXPECT_EQ(list.EntryOfRow(1)->name, "0.png");
    EXPECT_EQ(list.item(1)->toolTip().toStdString(), "Loading");

    // Wait until the permitted number of threads has started; the closed gate keeps them from
    // finishing, so the stops below find one entry running and one queued.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.started == int(FileListPreviewControl::kRunningPreviews); }));
    list.StopPreview(0); // running
    list.StopPreview(5); // still waiting its turn
    list.gate.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.IsWaitingForPreviews(); }));
    // Six files less the queued one make 5. Entry 0 is counted because it had started before it
    // was stopped.
    EXPECT_EQ(list.started, 5) << "the stopped waiting entry never started";
    EXPECT_EQ(list.GetShownPreview(0), nullptr);
    EXPECT_EQ(list.GetShownPreview(5), nullptr);
    for (int index = 1; index <= 4; ++index) EXPECT_NE(list.GetShownPreview(index), nullptr) << index;
    // Row 2 is index 1, whose preview has arrived, so the waiting text is gone.
    EXPECT_TRUE(list.item(2)->toolTip().isEmpty());
}

TEST(FileListPreviewControl, ARefreshShowsTheHeldPreviewsAtOnce)
{
    TestList list;
    list.gate.Open();
    list.Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.IsWaitingForPreviews(); }));
    const Kernel::CPtr<Kernel::CBaseBitmap> first = list.GetShownPreview(3);
    ASSERT_NE(first, nullptr);

    // With the gate closed a new rendering could not finish, so the wait below ends only if the
    // held previews are reused. Comparing pointers then shows it is the same picture, not an equal
    // one.
    list.gate.Close();
    list.Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.IsWaitingForPreviews(); }));
    EXPECT_EQ(list.GetShownPreview(3), first);
}

TEST(FileListPreviewControl, AThumbnailIsThePictureFittedAndCentred)
{
    const QImage thumbnail = FileListPreviewControl::ThumbnailImage(*RedPicture(2, 1));
    // A 2 by 1 picture fitted into 150 by 150 becomes 150 by 75, with about 37 empty rows above
    // and below. Row 75 thus lies inside the picture and row 10 in the transparent margin.
    ASSERT_EQ(thumbnail.size(), QSize(150, 150));
    EXPECT_EQ(thumbnail.pixel(75, 75), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(thumbnail.pixel(75, 10)), 0) << "above a wide picture";
}
