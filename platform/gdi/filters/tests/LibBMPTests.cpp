/*
 * Tests the BMP reader and writer on hand-built files, on files the writer made and on damaged
 * copies of both. PaletteBmp builds a 2 x 2 palette file field by field, so a test can choose the
 * pixel offset, the compression and the pixel bytes, then decode the result or overwrite parts of
 * it. The round trips go through Save, GetInfo and Load and compare pixels with the source. The
 * damage tests describe header changes by offset and run them through the codec interface instead
 * of calling LibBMP directly.
 */
#include "platform/gdi/filters/LibBMP.h"

#include "DamagedInput.h"
#include "TestImages.h"

#include <gtest/gtest.h>

using namespace CodecTests;
using namespace OndixIMG;

namespace {

// BMP fields are little-endian, so the low byte goes first: 2835 is 0x0B13 and is stored as 13 0B.
// PutU32 builds on this by writing its low half before its high half.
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
    // 14 bytes of file header, 40 of info header and four palette entries of 4 bytes make 70, so a
    // gap of 37 puts the pixels at 107.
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
    // Resolution is in pixels per metre: 2835 x 0.0254 is about 72.009, which is why the test on
    // it allows 0.01 around 72.
    PutU32(f, 2835);
    PutU32(f, 2835);
    // The number of palette entries has to agree with the four colours written below, or the
    // offset computed above no longer fits.
    PutU32(f, 4);
    PutU32(f, 0);
    for (DWORD c : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0x808080u}) PutU32(f, c); // stored as B G R 0
    // As an index 0xEE is 238, far beyond four entries, so a reader that ignores the offset cannot
    // produce the expected colours by luck.
    f.insert(f.end(), gap, 0xEE);
    // Uncompressed rows are padded to four bytes: the default data is row 0 1 and row 2 3, each
    // with two padding bytes.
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
    // The file stores 8 bits per pixel, but the header reports the depth of the decoded picture,
    // whose palette indices have become colours.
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
    // Compression 1 is RLE8, where a pair of bytes is a run length and an index, and a length of
    // zero introduces a control code.
    const std::vector<BYTE> file = PaletteBmp(0, 1, rle);
    CRasterMemoryBitmap bitmap;
    ASSERT_TRUE(LibBMP::Load(file.data(), file.size(), bitmap, {}));
    EXPECT_EQ(PixelAt(bitmap, 0, 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(bitmap, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFF808080u);

    // The data stops after one pixel of the second row, with no end-of-bitmap code, and must be
    // refused rather than returned half filled.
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
    // Offsets count from the start of the file and the bytes are little-endian. E8 03 is 1000, and
    // the eight bytes written at 18 cover both width and height.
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
        // Each case starts from a fresh copy, so that a refusal can come from that one change
        // alone.
        std::vector<BYTE> file = good;
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + std::ptrdiff_t(c.at));
        ImportLib::ImageHeader header;
        // Either step may be the one that refuses; what must not happen is that both accept the
        // file.
        EXPECT_FALSE(LibBMP::GetInfo(file.data(), file.size(), header) && LibBMP::Load(file.data(), file.size(), bitmap, {}))
            << c.name;
    }
    // The whole file has 78 bytes. A length of 73 keeps headers and palette, which end at 70, but
    // leaves just three of the eight pixel bytes.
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
    // The 48-bit source is expected back at 24 bits, and 32 bits survive here because that case
    // asks to keep alpha.
    for (const Case c : {Case{24, 1, false, 24}, Case{32, 1, true, 32}, Case{8, 4, false, 8}, Case{48, 1, false, 24}}) {
        // Seven pixels of 3 bytes take 21 bytes and are padded to 24, so wrong row padding would
        // show up as shifted pixels.
        auto source = MakeBitmap(7, 5, c.bits, c.order);
        ImportLib::ExportOptions options;
        options.transparent = c.keepAlpha;
        options.xResolution = 300;
        std::vector<BYTE> file;
        ASSERT_TRUE(LibBMP::Save(file, *source, options)) << c.bits;
        ImportLib::ImageHeader header;
        ASSERT_TRUE(LibBMP::GetInfo(file.data(), file.size(), header));
        // 300 dots per inch is 11811.02 pixels per metre, stored as a whole number, so the value
        // read back is very slightly off.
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
    // Without the 14-byte file header the data opens with the info header's own size, 40. Load
    // needs the same flag, since there is no signature or offset to find.
    EXPECT_EQ(dib[0], 40);
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibBMP::Load(dib.data(), dib.size(), back, {}, true));
    EXPECT_EQ(PixelAt(back, 2, 1), PixelAt(*source, 2, 1));
}

