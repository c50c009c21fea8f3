/*
 * Checks BlendWithMask, which overwrites the filtered picture with its mix with the source: a
 * byte, or a 16-bit word where the last argument allows it, becomes (mask * filtered + (255 -
 * mask) * source) / 255, rounded down. The tests build their pictures as Plane bitmaps, blend
 * them, and compare the pixels with worked values or with the same formula computed here. Since
 * the result is also the filtered input, what a test needs of the filtered bytes afterwards has to
 * be copied or computable without it. Refused inputs must return false and leave the result as it
 * was.
 */
#include "platform/raster/MaskedBlend.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bitmap created and filled in one step. The fill covers the pixels of each row but not the
// padding behind them, and Bytes leaves the padding out as well, so comparisons do not depend on
// it.
struct Plane : CRasterMemoryBitmap {
    Plane(int width, int height, int bits, int order, int fill = 0)
    {
        Create(width, height, bits, order, 0);
        for (int y = 0; y < height; ++y) std::fill(GetRow(y), GetRow(y) + width * GetBytesPerPixel(), BYTE(fill));
    }
    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> all;
        for (int y = 0; y < Height(); ++y) all.insert(all.end(), GetRow(y), GetRow(y) + Width() * GetBytesPerPixel());
        return all;
    }
    // Counts 16-bit channels within pixel x of row 0. The low byte goes first, whatever the
    // processor's own order: 40000 (0x9C40) is stored as 0x40, 0x9C.
    void SetWord(int x, int word, unsigned value)
    {
        GetRow(0)[x * GetBytesPerPixel() + 2 * word] = BYTE(value);
        GetRow(0)[x * GetBytesPerPixel() + 2 * word + 1] = BYTE(value >> 8);
    }
    unsigned Word(int x, int word) const
    {
        const BYTE* p = GetRow(0) + x * GetBytesPerPixel() + 2 * word;
        return p[0] | p[1] << 8;
    }
};

TEST(MaskedBlend, EightBitValuesMixByTheMask)
{
    struct Case {
        int mask, filtered, source, expected;
    };
    // 128 * 200 + 127 * 100 = 38300, and 38300 / 255 is 150 rounded down. The masks 1 and 254 give
    // a sum of exactly 255, hence 1, where a division by 256 would give 0. At 255 and 0 one side
    // must come through unchanged.
    const Case cases[] = {{128, 200, 100, 150}, {1, 255, 0, 1}, {254, 0, 255, 1}, {255, 17, 200, 17}, {0, 17, 200, 200}};
    for (const Case& c : cases) {
        Plane result(1, 1, 32, Kernel::ColourOrder::BGR, c.filtered), source(1, 1, 32, Kernel::ColourOrder::BGR, c.source);
        Plane mask(1, 1, 8, Kernel::ColourOrder::Grey, c.mask);
        ASSERT_TRUE(BlendWithMask(&result, &source, &mask, true));
        EXPECT_EQ(result.Bytes(), std::vector<BYTE>(4, BYTE(c.expected))) << "mask " << c.mask; // alpha too
    }
}

TEST(MaskedBlend, SixteenBitChannelsBlendAsWordsOnlyWhenAllowed)
{
    Plane result(2, 1, 48, Kernel::ColourOrder::RGB), source(2, 1, 48, Kernel::ColourOrder::RGB);
    Plane mask(2, 1, 8, Kernel::ColourOrder::Grey);
    mask.GetRow(0)[0] = 128;
    mask.GetRow(0)[1] = 255;
    result.SetWord(0, 0, 40000);
    source.SetWord(0, 0, 20000);
    result.SetWord(1, 2, 65535);
    source.SetWord(1, 2, 1);
    // The blend writes into its first argument, so the second call needs its own copy of the
    // filtered words, taken before the first.
    Plane bytewise(2, 1, 48, Kernel::ColourOrder::RGB);
    bytewise.BitBlt(0, 0, 2, 1, &result, 0, 0);

    ASSERT_TRUE(BlendWithMask(&result, &source, &mask, true));
    // 128 * 40000 + 127 * 20000 = 7660000, and a 255th of that is 30039. The other pixel has mask
    // 255, so its largest word must survive beside a source of 1.
    EXPECT_EQ(result.Word(0, 0), 30039u);
    EXPECT_EQ(result.Word(1, 2), 65535u);

    // Without 16-bit channels each byte of 40000 (0x9C40) and 20000 (0x4E20) mixes alone.
    ASSERT_TRUE(BlendWithMask(&bytewise, &source, &mask, false));
    // The high byte gives 29874 / 255 = 117 and the low byte 12256 / 255 = 48, together 117 * 256
    // + 48 = 30000. The word blend gives 30039, because there the remainder of the high byte is
    // not dropped, so the two ways can be told apart.
    EXPECT_EQ(bytewise.Word(0, 0), unsigned((128 * 0x9C + 127 * 0x4E) / 255) << 8 | (128 * 0x40 + 127 * 0x20) / 255);
}

