/*
 * Checks the tonal histogram in two stages: first the plain counting and scaling functions on
 * small pictures, then the worker thread that runs both on request. The direct tests fill a
 * HistogramCounts with AccumulateHistogram or by hand and pass it to NormaliseHistogram. RGB and
 * grey pictures use four groups of 256 bins (red, green, blue, minimum), while CMYK groups start
 * 128 bins apart. The thread tests call Request, then Wait, then GetValues; without the Wait the
 * values could still belong to an earlier picture. The merging test also shares a static door with
 * the filter parameters, which has to be reset afterwards.
 */
#include "src/corvane/engine/HistogramThread.h"

#include "platform/raster/filters/LevelsParams.h"
#include "src/corvane/engine/WorkerMessages.h"
#include "src/corvane/engine/tests/Door.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <random>

using namespace OndixCorvane;

namespace {

// Gives the filled bins in ascending order, so a result can be compared directly with a sorted
// list of expected indices. A NaN would be listed too, because it compares unequal to 0.
std::vector<int> NonZero(const std::array<double, kHistogramValues>& values)
{
    std::vector<int> at;
    for (int i = 0; i < kHistogramValues; ++i)
        if (values[i] != 0) at.push_back(i);
    return at;
}

TEST(SessionHistogram, EachLayoutCountsItsLevelsInItsOwnGroups)
{
    struct Case {
        const char* what;
        int bits, order;
        std::vector<BYTE> stored;
        // Indices over the whole array, ascending. Grey 200 gives 200, 256 + 200, 512 + 200 and
        // 768 + 200. In CMYK the levels are scaled down: a byte of 255 lands on 99 and 128 on 50,
        // so black at 128 is bin 384 + 50.
        std::vector<int> bins;
    };
    const Case cases[] = {
        {"grey 200 in red, green, blue and their minimum", 8, Kernel::ColourOrder::Grey, {200}, {200, 456, 712, 968}},
        {"level 0 is never counted", 32, Kernel::ColourOrder::BGR, {0, 0, 9, 255}, {9}},
        {"16-bit 255 is below the first level", 16, Kernel::ColourOrder::Grey, {0xFF, 0x00}, {}},
        {"16-bit 256 counts at level 1", 16, Kernel::ColourOrder::Grey, {0x00, 0x01}, {1, 257, 513, 769}},
        {"full cyan in the cyan group", 32, Kernel::ColourOrder::KYMC, {0, 0, 0, 255}, {99}},
        {"full magenta in the magenta group", 32, Kernel::ColourOrder::CMYK, {0, 255, 0, 0}, {128 + 99}},
        {"black and alpha: black only", 40, Kernel::ColourOrder::CMYK, {0, 0, 0, 128, 255}, {384 + 50}},
    };
    for (const Case& c : cases) {
        HistogramCounts counts;
        ASSERT_TRUE(AccumulateHistogram(*OnePixel(c.bits, c.order, c.stored), counts)) << c.what;
        std::vector<int> counted;
        for (int i = 0; i < kHistogramValues; ++i)
            if (counts.bins[i]) counted.push_back(i);
        EXPECT_EQ(counted, c.bins) << c.what;
        // Scaling must neither lose a filled bin nor fill an empty one, so the same indices are
        // expected after it.
        EXPECT_EQ(NonZero(NormaliseHistogram(counts)), c.bins) << c.what;
    }
}

// Noise whose width is no multiple of the count's lanes and whose rows span several bands:
// every level of red, green and blue counts exactly, read from where each layout stores it.
TEST(SessionHistogram, EightBitColourNoiseCountsEveryLevelExactly)
{
    struct Case {
        int bits, order, redAt;
    };
    using Kernel::ColourOrder::BGR, Kernel::ColourOrder::RGB;
    for (const Case c : {Case{24, RGB, 0}, Case{24, BGR, 2}, Case{32, RGB, 0}, Case{32, BGR, 2}}) {
        Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
        bitmap->CreateBitmap(37, 101, c.bits, c.order, 0, false, 0);
        // Seeded from the layout, so a failing case shows the same noise again on the next run.
        std::mt19937 random(unsigned(c.bits + c.order));
        // Green is the middle byte in both orders, and blue lies opposite red: with red at 2, blue
        // is at 0.
        const int at[3] = {c.redAt, 1, 2 - c.redAt}; // red, green, blue
        std::array<std::uint32_t, kHistogramValues> expected{};
        for (int y = 0; y < bitmap->Height(); ++y) {
            BYTE* p = bitmap->GetRow(y);
            for (int x = 0; x < bitmap->Width(); ++x, p += c.bits / 8) {
                // The fourth byte of a 32-bit pixel gets noise as well, so counting it by mistake
                // would show up in the bins.
                for (int i = 0; i < c.bits / 8; ++i) p[i] = BYTE(random() % 7 * 40); // repeats, and level 0
                for (int group = 0; group < 3; ++group)
                    if (const int level = p[at[group]])
                        ++expected[size_t(group * 256 + level)];
            }
        }
        // The fourth group is taken from the finished counts, not pixel by pixel: if level 40
        // occurs 500 times in red, 480 in green and 510 in blue, its bin holds 480.
        for (size_t i = 0; i < 256; ++i)
            expected[768 + i] = std::min({expected[i], expected[256 + i], expected[512 + i]});
        HistogramCounts counts;
        ASSERT_TRUE(AccumulateHistogram(*bitmap, counts)) << c.bits << " bits, order " << c.order;
        EXPECT_EQ(counts.bins, expected) << c.bits << " bits, order " << c.order;
    }
}

TEST(SessionHistogram, ASpikeIsScaledByFourTimesTheMeanAndOtherwiseByTheLargestBin)
{
    // The scale is the largest bin unless that bin towers over the mean of the filled bins. Here
    // 100 / 40 gives 2.5, so values above 1 are possible and a reader of the histogram has to cope
    // with them.
    HistogramCounts spiked;
    spiked.bins[10] = 100;
    for (int i = 20; i < 29; ++i) spiked.bins[i] = 1;
    const auto values = NormaliseHistogram(spiked); // mean 109 / 10 = 10 under 100 / 4: scale 40
    EXPECT_DOUBLE_EQ(values[10], 2.5);
    EXPECT_DOUBLE_EQ(values[20], 1.0 / 40);

    // The mean of the filled bins is 6 / 2 = 3, which is not under 4 / 4 = 1, so the largest bin,
    // 4, is the scale and 2 becomes 0.5. With no counts at all the result is zeros, not a division
    // by zero.
    HistogramCounts even;
    even.bins[3] = 4;
    even.bins[300] = 2;
    EXPECT_DOUBLE_EQ(NormaliseHistogram(even)[300], 0.5);
    EXPECT_TRUE(NonZero(NormaliseHistogram(HistogramCounts{})).empty());
}

// A layout that cannot be read is reported by the return value, and the counts stay as they were,
// so a caller can tell it from a black picture, which also fills no bin.
TEST(SessionHistogram, APictureWithoutIteratorCountsNothing)
{
    HistogramCounts counts;
    EXPECT_FALSE(AccumulateHistogram(*OnePixel(64, Kernel::ColourOrder::CMYK, {}), counts));
    EXPECT_EQ(counts.bins, HistogramCounts{}.bins);
}

// A 16-bit gradient one pixel high: column x holds x x 16 in every colour channel, so each of
// the 256 levels covers 16 columns; alpha is opaque.
Kernel::CPtr<LockedBitmap> Gradient16(int bitsPerPixel, int colourOrder)
{
    Kernel::CPtr<LockedBitmap> bitmap(new LockedLTB);
    bitmap->CreateBitmap(4096, 1, bitsPerPixel, colourOrder, 0, true, 0);
    const int samples = bitsPerPixel / 16;
    for (int x = 0; x < 4096; ++x)
        for (int s = 0; s < samples; ++s) {
            // The largest value is 4095 x 16 = 65520, so nothing wraps. The high byte, x / 16, is
            // the level. Only the 64-bit layout has a sample 3; grey has one sample per pixel.
            const std::uint16_t value = s == 3 ? 0xFFFF : std::uint16_t(x * 16);
            // The row is a byte pointer, so the offset counts bytes: column 10, sample 2 of 4
            // starts at 2 x (40 + 2) = 84.
            std::memcpy(bitmap->GetRow(0) + 2 * (x * samples + s), &value, 2);
        }
    return bitmap;
}

// The stretch has to work on the 16-bit values. Rounded to 8 bits first, the 192 levels from 64 to
// 255 could fill at most 192 of the 256 output levels and leave gaps; the 3072 columns behind them
// are enough to fill them all.
TEST(SessionHistogram, A16BitGradientFillsEveryLevelSeenAsItIsAndThroughAStretch)
{
    CLevelsParams stretch(16); // input black at 64: levels 64 to 255 spread over 0 to 255
    stretch.SetInput1(0, 64);
    struct Case {
        const char* what;
        int bits, order;
        const CFilterParams* params;
    };
    const Case cases[] = {
        {"grey", 16, Kernel::ColourOrder::Grey, nullptr},
        {"grey stretched", 16, Kernel::ColourOrder::Grey, &stretch},
        {"colour", 64, Kernel::ColourOrder::BGR, nullptr},
        {"colour stretched", 64, Kernel::ColourOrder::BGR, &stretch},
    };
    for (const Case& c : cases) {
        HistogramThread thread;
        thread.Request(Gradient16(c.bits, c.order).get(), c.params);
        thread.Wait();
        const auto values = thread.GetValues();
        for (int group = 0; group < 4; ++group) {
            std::vector<int> empty;
            // Starts at 1 because level 0 is not counted and its bin would be reported as empty.
            for (int level = 1; level < 256; ++level)
                if (values[size_t(group * 256 + level)] == 0) empty.push_back(level);
            // The text after the check is evaluated only on failure, so front() is not called on
            // an empty list.
            EXPECT_TRUE(empty.empty()) << c.what << ", group " << group << ": first empty level " << empty.front();
        }
    }
}

// Counts the ready messages. They come from the counting thread, hence the lock; the test reads
// the number only after Wait.
struct Posts : OCNotifyWindow {
    std::mutex mutex;
    int ready = 0;
    void PostMessage(UINT message, WPARAM, LPARAM) override
    {
        std::lock_guard lock(mutex);
        ready += message == WM_CVN_HISTOGRAM_READY;
    }
};

// The first count is held at the door while three more requests come in. The two posts are one for
// the held count and one for the last request; the greys 0x14 and 0x1E are dropped uncounted.
TEST(SessionHistogram, RequestsMadeDuringACountMergeIntoOneMoreForTheLast)
{
    Door door;
    MarkParams::s_door = &door;
    Posts posts;
    // Declared after the door and the window, so it is destroyed before them and cannot use either
    // once it is gone.
    HistogramThread thread;
    thread.SetWindow(&posts);
    MarkParams blocking;
    thread.Request(Picture(2, 2, 0xFF0A0A0A).get(), &blocking);
    // Makes sure the first count is really running. Otherwise the later requests could replace it
    // before it starts, and only one message would come.
    door.WaitForArrivals(1);
    for (const DWORD grey : {0xFF141414u, 0xFF1E1E1Eu, 0xFF282828u}) thread.Request(Picture(2, 2, grey).get(), nullptr);
    door.Open();
    thread.Wait();
    EXPECT_EQ(posts.ready, 2);
    EXPECT_EQ(NonZero(thread.GetValues()), (std::vector<int>{0x28, 256 + 0x28, 512 + 0x28, 768 + 0x28}));
    // A request without a picture posts no ready message, so the number stays at 2.
    thread.Request(nullptr, nullptr);
    thread.Wait();
    EXPECT_EQ(posts.ready, 2);
    // The pointer is static and would outlive the local door.
    MarkParams::s_door = nullptr;
}

} // namespace
