/*
 * Checks when the picture cache switches itself on, how its slots fill and empty, and how free
 * memory is read. The cache gets its memory figure from a function passed to it, so the tests
 * choose the amount. Picture size and slot count are set first, then Reserve weighs the need
 * against that figure. The reader of free memory is given a small report file in place of the
 * system's.
 */
#include "src/corvane/workspace/AvailableMemory.h"
#include "src/corvane/workspace/ImageCache.h"

#include "src/corvane/engine/tests/Pictures.h"

#include <fstream>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {
constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;
}

TEST(ImageCache, KeepsPicturesOnlyWhileMemoryHoldsTwoPerPanelPlusTen)
{
    // Five panels of 1 MiB pictures: 20 MiB are needed, less one per slot already filled.
    const struct {
        // Need for five panels: 2 * 5 + 10 = 20 pictures of 1 MiB. Exactly 20 MiB is enough; one
        // byte less is not.
        std::uint64_t available;
        bool enabled;
    } cases[] = {{20u << 20, true}, {(20u << 20) - 1, false}, {0, false}};
    for (const auto& c : cases) {
        ImageCache cache([&] { return c.available; });
        cache.SetImageBytes(1u << 20);
        cache.Resize(5);
        cache.Reserve(5);
        EXPECT_EQ(cache.IsEnabled(), c.enabled) << c.available;
    }
}

TEST(ImageCache, APictureAbove2GiBIsWeighedInFullWhenMemoryIsShort)
{
    // 3 GiB pictures: a 32-bit size would wrap to a small number and switch the cache on.
    std::uint64_t available = 8 * kGiB;
    ImageCache cache([&] { return available; });
    cache.SetImageBytes(3 * kGiB);
    cache.Resize(2);
    // Two panels need 2 * 2 + 10 = 14 pictures, 42 GiB against the 8 GiB available.
    cache.Reserve(2);
    EXPECT_FALSE(cache.IsEnabled());
    available = 100 * kGiB;
    cache.Reserve(1);
    EXPECT_TRUE(cache.IsEnabled()) << "12 pictures of 3 GiB fit in 100 GiB";
}

TEST(ImageCache, SlotsFillReleaseAndEmptyWhenSwitchedOff)
{
    ImageCache cache([] { return 100 * kGiB; });
    cache.SetImageBytes(4);
    cache.Resize(4);
    cache.Reserve(4);
    ASSERT_TRUE(cache.IsEnabled());
    EXPECT_EQ(cache.GetLastFilled(), -1);
    // Five pictures from slot 1 on: three go to slots 1 to 3, the other two find no slot, and slot
    // 0 stays empty.
    cache.SetRange({Picture(1, 1), Picture(1, 1), Picture(1, 1), Picture(1, 1), Picture(1, 1)}, 1);
    EXPECT_EQ(cache.GetLastFilled(), 3) << "stops at the last slot";
    EXPECT_FALSE(cache.Get(0));
    cache.ReleaseFrom(2);
    EXPECT_EQ(cache.GetLastFilled(), 1);
    cache.SetDisabled(true);
    EXPECT_EQ(cache.GetLastFilled(), -1);
    EXPECT_FALSE(cache.IsEnabled());
    cache.Reserve(3);
    EXPECT_FALSE(cache.IsEnabled()) << "a disabled cache stays off";
}

TEST(AvailableMemory, ReadsMemAvailableAndAnswersZeroWhenUnreadable)
{
    const std::filesystem::path report = std::filesystem::temp_directory_path() / "wsdialog-meminfo";
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(report) << "MemTotal:       16000000 kB\nMemAvailable:    2048 kB\n";
    EXPECT_EQ(AvailablePhysicalMemory(report), 2048u * 1024);
    std::ofstream(report) << "MemTotal:       16000000 kB\n";
    EXPECT_EQ(AvailablePhysicalMemory(report), 0u);
    std::filesystem::remove(report);
    EXPECT_EQ(AvailablePhysicalMemory(report), 0u);
}
