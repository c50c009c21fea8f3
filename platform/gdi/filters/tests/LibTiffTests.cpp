#include "platform/gdi/filters/LibTiff.h"

#include "TestImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include <tiffio.h>

using namespace CodecTests;
using namespace OndixIMG;

namespace {

// Sets the value of a LONG or SHORT entry of the first directory of a little-endian TIFF.
void PatchTag(std::vector<BYTE>& file, WORD tag, DWORD value)
{
    const std::size_t ifd = file[4] | (file[5] << 8) | (file[6] << 16) | (std::size_t(file[7]) << 24);
    const int count = file[ifd] | (file[ifd + 1] << 8);
    for (int i = 0; i < count; ++i) {
        BYTE* e = &file[ifd + 2 + std::size_t(i) * 12];
        if ((e[0] | (e[1] << 8)) != tag) continue;
        const int bytes = (e[2] | (e[3] << 8)) == 3 ? 2 : 4;
        for (int b = 0; b < bytes; ++b) e[8 + b] = BYTE(value >> (8 * b));
        return;
    }
    ADD_FAILURE() << "no tag " << tag;
}

} // namespace

TEST(LibTiff, RoundTripsEveryLayoutAndCompression)
{
    struct Case {
        int bits;
        int order;
    };
    for (const Case c : {Case{24, 1}, Case{32, 1}, Case{8, 4}, Case{16, 4}, Case{48, 1}, Case{64, 1}, Case{16, 5}}) {
        for (int compression : {LibTiff::kNone, LibTiff::kLZW, LibTiff::kDeflate}) {
            auto source = MakeBitmap(5, 3, c.bits, c.order);
            ImportLib::ExportOptions options;
            options.compression = compression;
            options.transparent = true;
            options.xResolution = 200;
            std::vector<BYTE> file;
            ASSERT_TRUE(LibTiff::Save(file, *source, options));
            ImportLib::ImageHeader header;
            ASSERT_TRUE(LibTiff::GetInfo(file.data(), file.size(), header));
            EXPECT_EQ(header.bitsPerPixel, c.bits);
            EXPECT_FLOAT_EQ(float(header.xResolution), 200.0f);
            CRasterMemoryBitmap back;
            ASSERT_TRUE(LibTiff::Load(file.data(), file.size(), back, {}));
            ASSERT_EQ(back.GetBitsPerPixel(), c.bits);
            ASSERT_EQ(back.GetColourOrder(), c.order);
            for (int y = 0; y < 3; ++y)
                EXPECT_EQ(0, std::memcmp(back.GetRow(y), source->GetRow(y), std::size_t(5 * c.bits / 8)))
                    << c.bits << " bits, compression " << compression;
        }
    }
}

TEST(LibTiff, AlphaIsCompositedUnlessKept)
{
    CRasterMemoryBitmap source;
    ASSERT_TRUE(source.Create(2, 2, 32, 1, 0));
    source.Clear(0x000000FF);
    ImportLib::ExportOptions options;
    options.canvasColour = RGB(0, 255, 0);
    options.bitsPerPixel = 24;
    std::vector<BYTE> file;
    ASSERT_TRUE(LibTiff::Save(file, source, options));
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibTiff::Load(file.data(), file.size(), back, {}));
    EXPECT_EQ(back.GetBitsPerPixel(), 24);
    EXPECT_EQ(PixelAt(back, 1, 1), 0xFF00FF00u);
}

TEST(LibTiff, AskedDepthNarrowsSixteenBitSamples)
{
    auto source = MakeBitmap(3, 2, 64, 1);
    ImportLib::ExportOptions options;
    options.bitsPerPixel = 32;
    std::vector<BYTE> file;
    ASSERT_TRUE(LibTiff::Save(file, *source, options));
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibTiff::Load(file.data(), file.size(), back, {}));
    EXPECT_EQ(back.GetBitsPerPixel(), 32);
    EXPECT_EQ(PixelAt(back, 2, 1), PixelAt(*source, 2, 1));
}

TEST(LibTiff, RefusesTruncatedAndLyingFiles)
{
    auto source = MakeBitmap(40, 30, 24, 1);
    ImportLib::ExportOptions options;
    options.compression = LibTiff::kNone;
    std::vector<BYTE> file;
    ASSERT_TRUE(LibTiff::Save(file, *source, options));
    CRasterMemoryBitmap bitmap;
    for (std::size_t size : {std::size_t(0), std::size_t(4), std::size_t(8), std::size_t(100), file.size() / 2}) {
        const std::vector<BYTE> cut(file.begin(), file.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(LibTiff::Load(cut.data(), cut.size(), bitmap, {})) << size;
    }
    std::vector<BYTE> huge = file;
    PatchTag(huge, 256, 0x7FFFFFFF);
    PatchTag(huge, 257, 0x7FFFFFFF);
    ImportLib::ImageHeader header;
    EXPECT_FALSE(LibTiff::GetInfo(huge.data(), huge.size(), header));
    EXPECT_FALSE(LibTiff::Load(huge.data(), huge.size(), bitmap, {}));

    std::vector<BYTE> wide = file;
    PatchTag(wide, 256, 60000); // rows longer than the strips hold
    EXPECT_FALSE(LibTiff::Load(wide.data(), wide.size(), bitmap, {}));
}

TEST(LibTiff, PaletteFilesAreReadAsColour)
{
    const std::string path = std::string(TEST_BINARY_DIR) + "/palette.tif";
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 2u);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    std::vector<std::uint16_t> red(256, 0), green(256, 0), blue(256, 0);
    red[1] = 0xFFFF;
    blue[2] = 0xFFFF;
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    BYTE row[2] = {1, 2};
    ASSERT_EQ(TIFFWriteScanline(tiff, row, 0, 0), 1);
    TIFFClose(tiff);

    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CRasterMemoryBitmap bitmap;
    ASSERT_TRUE(LibTiff::Load(file.data(), file.size(), bitmap, {}));
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 24);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFFFF0000u);
}
