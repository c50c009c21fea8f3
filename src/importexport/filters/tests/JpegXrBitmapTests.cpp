/*
 * Checks that bitmaps encoded as JPEG XR in memory and read back keep their samples, and that read
 * flags and export options change depth, alpha, background, resolution and quality as expected.
 * Typically a test builds a bitmap from a function of the pixel position, encodes and decodes it,
 * and compares samples with that same function, so no reference files are needed. Two tests
 * instead encode raw rows in pixel formats of their own choice and work out the expected colour
 * themselves. Samples are compared in memory order, which puts blue first for BGR bitmaps.
 */
#include "src/importexport/filters/JpegXrBitmap.h"

#include "src/importexport/filters/testing/JpegXrSampleFiles.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using JxrSamples = std::vector<unsigned>;

// A bitmap of the depth and colour order whose samples, in memory order, the function gives.
Kernel::CPtr<CMemoryBitmap> JxrBitmap(int width, int height, int bits, int order,
                                      const std::function<JxrSamples(int x, int y)>& samples)
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    EXPECT_TRUE(bitmap->Create(width, height, bits, order, 0));
    const Kernel::PixelLayout layout = bitmap->GetLayout();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The function must return at least as many samples as the layout has channels, since
            // the indexing below is unchecked. Extra samples are ignored.
            const JxrSamples values = samples(x, y);
            for (int i = 0; i < layout.channels; ++i)
                Kernel::WriteSample(bitmap->GetBits(CPoint(x, y)), i, layout.BytesPerSample(), values[std::size_t(i)]);
        }
    return bitmap;
}

JxrSamples JxrSamplesAt(const Kernel::CBaseBitmap& bitmap, int x, int y)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    JxrSamples samples;
    for (int i = 0; i < layout.channels; ++i)
        samples.push_back(Kernel::ReadSample(bitmap.GetBits(CPoint(x, y)), i, layout.BytesPerSample()));
    return samples;
}

// EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that returns
// void. After a failed write the test goes on with whatever the vector holds.
std::vector<BYTE> JxrWritten(const CMemoryBitmap& bitmap, const OndixIMG::ImportLib::ExportOptions& options = {})
{
    std::vector<BYTE> bytes;
    EXPECT_TRUE(WriteJpegXrToMemory(bitmap, bytes, options));
    return bytes;
}

Kernel::CPtr<CMemoryBitmap> JxrRead(const std::vector<BYTE>& bytes, JpegXrReadFlags flags = {})
{
    Kernel::CPtr<CMemoryBitmap> read(new CMemoryBitmap);
    EXPECT_TRUE(ReadJpegXrFromMemory(bytes.data(), bytes.size(), *read, flags));
    return read;
}

constexpr int kJxrWidth = 11, kJxrHeight = 7;

// The largest value is 10 * 20 + 6 * 5 = 230, so nothing wraps in 8 bits.
unsigned JxrGrey8(int x, int y) { return unsigned(x * 20 + y * 5); }
// Reaches 10 * 5953 + 6 * 131 + 7 = 60323, which fits 16 bits and uses both bytes of the sample.
unsigned JxrGrey16(int x, int y) { return unsigned(x * 5953 + y * 131 + 7); }

} // namespace

