/*
 * Checks that float pictures survive a trip through the JPEG XR codec and that float and 8-bit
 * files are told apart. The first test writes planes through the general HDR functions, reads them
 * back, and then offers each kind of file to the reader meant for the other. The second works
 * closer to the codec, on the rows prepared for float pixels and on the resolution a bitmap gets
 * from a file that stores zero.
 */
#include "HdrFileTestPlanes.h"
#include "platform/testing/ScratchFolder.h"
#include "src/importexport/filters/JpegXrBitmap.h"
#include "src/importexport/filters/JpegXrCodec.h"
#include "src/importexport/hdr/HdrFiles.h"
#include "src/importexport/hdr/JpegXrFloatFile.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace HdrFileTests;

namespace {

Planes Scene()
{
    // Neither 37 nor 21 is a multiple of 16, the codec's macroblock size, so the picture ends in
    // partly filled blocks. Blue falls from 1000 to about 27 across a row while red rises from
    // 0.001 to 9.001.
    return MakePlanes(37, 21, [](int x, int y) { return Rgb{float(x) * 0.25f + 0.001f, float(y) * 3.5f, 1000.0f / float(x + 1)}; });
}

} // namespace

TEST(JpegXrFloatFile, FloatPlanesRoundTripAndOnlyTheFloatFileCountsAsOne)
{
    ScratchFolder folder;
    const Planes scene = Scene();
    ASSERT_TRUE(HdrFiles::WriteHdrFile(folder / "scene.hdp", *scene.red, *scene.green, *scene.blue));
    HdrFiles::Content read;
    ASSERT_TRUE(HdrFiles::ReadHdrFile(folder / "scene.hdp", read));
    const Planes back{read.red, read.green, read.blue};
    ASSERT_EQ(back.Width(), 37);
    ASSERT_EQ(back.Height(), 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37; ++x) {
            // The tolerance is relative: blue 1000 at x = 0 may be off by about 0.24, while green
            // is 0 in row 0 and has to come back exactly.
            ASSERT_NEAR(back.At(x, y).r, scene.At(x, y).r, scene.At(x, y).r / 4096) << x << "," << y;
            ASSERT_NEAR(back.At(x, y).g, scene.At(x, y).g, scene.At(x, y).g / 4096) << x << "," << y;
            ASSERT_NEAR(back.At(x, y).b, scene.At(x, y).b, scene.At(x, y).b / 4096) << x << "," << y;
        }
    EXPECT_TRUE(IsFloatJpegXrFile(folder / "scene.hdp"));

    // An 8-bit HD Photo picture is not a float file, and reads only as a bitmap.
    Kernel::CPtr<CMemoryBitmap> picture(new CMemoryBitmap);
    ASSERT_TRUE(picture->CreateBitmap(8, 8, 32, Kernel::ColourOrder::BGR, 0, false, 0xFF336699));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(WriteJpegXrToMemory(*picture, bytes));
    WriteBytes(folder / "plain.wdp", std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(IsFloatJpegXrFile(folder / "plain.wdp"));
    EXPECT_FALSE(HdrFiles::ReadHdrFile(folder / "plain.wdp", read));
    EXPECT_FALSE(IsFloatJpegXrFile(folder / "missing.hdp"));

    // The float file read without planes, as the HD Photo filter reads, fails.
    const std::string floatBytes = ReadBytes(folder / "scene.hdp");
    Kernel::CPtr<CMemoryBitmap> target(new CMemoryBitmap);
    EXPECT_FALSE(ReadJpegXrFromMemory(reinterpret_cast<const BYTE*>(floatBytes.data()), floatBytes.size(), *target));
}

TEST(JpegXrFloatFile, EncodedFloatRowsCarryOneAsTheirFourthValueAndAStoredResolutionOfZeroReadsAs96)
{
    JpegXrPixels pixels;
    pixels.width = 2;
    pixels.height = 1;
    pixels.floating = true;
    const float rgb[6] = {0.5f, 2.0f, 8.0f, 0.0f, 1.0f, 3.0f};
    pixels.rows.assign(reinterpret_cast<const std::uint8_t*>(rgb), reinterpret_cast<const std::uint8_t*>(rgb) + sizeof(rgb));
    const std::vector<std::uint8_t> rows = FloatRowsWithOne(pixels);
    // Each pixel grows from three floats (12 bytes) to four (16 bytes), so the added value starts
    // at byte 12 of its pixel.
    ASSERT_EQ(rows.size(), 2u * 16);
    for (int x = 0; x < 2; ++x) {
        float fourth = 0;
        std::memcpy(&fourth, rows.data() + x * 16 + 12, 4);
        EXPECT_EQ(fourth, 1.0f);
    }

    JpegXrPixels plain;
    plain.width = 4;
    plain.height = 4;
    plain.rows.assign(4 * 4 * 3, 128);
    plain.xResolution = plain.yResolution = 0.0f;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodeJpegXr(plain, bytes));
    Kernel::CPtr<CMemoryBitmap> read(new CMemoryBitmap);
    ASSERT_TRUE(ReadJpegXrFromMemory(bytes.data(), bytes.size(), *read));
    EXPECT_EQ(read->GetSafeXResolution(), 96);
    EXPECT_EQ(read->GetSafeYResolution(), 96);
}
