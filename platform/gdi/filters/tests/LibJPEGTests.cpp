#include "platform/gdi/filters/LibJPEG.h"

#include "TestImages.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace CodecTests;
using namespace OndixIMG;

namespace {

int ChannelDistance(DWORD a, DWORD b)
{
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

std::vector<BYTE> Encode(const Kernel::CBaseBitmap& bitmap, ImportLib::ExportOptions options = {})
{
    std::vector<BYTE> file;
    EXPECT_TRUE(LibJPEG::Save(file, bitmap, options));
    return file;
}

// Offset of the frame header's height field (after the SOF0 marker, its length and precision).
std::size_t FrameSizeOffset(const std::vector<BYTE>& file)
{
    for (std::size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) return i + 5;
    return 0;
}

} // namespace

TEST(LibJPEG, RoundTripsColourAndGreyWithResolution)
{
    for (const auto& [bits, order] : {std::pair{24, 1}, std::pair{8, 4}}) {
        CRasterMemoryBitmap source;
        ASSERT_TRUE(source.Create(16, 16, bits, order, 0));
        const DWORD colour = order == 4 ? 0xFF909090 : 0xFF3080E0;
        source.Clear(colour);
        ImportLib::ExportOptions options;
        options.compression = 100;
        options.xResolution = 150;
        const std::vector<BYTE> file = Encode(source, options);
        ImportLib::ImageHeader header;
        ASSERT_TRUE(LibJPEG::GetInfo(file.data(), file.size(), header));
        EXPECT_EQ(header.bitsPerPixel, bits);
        EXPECT_EQ(header.xResolution, 150.0);
        CRasterMemoryBitmap back;
        ASSERT_TRUE(LibJPEG::Load(file.data(), file.size(), back, {}));
        EXPECT_EQ(back.GetColourOrder(), order);
        EXPECT_EQ(back.GetBitsPerPixel(), bits);
        EXPECT_LE(ChannelDistance(PixelAt(back, 5, 9), PixelAt(source, 5, 9)), 2);
    }
}

TEST(LibJPEG, CompositesAlphaOnTheCanvasColour)
{
    CRasterMemoryBitmap source;
    ASSERT_TRUE(source.Create(8, 8, 32, 1, 0));
    source.Clear(0x000000FF); // red, fully transparent
    ImportLib::ExportOptions options;
    options.canvasColour = RGB(0, 0, 255);
    options.compression = 100;
    const std::vector<BYTE> file = Encode(source, options);
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibJPEG::Load(file.data(), file.size(), back, {}));
    EXPECT_LE(ChannelDistance(PixelAt(back, 3, 3), 0xFFFF0000), 3);
}

TEST(LibJPEG, QualityChangesTheSize)
{
    auto source = MakeBitmap(64, 64, 24, 1);
    ImportLib::ExportOptions low, high;
    low.compression = 10;
    high.compression = 95;
    EXPECT_LT(Encode(*source, low).size(), Encode(*source, high).size());
}

TEST(LibJPEG, RefusesTruncatedAndLyingFiles)
{
    auto source = MakeBitmap(32, 32, 24, 1);
    const std::vector<BYTE> file = Encode(*source);
    CRasterMemoryBitmap bitmap;
    for (std::size_t size : {std::size_t(0), std::size_t(2), std::size_t(100), file.size() / 2, file.size() - 2}) {
        EXPECT_FALSE(LibJPEG::Load(file.data(), size, bitmap, {})) << "truncated to " << size;
    }
    std::vector<BYTE> huge = file;
    const std::size_t at = FrameSizeOffset(huge);
    ASSERT_NE(at, 0u);
    huge[at] = huge[at + 1] = huge[at + 2] = huge[at + 3] = 0xFF; // 65535 x 65535
    ImportLib::ImageHeader header;
    EXPECT_FALSE(LibJPEG::GetInfo(huge.data(), huge.size(), header));
    EXPECT_FALSE(LibJPEG::Load(huge.data(), huge.size(), bitmap, {}));

    std::vector<BYTE> noise(500, 0x5A);
    noise[0] = 0xFF, noise[1] = 0xD8, noise[2] = 0xFF;
    EXPECT_FALSE(LibJPEG::Load(noise.data(), noise.size(), bitmap, {}));
}
