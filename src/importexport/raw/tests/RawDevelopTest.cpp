// The RAW loader and the RAW render worker: a file that is not RAW leaves the bitmap as it was;
// a loaded file has exactly the size IsRaw reported; the worker asks for 4 x the settings' bits
// a channel, ends every run with the result notice, empty for a cut file or a stopped run; the
// percentage follows the progress and keeps its value over a range of no width.
#include "src/importexport/raw/RAWLoader.h"
#include "src/importexport/raw/RawStudioProgress.h"
#include "src/importexport/raw/RawStudioRenderThread.h"

#include "platform/testing/ScratchFolder.h"
#include "platform/testing/TinyDng.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <vector>

namespace {

// The worker's notices as they were posted.
struct Notices : OCNotifyWindow {
    std::mutex mutex;
    std::vector<std::pair<WPARAM, LPARAM>> posted;
    void PostMessage(UINT message, WPARAM code, LPARAM value) override
    {
        if (message != OCWorkerThread::kNotifyMessage) return;
        std::lock_guard lock(mutex);
        posted.emplace_back(code, value);
    }
};

struct RawDevelopTest : ::testing::Test {
    ScratchFolder folder{"raw-develop"};
    std::filesystem::path Write(const char* name, const std::vector<std::uint8_t>& bytes)
    {
        const std::filesystem::path path = folder.Path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    // Runs a worker to its end; the notices it posted.
    std::vector<std::pair<WPARAM, LPARAM>> Run(CRawStudioRenderThread& worker, bool stopAtOnce = false)
    {
        Notices notices;
        worker.m_pNotifyWnd = &notices;
        EXPECT_TRUE(worker.Start());
        if (stopAtOnce) worker.Abort();
        EXPECT_TRUE(worker.WaitUntilFinished(OCWorkerThread::INFINITE));
        worker.m_pNotifyWnd = nullptr;
        return notices.posted;
    }
};

} // namespace

TEST_F(RawDevelopTest, AFileThatIsNotRawLeavesTheBitmapAndARawOneLoadsAtTheSizeIsRawReported)
{
    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    ASSERT_TRUE(bitmap->CreateBitmap(5, 3, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF102030));
    RAWLoader loader;
    const std::filesystem::path text = Write("notes.dng", {'n', 'o', 't', ' ', 'r', 'a', 'w'});
    EXPECT_EQ(loader.IsRaw(text, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(loader.Load(text, bitmap.get(), 64, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(bitmap->GetSize(), CSize(5, 3));
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 32);
    const BYTE* corner = bitmap->GetBits(CPoint(4, 2));
    EXPECT_EQ(std::vector<BYTE>(corner, corner + 4), (std::vector<BYTE>{0x10, 0x20, 0x30, 0xFF}));

    const std::filesystem::path turned = Write("turned.dng", TinyDng{.orientation = 6}.Bytes());
    for (const bool halfSize : {false, true}) {
        SCOPED_TRACE(halfSize);
        const DCRAWOptions options{.halfSize = halfSize};
        int width = 0, height = 0;
        ASSERT_NE(loader.IsRaw(turned, &width, &height, &options), 0);
        EXPECT_EQ(CSize(width, height), halfSize ? CSize(12, 16) : CSize(24, 32));
        ASSERT_NE(loader.Load(turned, bitmap.get(), 64, nullptr, nullptr, &options), 0);
        EXPECT_EQ(bitmap->GetSize(), CSize(width, height));
        EXPECT_EQ(bitmap->GetBitsPerPixel(), 64);
    }
    // Only 32 and 64 bits a pixel are developed.
    EXPECT_EQ(loader.Load(turned, bitmap.get(), 48, nullptr, nullptr, nullptr), 0);
}

TEST_F(RawDevelopTest, TheWorkerAsksForFourTimesTheSettingsBitsAndSendsItselfWithTheResult)
{
    const std::filesystem::path dng = Write("shot.dng", TinyDng{}.Bytes());
    for (const int bits : {16, 8}) {
        SCOPED_TRACE(bits);
        CRawStudioRenderThread worker(dng, DCRAWOptions{.bitsPerChannel = bits});
        const auto notices = Run(worker);
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(notices.front(), std::make_pair(WPARAM(OCWorkerThread::kResultReady), reinterpret_cast<LPARAM>(&worker)));
        ASSERT_TRUE(worker.GetResult());
        EXPECT_EQ(worker.GetResult()->GetBitsPerPixel(), 4 * bits);
        EXPECT_EQ(worker.GetResult()->GetSize(), CSize(32, 24));
        EXPECT_EQ(worker.GetProgress(), 100);
    }
}

TEST_F(RawDevelopTest, ACutFileAndAStoppedRunEndWithTheResultNoticeAndNoPicture)
{
    std::vector<std::uint8_t> cut = TinyDng{}.Bytes();
    cut.resize(cut.size() / 2);
    const std::filesystem::path whole = Write("whole.dng", TinyDng{}.Bytes());
    const struct {
        std::filesystem::path path;
        bool stop;
    } cases[] = {{Write("cut.dng", cut), false}, {folder.Path() / "missing.dng", false}, {whole, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        CRawStudioRenderThread worker(c.path, DCRAWOptions{});
        const auto notices = Run(worker, c.stop);
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(notices.front().first, WPARAM(OCWorkerThread::kResultReady));
        EXPECT_FALSE(worker.GetResult());
    }
}

TEST(RawStudioProgress, ThePercentageFollowsPositionStepsAndSubProgressAndKeepsItsValueOverAnEmptyRange)
{
    std::atomic<int> percent{77};
    CRawStudioProgress progress(percent);
    EXPECT_EQ(percent.load(), 0);
    progress.SetRange(10, 30, 2, false);
    progress.SetPos(15);
    EXPECT_EQ(percent.load(), 25);
    progress.Step();
    EXPECT_EQ(percent.load(), 35);
    progress.StepBy(3);
    EXPECT_EQ(percent.load(), 50);
    // A child counting as two steps of 2, half done, adds two to the overall position.
    OCProgress child;
    progress.BeginSubProgress(&child, 2);
    progress.SetRange(0, 10, 1, false);
    progress.SetPos(5);
    EXPECT_EQ(child.GetPos(), 5);
    EXPECT_EQ(percent.load(), 60);
    progress.EndSubProgress(false);

    progress.SetRange(0, 0, 1, false);
    for (const int position : {0, 5}) {
        progress.SetPos(position);
        progress.Step();
        EXPECT_EQ(percent.load(), 60) << position;
    }
}
