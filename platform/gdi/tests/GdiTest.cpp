/*
 * Checks PNG encoding and decoding and the bitmap class they work on. Pictures of seeded noise or
 * gradients are encoded, decoded into a fresh bitmap and compared byte by byte; cut or altered
 * streams have to be refused. The last tests copy, resize and clone bitmaps, with the resampler's
 * own output as the measure of a resize.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PngCodec.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include <zlib.h>

namespace {

// Fills the pixel bytes of each row and leaves row padding alone. A fixed seed gives the same
// bytes on each run, so a failure can be repeated.
void FillNoise(Kernel::CBaseBitmap& bitmap, unsigned seed)
{
    std::mt19937 random(seed);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int i = 0; i < bitmap.Width() * bitmap.GetBytesPerPixel(); ++i) bitmap.GetRow(y)[i] = BYTE(random());
}

// Compares the pixel bytes of each row without padding. Size and depth have to match first, or
// memcmp could run past the shorter row. The colour order is not compared, so a caller that cares
// checks it separately.
bool SamePixels(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    if (a.GetSize() != b.GetSize() || a.GetBitsPerPixel() != b.GetBitsPerPixel()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), size_t(a.Width() * a.GetBytesPerPixel())) != 0) return false;
    return true;
}

struct Format {
    int order, bits;
};

class PngRoundTrip : public testing::TestWithParam<Format> {};

TEST_P(PngRoundTrip, DecodesTheSamePixelsItEncoded)
{
    const Format f = GetParam();
    OndixGDI::CLtBitmap original(7, 5, f.bits, f.order);
    FillNoise(original, unsigned(f.order * 100 + f.bits));
    std::vector<BYTE> png;
    ASSERT_TRUE(OndixGDI::Png::Encode(original, png));
    ASSERT_TRUE(OndixGDI::Png::IsPng(png.data(), png.size()));
    OndixGDI::CLtBitmap decoded;
    // The wanted order is set on the empty target before decoding; the byte comparison below holds
    // only if the decoder writes the channels in the original's order.
    decoded.SetColourOrder(f.order);
    ASSERT_TRUE(OndixGDI::Png::Decode(png.data(), png.size(), decoded));
    EXPECT_EQ(decoded.GetColourOrder(), f.order);
    EXPECT_TRUE(SamePixels(original, decoded));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngRoundTrip,
                         testing::Values(Format{1, 32}, Format{0, 32}, Format{1, 24}, Format{1, 64}, Format{0, 48},
                                         Format{4, 8}, Format{4, 16}, Format{5, 16}, Format{5, 32}, Format{1, 8}),
                         [](const testing::TestParamInfo<Format>& info) {
                             // GoogleTest needs a distinct name for each case, without spaces or
                             // punctuation: Format{1, 32} becomes Order1_Bits32, and a pair listed
                             // twice would clash.
                             return "Order" + std::to_string(info.param.order) + "_Bits" + std::to_string(info.param.bits);
                         });

TEST(Png, EveryCompressionLevelRoundTripsAPictureOfManyDataChunks)
{
    // Gradients under a little noise, as photographs are: each row filter has rows it suits.
    OndixGDI::CLtBitmap original(640, 480, 32, 1);
    std::mt19937 random(7);
    for (int y = 0; y < original.Height(); ++y) {
        BYTE* sample = original.GetRow(y);
        for (int x = 0; x < original.Width(); ++x, sample += 4) {
            const int noise = int(random() % 4);
            sample[0] = BYTE(x / 3 + noise);
            sample[1] = BYTE(y / 2 + noise);
            // Near the top left corner this can fall below 0 and wraps: at x + y = 0 a noise of 3
            // gives 253.
            sample[2] = BYTE((x + y) / 5 - noise);
            // The upper half is opaque; in the lower half alpha climbs with x and starts again
            // from 0 at x = 256.
            sample[3] = BYTE(y < 240 ? 255 : x);
        }
    }
    std::size_t stored = 0;
    // Level 0 has to come first, because its size is what the other levels are measured against.
    for (const int level : {0, 1, 6, 9}) {
        SCOPED_TRACE(level);
        std::vector<BYTE> png;
        ASSERT_TRUE(OndixGDI::Png::Encode(original, png, level));
        OndixGDI::CLtBitmap decoded;
        decoded.SetColourOrder(1);
        ASSERT_TRUE(OndixGDI::Png::Decode(png.data(), png.size(), decoded));
        EXPECT_TRUE(SamePixels(original, decoded));
        if (level == 0) stored = png.size();
        else EXPECT_LT(png.size(), stored / 2) << "the rows were filtered and compressed";
    }
    EXPECT_GT(stored, std::size_t(640 * 480 * 4)) << "stored data spans many data chunks";
}

TEST(Png, RefusesCmykAndDamagedStreamsWithoutTouchingTheTarget)
{
    OndixGDI::CLtBitmap cmyk(2, 2, 40, 2);
    std::vector<BYTE> png;
    EXPECT_FALSE(OndixGDI::Png::Encode(cmyk, png));

    OndixGDI::CLtBitmap original(16, 16, 32, 1);
    FillNoise(original, 3);
    ASSERT_TRUE(OndixGDI::Png::Encode(original, png));
    // A target unlike the picture in size and depth: if a refused decode had replaced it, its
    // width would no longer be 1.
    OndixGDI::CLtBitmap target(1, 1, 8, 4);
    const std::vector<BYTE> cut(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
    EXPECT_FALSE(OndixGDI::Png::Decode(cut.data(), cut.size(), target));
    EXPECT_EQ(target.Width(), 1);
    std::vector<BYTE> huge = png; // claim a width of 2^31 - 1 in the header
    // The width is the big-endian number at bytes 16 to 19, after 8 bytes of signature, 4 of chunk
    // length and 4 of chunk type. The header's checksum stays as it was; the next test alters the
    // width with a matching one.
    huge[16] = 0x7F, huge[17] = huge[18] = huge[19] = 0xFF;
    EXPECT_FALSE(OndixGDI::Png::Decode(huge.data(), huge.size(), target));
    // Seven bytes are one short of the PNG signature.
    EXPECT_FALSE(OndixGDI::Png::Decode(png.data(), 7, target));
}

TEST(Png, DamagedStreamsAreReadWithinTheirBytes)
{
    OndixGDI::CLtBitmap original(9, 6, 32, 1);
    FillNoise(original, 5);
    std::vector<BYTE> png;
    ASSERT_TRUE(OndixGDI::Png::Encode(original, png));
    const auto decodes = [](const std::vector<BYTE>& bytes) {
        // An exactly sized copy, so that a read past the end is caught by the sanitizer build.
        const auto data = std::make_unique_for_overwrite<BYTE[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), data.get());
        OndixGDI::CLtBitmap target;
        return OndixGDI::Png::Decode(data.get(), bytes.size(), target);
    };
    // Each length up to 64 is tried, which covers the signature, the header chunk and the start of
    // what follows; after that steps of 17 keep the number of decodes down. The full length is not
    // among them.
    for (std::size_t length = 0; length < png.size(); length += length < 64 ? 1 : 17)
        EXPECT_FALSE(decodes(std::vector<BYTE>(png.begin(), png.begin() + std::ptrdiff_t(length)))) << length;

    // Header fields after the signature and the chunk's length and type: width 16, height 20,
    // depth 24, colour type 25, interlace 28. libpng checks the chunk's checksum first, so
    // each change is made with the checksum that matches.
    struct Field {
        std::size_t at;
        DWORD value;
        int bytes;
    };
    // Each inner list is one damaged file, and its fields are changed together. Offset 33 is the
    // length of the chunk after the header, as the signature takes 8 bytes and the header chunk
    // 25.
    const std::vector<Field> damages[] = {
        {{16, 0x7FFFFFFF, 4}},          {{20, 0, 4}},           {{16, 2000000, 4}},
        {{24, 16, 1}},                  {{24, 3, 1}},           {{25, 3, 1}},
        {{25, 0, 1}, {24, 1, 1}},       {{25, 4, 1}},           {{28, 1, 1}},
        {{16, 100000, 4}, {20, 10, 4}}, {{33, 0x7FFFFFF0, 4}},
    };
    for (const auto& fields : damages) {
        std::vector<BYTE> damaged = png;
        // Written most significant byte first, as PNG stores numbers: 2000000 in 4 bytes becomes
        // 00 1E 84 80.
        for (const Field& f : fields)
            for (int i = 0; i < f.bytes; ++i) damaged[f.at + std::size_t(i)] = BYTE(f.value >> (8 * (f.bytes - 1 - i)));
        // The checksum covers the chunk's type and its 13 bytes of body, bytes 12 to 28, and is
        // stored at 29 to 32. The change at offset 33 lies outside it.
        const uLong crc = crc32(0, &damaged[12], 17);
        for (int i = 0; i < 4; ++i) damaged[29 + std::size_t(i)] = BYTE(crc >> (8 * (3 - i)));
        EXPECT_FALSE(decodes(damaged)) << fields.front().at;
    }
}

TEST(LtBitmap, CreateFromBaseBitmapResizeAndClone)
{
    OndixGDI::CLtBitmap source(4, 4, 32, 1);
    // Read as alpha, blue, green, red from the top byte down, so the blue-first bitmap starts with
    // 0x33. One even colour keeps its value through the resize below.
    source.Clear(0xFF336699);
    OndixGDI::CLtBitmap copy;
    ASSERT_TRUE(copy.CreateFromBaseBitmap(source));
    EXPECT_TRUE(SamePixels(copy, source));
    ASSERT_TRUE(copy.Resize(2, 2, 2));
    EXPECT_EQ(copy.GetSize(), CSize(2, 2));
    EXPECT_EQ(copy.GetBits()[0], 0x33); // blue
    // The two resolutions differ, so that a clone that mixed them up would show.
    copy.SetResolution(300, 150);
    copy.SetTransparent(true);
    Kernel::CPtr<OndixGDI::CBitmap> clone = copy.Clone();
    auto* lt = DynamicDowncast<OndixGDI::CLtBitmap>(clone.get());
    ASSERT_TRUE(lt);
    EXPECT_EQ(lt->GetYResolution(), 150);
    EXPECT_TRUE(lt->IsTransparent());
}

// A bitmap resized again and again, smaller (into its own memory, or new memory when that
// would be far too large) and larger, holds each time what the resampler makes of its pixels.
TEST(LtBitmap, ResizedInTurnsEachTimeHoldsTheResampledPixels)
{
    OndixGDI::CLtBitmap bitmap(96, 60, 32, Kernel::ColourOrder::BGR);
    std::mt19937 random(3);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int i = 0; i < bitmap.Width() * 4; ++i) bitmap.GetRow(y)[i] = BYTE(random());
    // Each size starts from the result of the one before: 30 x 21 is narrower but a row taller
    // than 32 x 20, 2 x 3 is a tiny part of it, and 50 x 40 has to grow again.
    for (const CSize size : {CSize(32, 20), CSize(30, 21), CSize(2, 3), CSize(50, 40)}) {
        CRasterMemoryBitmap expected;
        ASSERT_TRUE(expected.Create(size.cx, size.cy, 32, Kernel::ColourOrder::BGR, 0));
        // The expected pixels have to be made before the resize, which replaces the pixels they
        // are computed from.
        ASSERT_TRUE(expected.Resample(&bitmap, ResampleMode::Bicubic));
        ASSERT_TRUE(bitmap.Resize(size.cx, size.cy, ResampleMode::Bicubic));
        EXPECT_EQ(bitmap.GetSize(), size);
        EXPECT_TRUE(SamePixels(bitmap, expected)) << size.cx << "x" << size.cy;
    }
}

} // namespace