TEST(LibBMP, HeaderWithoutItsRowsAllocatesNothing)
{
    std::vector<BYTE> file;
    ASSERT_TRUE(LibBMP::Save(file, *MakeBitmap(2, 2, 24, 1), {}));
    PutLE(file, 18, 16384, 4); // 16384 x 16384 pixels claimed by a 70-byte file
    PutLE(file, 22, 16384, 4);
    CRasterMemoryBitmap target;
    // The target already holds a 3 x 3 picture. Its width at the end shows that the refusal came
    // before the bitmap was created anew; the claimed size would need about 805 million bytes at
    // 24 bits.
    ASSERT_TRUE(target.Create(3, 3, 24, 1, 0));
    ImportLib::ImageHeader header;
    EXPECT_FALSE(LibBMP::GetInfo(file.data(), file.size(), header));
    EXPECT_FALSE(LibBMP::Load(file.data(), file.size(), target, {}));
    EXPECT_EQ(target.Width(), 3);
}

TEST(LibBMP, DamagedFilesAreReadWithinTheirBytes)
{
    const OndixGDI::Codec codec = OndixGDI::LibraryCodec(OndixGDI::GUID_FilterBMP);
    // File header: size 2, pixel offset 10; info header: size 14, width 18, height 22, planes 26,
    // depth 28, compression 30, palette entries 46; masks or palette from 54.
    const std::vector<Damage> damages = {
        SetFields("width of two billion", {{18, 0x7FFFFFFF, 4}}),
        SetFields("100000 x 100000", {{18, 100000, 4}, {22, 100000, 4}}),
        SetFields("most negative height", {{22, 0x80000000, 4}}),
        SetFields("top-down", {{22, 0xFFFFFFFD, 4}}),
        SetFields("zero width", {{18, 0, 4}}),
        SetFields("two planes", {{26, 2, 2}}),
        SetFields("depth 1", {{28, 1, 2}}),
        SetFields("depth 4", {{28, 4, 2}}),
        SetFields("depth 8", {{28, 8, 2}}),
        SetFields("depth 16", {{28, 16, 2}}),
        SetFields("depth 32", {{28, 32, 2}}),
        SetFields("depth 64", {{28, 64, 2}}),
        SetFields("RLE8", {{28, 8, 2}, {30, 1, 4}}),
        SetFields("RLE4", {{28, 4, 2}, {30, 2, 4}}),
        SetFields("bit fields at 16 bits", {{28, 16, 2}, {30, 3, 4}}),
        SetFields("alpha bit fields at 32 bits", {{28, 32, 2}, {30, 6, 4}}),
        SetFields("scattered masks", {{28, 32, 2}, {30, 3, 4}, {54, 0x00F0F000, 4}}),
        SetFields("full masks", {{28, 32, 2}, {30, 3, 4}, {54, 0xFFFFFFFF, 4}, {58, 0xFFFFFFFF, 4}}),
        SetFields("alpha mask beyond a 52-byte header",
                  {{10, 66, 4}, {14, 52, 4}, {28, 32, 2}, {30, 6, 4}, {54, 0xFF0000, 4}, {58, 0xFF00, 4}, {62, 0xFF, 4}}, 66),
        SetFields("OS/2 header", {{14, 12, 4}}),
        SetFields("56-byte header", {{14, 56, 4}}),
        SetFields("124-byte header", {{14, 124, 4}}),
        SetFields("header larger than the file", {{14, 0xFFFFFFFF, 4}}),
        SetFields("four billion palette entries", {{28, 8, 2}, {46, 0xFFFFFFFF, 4}}),
        SetFields("pixels past the end", {{10, 0xFFFFFFF0, 4}}),
        SetFields("pixels at the end", {{10, 14 + 40 + 7 * 3 * 4 - 1, 4}}),
        SetFields("pixels inside the header", {{10, 0, 4}}),
    };
    // Three rows of 24 bytes after 54 bytes of headers give a file of 126 bytes, so the header
    // fields changed above all lie inside it.
    auto picture = MakeBitmap(7, 3, 24, 1);
    std::vector<BYTE> file;
    ASSERT_TRUE(LibBMP::Save(file, *picture, {}));
    ReadAllDamaged(codec, file, 60, damages);

    // Run-length data that runs past its rows, jumps away and ends early.
    const std::vector<BYTE> runs = {255, 1, 0, 0, 0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 2, 1, 0, 0, 1};
    // The runs open with 255 pixels for a row of two, then hold a literal run of nine and a jump.
    // The change to depth 4 and compression 2 has the same bytes read as RLE4 too.
    ReadAllDamaged(codec, PaletteBmp(0, 1, runs), 60, {SetFields("RLE4", {{28, 4, 2}, {30, 2, 4}})});

    // Packed DIBs take the pixels from just after the header and palette.
    std::vector<BYTE> dib;
    ASSERT_TRUE(LibBMP::Save(dib, *picture, {}, true));
    for (std::size_t length : CutLengths(dib.size(), 48)) {
        CRasterMemoryBitmap bitmap;
        // The cut data gets a vector of its own size, so a read past the cut leaves the allocation
        // instead of finding the rest of the picture.
        const std::vector<BYTE> cut(dib.begin(), dib.begin() + std::ptrdiff_t(length));
        EXPECT_FALSE(LibBMP::Load(cut.data(), cut.size(), bitmap, {}, true)) << length;
    }
}