TEST(JpegXrBitmap, GreyReadsAsGreyGreyAndOpaqueAlphaOrColourAsTheFlagsAsk)
{
    const auto grey8 = JxrWritten(*JxrBitmap(kJxrWidth, kJxrHeight, 8, Kernel::ColourOrder::Grey,
                                             [](int x, int y) { return JxrSamples{JxrGrey8(x, y)}; }));
    const auto grey16 = JxrWritten(*JxrBitmap(kJxrWidth, kJxrHeight, 16, Kernel::ColourOrder::Grey,
                                              [](int x, int y) { return JxrSamples{JxrGrey16(x, y)}; }));
    struct Case {
        const char* name;
        const std::vector<BYTE>& file;
        JpegXrReadFlags flags;
        int bits, order;
        std::function<JxrSamples(int x, int y)> expected;
    };
    // The first flag asks for colour, which repeats the grey in blue, green and red; the second
    // adds an opaque alpha of 255 or 65535 by depth. With both set a 16-bit grey becomes four
    // samples, hence 64 bits.
    const Case cases[] = {
        {"8-bit grey", grey8, {}, 8, Kernel::ColourOrder::Grey, [](int x, int y) { return JxrSamples{JxrGrey8(x, y)}; }},
        {"8-bit grey with alpha", grey8, {false, true}, 16, Kernel::ColourOrder::GreyAlpha,
         [](int x, int y) { return JxrSamples{JxrGrey8(x, y), 255}; }},
        {"8-bit grey in colour", grey8, {true, false}, 24, Kernel::ColourOrder::BGR,
         [](int x, int y) { return JxrSamples{JxrGrey8(x, y), JxrGrey8(x, y), JxrGrey8(x, y)}; }},
        {"16-bit grey", grey16, {}, 16, Kernel::ColourOrder::Grey, [](int x, int y) { return JxrSamples{JxrGrey16(x, y)}; }},
        {"16-bit grey with alpha", grey16, {false, true}, 32, Kernel::ColourOrder::GreyAlpha,
         [](int x, int y) { return JxrSamples{JxrGrey16(x, y), 65535}; }},
        {"16-bit grey in colour", grey16, {true, true}, 64, Kernel::ColourOrder::BGR,
         [](int x, int y) { return JxrSamples{JxrGrey16(x, y), JxrGrey16(x, y), JxrGrey16(x, y), 65535}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = JxrRead(c.file, c.flags);
        ASSERT_EQ(read->GetBitsPerPixel(), c.bits);
        ASSERT_EQ(read->GetColourOrder(), c.order);
        for (int y = 0; y < kJxrHeight; ++y)
            for (int x = 0; x < kJxrWidth; ++x) ASSERT_EQ(JxrSamplesAt(*read, x, y), c.expected(x, y)) << x << "," << y;
    }
}

TEST(JpegXrBitmap, SixteenBitColourKeepsItsSamplesAtEveryDepthThatHoldsThem)
{
    // Blue, green, red and alpha in memory order.
    const auto bitmap = JxrBitmap(kJxrWidth, kJxrHeight, 64, Kernel::ColourOrder::BGR, [](int x, int y) {
        // At the far corner, x = 10 and y = 6, the samples are 60000, 54003, 25535 and 60000, so
        // none leaves the 16-bit range.
        return JxrSamples{unsigned(x * 6000), unsigned(y * 9000 + 3), unsigned(65535 - x * 4000), unsigned(30000 + y * 5000)};
    });
    struct Case {
        int bits;
        bool alphaKept;
    };
    // A depth of -1 behaves here as 64 does and keeps the alpha, while 48 has no room for it.
    for (const Case c : {Case{64, true}, Case{-1, true}, Case{48, false}}) {
        SCOPED_TRACE(c.bits);
        OndixIMG::ImportLib::ExportOptions options;
        options.bitsPerPixel = c.bits;
        // Opaque in memory when written without alpha, so that flattening changes nothing.
        const auto opaque = JxrBitmap(kJxrWidth, kJxrHeight, 64, Kernel::ColourOrder::BGR, [&](int x, int y) {
            JxrSamples s = JxrSamplesAt(*bitmap, x, y);
            if (!c.alphaKept) s[3] = 65535;
            return s;
        });
        const auto read = JxrRead(JxrWritten(*opaque, options));
        // Even the 48-bit file comes back as 64 bits, with 65535 filled in for the alpha it does
        // not store.
        ASSERT_EQ(read->GetBitsPerPixel(), 64);
        for (int y = 0; y < kJxrHeight; ++y)
            for (int x = 0; x < kJxrWidth; ++x) ASSERT_EQ(JxrSamplesAt(*read, x, y), JxrSamplesAt(*opaque, x, y)) << x << "," << y;
    }
}

TEST(JpegXrBitmap, CmykNChannelAnd10BitFilesReadAs16BitColourWithAlpha)
{
    // Samples of each pixel in the file's order: colour (or inks), further channels, alpha.
    const auto sample = [](int x, int y, int channel) { return unsigned((x * 5000 + y * 3100 + channel * 9000) % 65536); };
    // Light left after the ink and the black. At x = 1, y = 0 the first ink is 5000 and the black
    // 32000, giving 60535 * 33535 / 65535 = 30976. The largest product, 65535 * 65535, still fits
    // an unsigned 32-bit integer.
    const auto ink = [](unsigned coverage, unsigned black) { return (65535 - coverage) * (65535 - black) / 65535; };
    struct Case {
        const char* name;
        std::uint8_t format;
        int samples;       // 16-bit samples a pixel
        bool cmyk, alpha;
    };
    // Files with four or more colour channels are expected to read their first four as CMYK, and
    // further channels are dropped. In the 5-channel file with alpha, sample 4 goes unused and
    // sample 5 is the alpha.
    for (const Case& c : {Case{"64bppCMYK", 0x1F, 4, true, false}, Case{"80bppCMYKAlpha", 0x2D, 5, true, true},
                          Case{"48bpp3Channels", 0x26, 3, false, false}, Case{"96bpp6Channels", 0x29, 6, true, false},
                          Case{"64bpp3ChannelsAlpha", 0x34, 4, false, true}, Case{"96bpp5ChannelsAlpha", 0x36, 6, true, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> rows;
        for (int y = 0; y < kJxrHeight; ++y)
            for (int x = 0; x < kJxrWidth; ++x)
                for (int channel = 0; channel < c.samples; ++channel) {
                    const std::uint16_t value = std::uint16_t(sample(x, y, channel));
                    // Appends the two bytes as they lie in memory, with no padding at the end of a
                    // row: three samples at 11 pixels make 66 bytes.
                    rows.insert(rows.end(), reinterpret_cast<const std::uint8_t*>(&value), reinterpret_cast<const std::uint8_t*>(&value) + 2);
                }
        std::vector<BYTE> file;
        ASSERT_TRUE(WriteJpegXrSamples(c.format, kJxrWidth, kJxrHeight, rows, file));
        const auto read = JxrRead(file);
        ASSERT_EQ(read->GetBitsPerPixel(), 64);
        ASSERT_EQ(read->GetColourOrder(), Kernel::ColourOrder::BGR);
        for (int y = 0; y < kJxrHeight; ++y)
            for (int x = 0; x < kJxrWidth; ++x) {
                unsigned red = sample(x, y, 0), green = sample(x, y, 1), blue = sample(x, y, 2);
                if (c.cmyk) {
                    const unsigned black = sample(x, y, 3);
                    red = ink(red, black), green = ink(green, black), blue = ink(blue, black);
                }
                // Alpha is the last sample of a pixel, after the extra channels; files without it
                // read as opaque.
                const unsigned alpha = c.alpha ? sample(x, y, c.samples - 1) : 65535;
                ASSERT_EQ(JxrSamplesAt(*read, x, y), (JxrSamples{blue, green, red, alpha})) << x << "," << y;
            }
    }
}

TEST(JpegXrBitmap, TenBitColourReadsWidenedTo16Bits)
{
    const auto level = [](int x, int y, int channel) { return unsigned((x * 90 + y * 37 + channel * 300) % 1024); };
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < kJxrHeight; ++y)
        for (int x = 0; x < kJxrWidth; ++x) {
            // Red sits in bits 20 to 29, green in 10 to 19 and blue in 0 to 9, with the top two
            // bits zero. At x = 1, y = 0 the levels are 90, 390 and 690.
            const std::uint32_t word = level(x, y, 0) << 20 | level(x, y, 1) << 10 | level(x, y, 2);
            rows.insert(rows.end(), reinterpret_cast<const std::uint8_t*>(&word), reinterpret_cast<const std::uint8_t*>(&word) + 4);
        }
    std::vector<BYTE> file;
    ASSERT_TRUE(WriteJpegXrSamples(0x14, kJxrWidth, kJxrHeight, rows, file));
    const auto read = JxrRead(file);
    ASSERT_EQ(read->GetBitsPerPixel(), 64);
    // Scales by 65535 / 1023, rounding down, so that 1023 becomes 65535; a plain shift by six bits
    // would stop at 65472. Level 90 becomes 5765.
    const auto wide = [&](int x, int y, int channel) { return level(x, y, channel) * 65535 / 1023; };
    for (int y = 0; y < kJxrHeight; ++y)
        for (int x = 0; x < kJxrWidth; ++x)
            ASSERT_EQ(JxrSamplesAt(*read, x, y), (JxrSamples{wide(x, y, 2), wide(x, y, 1), wide(x, y, 0), 65535})) << x << "," << y;
}

TEST(JpegXrBitmap, ColourIsFlattenedOntoWhiteWithoutAlphaAndOntoTheCanvasColourWhenAsked)
{
    // Blue 0, green 100, red 200 at the alpha of the column.
    const auto alpha = [](int x) { return unsigned(x * 25); };
    const auto bitmap = JxrBitmap(kJxrWidth, kJxrHeight, 32, Kernel::ColourOrder::BGR,
                                  [&](int x, int) { return JxrSamples{0, 100, 200, alpha(x)}; });
    // Rounds to nearest by adding 127 before the division. Green 100 at alpha 100 over white is
    // (10000 + 39525 + 127) / 255 = 194.
    const auto over = [](unsigned colour, unsigned a, unsigned back) { return (colour * a + back * (255 - a) + 127) / 255; };
    struct Case {
        const char* name;
        int bits;
        bool flatten;
        COLORREF canvas;
        std::function<JxrSamples(int x)> expected;
    };
    // The blue canvas colour of the first two cases must leave no trace, because flattening is not
    // asked for: dropping alpha at 24 bits blends with white. In the last case the canvas red 10,
    // green 20 and blue 240 appear in memory order.
    const Case cases[] = {
        {"32 bits keep alpha", 32, false, RGB(0, 0, 255), [&](int x) { return JxrSamples{0, 100, 200, alpha(x)}; }},
        {"24 bits over white", 24, false, RGB(0, 0, 255),
         [&](int x) { return JxrSamples{over(0, alpha(x), 255), over(100, alpha(x), 255), over(200, alpha(x), 255)}; }},
        {"32 bits flattened over the canvas", 32, true, RGB(10, 20, 240),
         [&](int x) { return JxrSamples{over(0, alpha(x), 240), over(100, alpha(x), 20), over(200, alpha(x), 10), 255}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OndixIMG::ImportLib::ExportOptions options;
        options.bitsPerPixel = c.bits;
        options.flatten = c.flatten;
        options.canvasColour = c.canvas;
        const auto read = JxrRead(JxrWritten(*bitmap, options));
        for (int x = 0; x < kJxrWidth; ++x) {
            // Rows are alike, since the samples depend on x alone, so one row is enough.
            const JxrSamples got = JxrSamplesAt(*read, x, 3), want = c.expected(x);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(int(got[i]), int(want[i]), 1) << x << " sample " << i;
        }
    }
}

TEST(JpegXrBitmap, RedFirstColourWithAlphaAndUnknownDepthsAreNotWritten)
{
    const auto samples = [](int, int) { return JxrSamples{1, 2, 3, 4}; };
    std::vector<BYTE> bytes;
    for (const int bits : {32, 64}) {
        SCOPED_TRACE(bits);
        const auto redFirst = JxrBitmap(4, 4, bits, Kernel::ColourOrder::RGB, samples);
        EXPECT_FALSE(WriteJpegXrToMemory(*redFirst, bytes));
        OndixIMG::ImportLib::ExportOptions options;
        options.bitsPerPixel = bits;
        EXPECT_FALSE(WriteJpegXrToMemory(*redFirst, bytes, options));
    }
    OndixIMG::ImportLib::ExportOptions odd;
    odd.bitsPerPixel = 40;
    // The bitmap's order is a writable one here, so the refusal comes from the depth of 40.
    EXPECT_FALSE(WriteJpegXrToMemory(*JxrBitmap(4, 4, 32, Kernel::ColourOrder::BGR, samples), bytes, odd));
    EXPECT_TRUE(bytes.empty());
}

TEST(JpegXrBitmap, TheResolutionAndLowerQualitiesOfTheOptionsAreWritten)
{
    const auto bitmap = JxrBitmap(64, 64, 24, Kernel::ColourOrder::BGR, [](int x, int y) {
        return JxrSamples{unsigned(x * 4), unsigned(x + y * 2), unsigned(y * 4)};
    });
    OndixIMG::ImportLib::ExportOptions options;
    options.xResolution = 150;
    options.yResolution = 300;
    const auto lossless = JxrWritten(*bitmap, options);
    const auto read = JxrRead(lossless);
    EXPECT_EQ(read->GetSafeXResolution(), 150);
    EXPECT_EQ(read->GetSafeYResolution(), 300);
    EXPECT_EQ(JxrSamplesAt(*read, 40, 50), JxrSamplesAt(*bitmap, 40, 50));
    // Without a compression set, the round trip above is exact; 50 makes it lossy, so the file
    // must shrink and the samples may drift by up to 24.
    options.compression = 50;
    const auto lossy = JxrWritten(*bitmap, options);
    EXPECT_LT(lossy.size(), lossless.size());
    const auto approximate = JxrRead(lossy);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(int(JxrSamplesAt(*approximate, 40, 50)[i]), int(JxrSamplesAt(*bitmap, 40, 50)[i]), 24);
}