TEST(MaskedBlend, MismatchedInputsWriteNothing)
{
    struct Case {
        const char* what;
        int sourceWidth, sourceBits, sourceOrder, maskWidth, maskBits, maskOrder;
    };
    const Case cases[] = {
        {"source narrower", 3, 32, Kernel::ColourOrder::BGR, 4, 8, Kernel::ColourOrder::Grey},
        {"mask wider", 4, 32, Kernel::ColourOrder::BGR, 5, 8, Kernel::ColourOrder::Grey},
        {"source of another kind", 4, 24, Kernel::ColourOrder::BGR, 4, 8, Kernel::ColourOrder::Grey},
        {"source RGB beside BGR", 4, 32, Kernel::ColourOrder::RGB, 4, 8, Kernel::ColourOrder::Grey},
        {"mask of 16 bits", 4, 32, Kernel::ColourOrder::BGR, 4, 16, Kernel::ColourOrder::Grey},
        {"mask with alpha", 4, 32, Kernel::ColourOrder::BGR, 4, 16, Kernel::ColourOrder::GreyAlpha},
    };
    for (const Case& c : cases) {
        // With mask 0 a blend that ran would turn 200 into the source's 10, so even one written
        // pixel shows.
        Plane result(4, 3, 32, Kernel::ColourOrder::BGR, 200);
        Plane source(c.sourceWidth, 3, c.sourceBits, c.sourceOrder, 10);
        Plane mask(c.maskWidth, 3, c.maskBits, c.maskOrder, 0);
        EXPECT_FALSE(BlendWithMask(&result, &source, &mask, true)) << c.what;
        EXPECT_EQ(result.Bytes(), std::vector<BYTE>(4 * 3 * 4, 200)) << c.what;
    }
}

// Row bands run in parallel: the bytes are those of the formula pixel by pixel.
TEST(MaskedBlend, AWholePictureGivesTheFormulasBytesInEveryRowAndPadding)
{
    // Picture rows hold 111 bytes and mask rows 37, neither a multiple of four, so the two are
    // padded differently and each needs its own stride. The levels also change with y, which
    // exposes a band that starts on the wrong row.
    const int width = 37, height = 301;
    Plane result(width, height, 24, Kernel::ColourOrder::BGR), source(width, height, 24, Kernel::ColourOrder::BGR);
    Plane mask(width, height, 8, Kernel::ColourOrder::Grey);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            mask.GetRow(y)[x] = BYTE(x * 7 + y);
            for (int c = 0; c < 3; ++c) {
                result.GetRow(y)[3 * x + c] = BYTE(x * 5 + c * 80 + y);
                source.GetRow(y)[3 * x + c] = BYTE(y * 3 + c);
            }
        }
    Plane before(width, height, 24, Kernel::ColourOrder::BGR);
    before.BitBlt(0, 0, width, height, &result, 0, 0);
    ASSERT_TRUE(BlendWithMask(&result, &source, &mask, true));
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < 3 * width; ++i) {
            // The three colour bytes of a pixel share one mask level: bytes 3 to 5 take that of
            // pixel 1.
            const unsigned m = mask.GetRow(y)[i / 3];
            ASSERT_EQ(result.GetRow(y)[i], BYTE((m * before.GetRow(y)[i] + (255 - m) * source.GetRow(y)[i]) / 255))
                << i << "," << y;
        }
}

TEST(MaskedBlend, EveryMaskResultAndSourceByteMixesExactlyAcrossLongRows)
{
    // Rows of 300 pixels (the byte loop works a stretch of a row at a time); the filtered byte
    // runs through 0-255 along a row and the source byte through 0-255 over rows and channels.
    const int width = 300, height = 64, rowBytes = 4 * width;
    // Pixel f holds the filtered byte f, and the source byte s sits in row s / 4, channel s % 4,
    // up to 63 * 4 + 3 = 255. So each pair of the two meets somewhere in the picture, and the loop
    // over 256 masks completes the combinations.
    auto filteredByte = [](int i) { return i / 4 % 256; };
    auto sourceByte = [](int y, int i) { return y * 4 + i % 4; };
    Plane filtered(width, height, 32, Kernel::ColourOrder::BGR), source(width, height, 32, Kernel::ColourOrder::BGR);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < rowBytes; ++i) {
            filtered.GetRow(y)[i] = BYTE(filteredByte(i));
            source.GetRow(y)[i] = BYTE(sourceByte(y, i));
        }
    std::vector<BYTE> expected(std::size_t(rowBytes) * height);
    for (int m = 0; m < 256; ++m) {
        Plane result(width, height, 32, Kernel::ColourOrder::BGR), mask(width, height, 8, Kernel::ColourOrder::Grey, m);
        result.BitBlt(0, 0, width, height, &filtered, 0, 0);
        ASSERT_TRUE(BlendWithMask(&result, &source, &mask, true));
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < rowBytes; ++i)
                expected[std::size_t(y) * rowBytes + i] = BYTE((m * filteredByte(i) + (255 - m) * sourceByte(y, i)) / 255);
        ASSERT_EQ(result.Bytes(), expected) << "mask " << m;
    }
}

} // namespace
