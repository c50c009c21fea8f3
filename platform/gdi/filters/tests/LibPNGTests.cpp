#include "platform/gdi/filters/LibPNG.h"

#include "TestImages.h"

#include <gtest/gtest.h>

using namespace CodecTests;
using namespace OndixIMG;

TEST(LibPNG, HeaderAndAlphaHandling)
{
    auto picture = MakeBitmap(9, 4, 32, 1);
    ImportLib::ExportOptions keep;
    std::vector<BYTE> file;
    ASSERT_TRUE(LibPNG::Save(file, *picture, keep));
    ImportLib::ImageHeader header;
    ASSERT_TRUE(LibPNG::GetInfo(file.data(), file.size(), header));
    EXPECT_EQ(header.width, 9);
    EXPECT_EQ(header.height, 4);
    EXPECT_EQ(header.bitsPerPixel, 32);

    ImportLib::ExportOptions flatten;
    flatten.bitsPerPixel = 24;
    flatten.canvasColour = RGB(0, 0, 0);
    std::vector<BYTE> flat;
    ASSERT_TRUE(LibPNG::Save(flat, *picture, flatten));
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibPNG::Load(flat.data(), flat.size(), back, {}));
    EXPECT_EQ(back.GetBitsPerPixel(), 24);
    const DWORD source = PixelAt(*picture, 2, 1), alpha = source >> 24;
    EXPECT_EQ(PixelAt(back, 2, 1) & 0xFF, ((source & 0xFF) * alpha + 127) / 255);
}

TEST(LibPNG, RefusesLyingAndTruncatedHeaders)
{
    auto picture = MakeBitmap(3, 3, 24, 1);
    std::vector<BYTE> file;
    ASSERT_TRUE(LibPNG::Save(file, *picture, {}));
    ImportLib::ImageHeader header;
    std::vector<BYTE> huge = file;
    huge[16] = huge[20] = 0x7F; // width and height above two thousand million
    EXPECT_FALSE(LibPNG::GetInfo(huge.data(), huge.size(), header));
    CRasterMemoryBitmap bitmap;
    EXPECT_FALSE(LibPNG::Load(huge.data(), huge.size(), bitmap, {}));
    for (std::size_t size : {std::size_t(8), std::size_t(20), file.size() - 10})
        EXPECT_FALSE(LibPNG::GetInfo(file.data(), size, header) && LibPNG::Load(file.data(), size, bitmap, {})) << size;
}
