// The scanner session over SANE's test backend, configured in a scratch folder so that no
// other backend (and no real or network device) is probed, and the page conversion.
#include "platform/scanner/Twain.h"
#include "platform/testing/SaneTestBackend.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace OndixGDI;

// Collects the worker's notifications for the test's thread.
class QueueWindow : public OCNotifyWindow {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // May run on the worker's thread while the test waits in Next, so both take the lock.
    void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({message, wParam, lParam});
        m_posted.notify_all();
    }
    std::optional<Message> Next()
    {
        std::unique_lock lock(m_mutex);
        // The predicate is tested before waiting, so a message posted earlier is not missed. After
        // 60 seconds without one the result is empty, and a hung scan becomes a test failure
        // instead of a blocked run.
        if (!m_posted.wait_for(lock, std::chrono::seconds(60), [this] { return !m_messages.empty(); })) return {};
        Message message = m_messages.front();
        m_messages.pop_front();
        return message;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Message> m_messages;
};

// Keeps copies of the pages, because the image passed to OnTwainImage is a local of ProcessMessage
// and gone when that returns.
class TestSession : public CTwain {
public:
    std::vector<CTwainImage> pages;

protected:
    void FillTwainIdentity(TwainIdentity& identity) const override { identity.productName = "Test"; }
    void OnTwainImage(const CTwainImage& image) override { pages.push_back(image); }
};

// SANE reads its configuration from this folder alone: the test backend with the given
// options, one device.
void WriteSaneConfig(const ScratchFolder& folder, int depth, const char* mode = "Color")
{
    // The expectations of the scan test rest on these values: 150 dots per inch and a corner at 20
    // by 10 millimetres.
    UseSaneTestBackend(folder, "number_of_devices 1\nmode " + std::string(mode) + "\ndepth " + std::to_string(depth) +
                                   "\nresolution 150\nbr_x 20.0\nbr_y 10.0\n");
}

// Runs one transfer to its end, passing every notification to the session.
void RunTransfer(TestSession& session, QueueWindow* window)
{
    // A failed ASSERT leaves only this function; the calling test goes on and meets the missing
    // page in its own checks.
    ASSERT_TRUE(session.Acquire(1, 1, -1));
    while (true) {
        std::optional<QueueWindow::Message> message = window->Next();
        ASSERT_TRUE(message) << "the scan did not finish";
        session.ProcessMessage(message->message, message->wParam, message->lParam);
        // The loop waits for the end of the run and not for the result, because a failed scan
        // sends no kResultReady.
        if (message->wParam == OCWorkerThread::kRunCompleted || message->wParam == OCWorkerThread::kRunEnded) break;
    }
}

TEST(Scanner, ScansOnePageFromTheTestBackendWithItsOptions)
{
    ScratchFolder config("sane-config");
    // Bits per pixel are samples times depth: 3 * 8 = 24, 3 * 16 = 48 and 1 * 8 = 8.
    const struct {
        int depth;
        const char* mode;
        int bitsPerPixel;
    } cases[] = {{8, "Color", 24}, {16, "Color", 48}, {8, "Gray", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.depth));
        WriteSaneConfig(config, c.depth, c.mode);
        TestSession session;
        auto window = std::make_unique<QueueWindow>();
        // The session takes ownership of the window; the plain pointer is good for as long as the
        // session keeps it.
        QueueWindow* queue = window.get();
        session.InitTwain(std::move(window));
        RunTransfer(session, queue);
        // Only the first case may skip. Once it has delivered a page, an empty result in a later
        // case is a failure.
        if (session.pages.empty() && c.depth == 8 && std::string(c.mode) == "Color")
            GTEST_SKIP() << "SANE's test backend cannot be loaded here (libsane1 installs it)";
        ASSERT_EQ(session.pages.size(), 1u);
        const TwainImageInfo& info = session.pages[0].info;
        EXPECT_EQ(info.BitsPerPixel(), c.bitsPerPixel);
        EXPECT_DOUBLE_EQ(info.xResolution, 150.0);
        // 20 by 10 millimetres at 150 dots per inch.
        EXPECT_NEAR(info.width, 118, 1);
        // At 25.4 millimetres to the inch, 20 / 25.4 * 150 is 118.1 and 10 / 25.4 * 150 is 59.06;
        // the tolerance of one pixel leaves room for rounding.
        EXPECT_NEAR(info.height, 59, 1);
        EXPECT_EQ(session.pages[0].pixels.size(), info.PixelBytes());
        EXPECT_FALSE(session.IsAcquiring());
    }
}

TEST(Scanner, AcquireNeedsAWindowAndOnePageFromTheCurrentSource)
{
    TestSession session;
    EXPECT_FALSE(session.Acquire(1, 1, -1));
    session.InitTwain(std::make_unique<QueueWindow>());
    EXPECT_FALSE(session.Acquire(2, 1, -1));
    EXPECT_FALSE(session.Acquire(1, 1, 0));
    // No transfer has started, so there is no worker, and even a result message with a null
    // address is not claimed.
    EXPECT_FALSE(session.ProcessMessage(OCWorkerThread::kNotifyMessage, OCWorkerThread::kResultReady, 0));
    EXPECT_EQ(session.GetIdentity().productName, "Test");
}

TEST(Scanner, PagesBecomeBlueFirstBitmapsAndMismatchedPixelsNone)
{
    CTwainImage colour;
    // Two pixels in one row, three samples of one byte: 2 * 3 * 1 = 6 bytes.
    colour.info = {150, 150, 2, 1, 3, 8};
    colour.pixels = {10, 20, 30, 40, 50, 60};
    Kernel::CPtr<CLtBitmap> bitmap = colour.CreateBitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 24);
    const BYTE* row = bitmap->GetRow(0);
    EXPECT_EQ(std::vector<BYTE>(row, row + 6), (std::vector<BYTE>{30, 20, 10, 60, 50, 40}));

    CTwainImage grey;
    grey.info = {0, 0, 2, 1, 1, 16};
    // Built from unsigned short values so that the bytes lie in the machine's own order, as
    // CreateBitmap expects; the high bytes 0x12 and 0xAB must come out on either kind of machine.
    const unsigned short samples[] = {0x1234, 0xABCD};
    grey.pixels.assign(reinterpret_cast<const BYTE*>(samples), reinterpret_cast<const BYTE*>(samples) + 4);
    bitmap = grey.CreateBitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 8);
    EXPECT_EQ(bitmap->GetRow(0)[0], 0x12);
    EXPECT_EQ(bitmap->GetRow(0)[1], 0xAB);

    // Five bytes no longer match the six the description asks for.
    colour.pixels.pop_back();
    EXPECT_FALSE(colour.CreateBitmap());
    // Four samples are an unsupported layout: PixelBytes gives 0, which alone is enough for no
    // bitmap.
    colour.info.samplesPerPixel = 4;
    EXPECT_FALSE(colour.CreateBitmap());
}

} // namespace
