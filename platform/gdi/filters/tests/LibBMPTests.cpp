#include "platform/gdi/filters/LibBMP.h"

#include "TestImages.h"

#include <gtest/gtest.h>

using namespace CodecTests;
using namespace OndixIMG;

namespace {

void PutU16(std::vector<BYTE>& out, unsigned v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}
void PutU32(std::vector<BYTE>& out, DWORD v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// A 2 x 2 BMP with 8-bit palette indices whose pixels start `gap` bytes after the palette;
// the file header's offset says so.
std::vector<BYTE> PaletteBmp(DWORD gap, DWORD compression = 0, const std::vector<BYTE>& pixels = {0, 1, 0, 0, 2, 3, 0, 0})
{
    std::vector<BYTE> f = {'B', 'M'};
    const DWORD offset = 14 + 40 + 4 * 4 + gap;
    PutU32(f, DWORD(offset + pixels.size()));
    PutU32(f, 0);
    PutU32(f, offset);
    PutU32(f, 40);
    PutU32(f, 2);
    PutU32(f, 2);
    PutU16(f, 1);
    PutU16(f, 8);
    PutU32(f, compression);
    PutU32(f, 0);
    PutU32(f, 2835);
    PutU32(f, 2835);
    PutU32(f, 4);
    PutU32(f, 0);
    for (DWORD c : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0x808080u}) PutU32(f, c); // stored as B G R 0
    f.insert(f.end(), gap, 0xEE);
    f.insert(f.end(), pixels.begin(), pixels.end());
    return f;
}

} // namespace

TEST(LibBMP, ReadsPixelsAtTheOffsetTheHeaderGives)
{
    const std::vector<BYTE> file = PaletteBmp(37);
    ImportLib::ImageHeader header;
    ASSERT_TRUE(LibBMP::GetInfo(file.data(), file.size(), header));
    EXPECT_EQ(header.width, 2);
    EXPECT_EQ(header.bitsPerPixel, 24);
    EXPECT_NEAR(header.xResolution, 72.0, 0.01);

    CRasterMemoryBitmap bitmap;
    ASSERT_TRUE(LibBMP::Load(file.data(), file.size(), bitmap, {}));
    // Bottom-up: the first stored row is the lowest.
    EXPECT_EQ(PixelAt(bitmap, 0, 1), 0xFFFF0000u); // palette 0: blue
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFF808080u);
}

TEST(LibBMP, ExpandsRunLengthRows)
{
    // Row 0 (bottom): a run of two index-1 pixels; end of line; row 1: runs of one 2 and one 3;
    // end of bitmap.
    const std::vector<BYTE> rle = {2, 1, 0, 0, 1, 2, 1, 3, 0, 1};
    const std::vector<BYTE> file = PaletteBmp(0, 1, rle);
    CRasterMemoryBitmap bitmap;
    ASSERT_TRUE(LibBMP::Load(file.data(), file.size(), bitmap, {}));
    EXPECT_EQ(PixelAt(bitmap, 0, 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFF808080u);

    const std::vector<BYTE> cut = PaletteBmp(0, 1, {2, 1, 0, 0, 1, 2});
    EXPECT_FALSE(LibBMP::Load(cut.data(), cut.size(), bitmap, {}));
}

TEST(LibBMP, RefusesDamagedFiles)
{
    const std::vector<BYTE> good = PaletteBmp(0);
    struct Case {
        const char* name;
        std::size_t at;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"offset past the end", 10, {0xFF, 0xFF, 0, 0}},
        {"width of two billion", 18, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"height of two billion, bottom-up", 22, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"most negative height", 22, {0, 0, 0, 0x80}},
        {"zero width", 18, {0, 0, 0, 0}},
        {"1000 x 1000 in a tiny file", 18, {0xE8, 0x03, 0, 0, 0xE8, 0x03, 0, 0}},
        {"palette of four billion entries", 46, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"unknown header size", 14, {41, 0, 0, 0}},
        {"two planes", 26, {2, 0}},
        {"unknown compression", 30, {9, 0, 0, 0}},
        {"RLE8 with 24 bits", 28, {24, 0, 1, 0}},
    };
    CRasterMemoryBitmap bitmap;
    for (const Case& c : cases) {
        std::vector<BYTE> file = good;
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + std::ptrdiff_t(c.at));
        ImportLib::ImageHeader header;
        EXPECT_FALSE(LibBMP::GetInfo(file.data(), file.size(), header) && LibBMP::Load(file.data(), file.size(), bitmap, {}))
            << c.name;
    }
    for (std::size_t size : {0, 10, 20, 60, 73}) {
        EXPECT_FALSE(LibBMP::Load(good.data(), size, bitmap, {})) << "truncated to " << size;
    }
}

TEST(LibBMP, RoundTripsColourGreyAndAlpha)
{
    struct Case {
        int bits;
        int order;
        bool keepAlpha;
        int expectedBits;
    };
    for (const Case c : {Case{24, 1, false, 24}, Case{32, 1, true, 32}, Case{8, 4, false, 8}, Case{48, 1, false, 24}}) {
        auto source = MakeBitmap(7, 5, c.bits, c.order);
        ImportLib::ExportOptions options;
        options.transparent = c.keepAlpha;
        options.xResolution = 300;
        std::vector<BYTE> file;
        ASSERT_TRUE(LibBMP::Save(file, *source, options)) << c.bits;
        ImportLib::ImageHeader header;
        ASSERT_TRUE(LibBMP::GetInfo(file.data(), file.size(), header));
        EXPECT_NEAR(header.xResolution, 300.0, 0.1);
        CRasterMemoryBitmap back;
        ASSERT_TRUE(LibBMP::Load(file.data(), file.size(), back, {}));
        EXPECT_EQ(back.GetBitsPerPixel(), c.expectedBits);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) ASSERT_EQ(PixelAt(back, x, y), PixelAt(*source, x, y)) << x << "," << y;
    }
}

TEST(LibBMP, PackedDIBHasNoFileHeader)
{
    auto source = MakeBitmap(3, 2, 32, 1);
    ImportLib::ExportOptions options;
    options.transparent = true;
    std::vector<BYTE> dib;
    ASSERT_TRUE(LibBMP::Save(dib, *source, options, true));
    EXPECT_EQ(dib[0], 40);
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibBMP::Load(dib.data(), dib.size(), back, {}, true));
    EXPECT_EQ(PixelAt(back, 2, 1), PixelAt(*source, 2, 1));
}
