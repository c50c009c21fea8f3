/*
 * Tests the GIF writer and reader on small animations and single pictures, mostly by writing a
 * file and reading it back. ThreeFrames writes the animation that most tests start from, and
 * LoadAll collects its decoded frames through the loader's callback. StoredDelays and
 * ImageDescriptors look at the raw bytes instead, so delays are checked apart from the reader and
 * damage can be aimed at one frame. The later tests shorten or alter such files and check what is
 * refused and what is still read.
 */
#include "platform/gdi/filters/LibGif.h"

#include "DamagedInput.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <memory>

using namespace CodecTests;
using namespace OndixIMG;

namespace {

// Colours are written as alpha, blue, green, red from the top byte down, so 0xFF0000FF is opaque
// red. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value.
Kernel::CPtr<CRasterMemoryBitmap> Solid(int width, int height, DWORD colour)
{
    Kernel::CPtr<CRasterMemoryBitmap> bitmap(new CRasterMemoryBitmap);
    EXPECT_TRUE(bitmap->Create(width, height, 32, 1, 0));
    bitmap->Clear(colour);
    return bitmap;
}

std::vector<BYTE> ThreeFrames(double delay, bool transparent = false)
{
    auto red = Solid(6, 4, 0xFF0000FF), green = Solid(6, 4, 0xFF00FF00), blue = Solid(6, 4, 0xFFFF0000);
    // Clears the left two of the six columns. The temporary rectangle lives until the end of the
    // statement, so the raw pointer stays valid during the call.
    if (transparent) red->Clear(0x00000000, std::make_unique<CRect>(0, 0, 2, 4).get());
    ImportLib::ExportOptions options;
    // One delay is given for three frames; the animation test expects it to be stored with each of
    // them.
    options.frameDelays = {delay};
    options.transparent = transparent;
    std::vector<BYTE> file;
    EXPECT_TRUE(LibGif::SaveAnimation(file, {red.get(), green.get(), blue.get()}, options));
    return file;
}

// The delay fields (hundredths of a second) of every graphic control extension in the file.
std::vector<int> StoredDelays(const std::vector<BYTE>& file)
{
    std::vector<int> delays;
    // A graphic control extension is 21 F9 04, a flags byte and the delay with its low byte first,
    // so 0.1 seconds appears as 0A 00, which is 10.
    for (std::size_t i = 0; i + 6 < file.size(); ++i)
        if (file[i] == 0x21 && file[i + 1] == 0xF9 && file[i + 2] == 4) delays.push_back(file[i + 4] | (file[i + 5] << 8));
    return delays;
}

std::vector<Kernel::CPtr<CRasterMemoryBitmap>> LoadAll(const std::vector<BYTE>& file, bool& ok)
{
    std::vector<Kernel::CPtr<CRasterMemoryBitmap>> frames;
    // The loader asks for a bitmap per frame. The vector holds smart pointers, so when it grows
    // the bitmaps stay where they are and pointers handed out earlier remain valid.
    ok = LibGif::LoadFrames(file.data(), file.size(), [&](int) {
        frames.emplace_back(new CRasterMemoryBitmap);
        return frames.back().get();
    }, {});
    return frames;
}

// Offsets of the image descriptors (0x2C) of a GIF, found by walking its blocks.
std::vector<std::size_t> ImageDescriptors(const std::vector<BYTE>& file)
{
    // A sub-block is a length byte and that many bytes, and a zero length ends the series. For 02
    // AA BB 00 at offset 10 the walk goes to 13 and returns 14.
    const auto skipSubBlocks = [&](std::size_t at) {
        while (at < file.size() && file[at] != 0) at += file[at] + 1u;
        return at + 1;
    };
    std::vector<std::size_t> found;
    // The signature and screen descriptor take 13 bytes. If the top flag bit is set, a colour
    // table of 2^(n+1) entries of 3 bytes follows, n being the low three bits: n = 1 gives 12
    // bytes.
    std::size_t at = 13 + ((file[10] & 0x80) ? 3u << ((file[10] & 7) + 1) : 0);
    // Expects a well-formed file: whatever is neither an extension nor the trailer 0x3B is taken
    // for an image descriptor.
    while (at < file.size() && file[at] != 0x3B) {
        if (file[at] == 0x21) {
            at = skipSubBlocks(at + 2);
        } else {
            found.push_back(at);
            const BYTE packed = file[at + 9];
            // Skips the 10-byte descriptor, the frame's own colour table if it has one, and the
            // code size byte, which leads to the sub-blocks of pixel data.
            at = skipSubBlocks(at + 11 + ((packed & 0x80) ? 3u << ((packed & 7) + 1) : 0));
        }
    }
    return found;
}

} // namespace

TEST(LibGif, AnimationKeepsFramesDelaysAndLoop)
{
    const std::vector<BYTE> file = ThreeFrames(0.1);
    EXPECT_EQ(StoredDelays(file), (std::vector<int>{10, 10, 10}));

    ImportLib::ImageHeader header;
    ASSERT_TRUE(LibGif::GetInfo(file.data(), file.size(), header));
    EXPECT_EQ(header.frameCount, 3);
    EXPECT_EQ(header.canvasWidth, 6);
    EXPECT_EQ(header.canvasHeight, 4);
    ASSERT_EQ(header.frameDelays.size(), 3u);
    for (double d : header.frameDelays) EXPECT_DOUBLE_EQ(d, 0.1);
    // Zero is the GIF loop value for repeating without end; a file without a loop record reports 1
    // in the next test.
    EXPECT_EQ(header.loopCount, 0);

    bool ok = false;
    auto frames = LoadAll(file, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(PixelAt(*frames[0], 1, 1), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(*frames[1], 1, 1), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(*frames[2], 5, 3), 0xFFFF0000u);
}

TEST(LibGif, SinglePictureHasNoLoopRecord)
{
    auto picture = MakeBitmap(9, 7, 24, 1);
    ImportLib::ExportOptions options;
    // Interlacing stores the rows out of order, so the comparison below also proves that the
    // reader puts them back. 9 x 7 is 63 pixels, which fit a palette of 256 without loss.
    options.interlaced = true;
    std::vector<BYTE> file;
    ASSERT_TRUE(LibGif::Save(file, *picture, options));
    ImportLib::ImageHeader header;
    ASSERT_TRUE(LibGif::GetInfo(file.data(), file.size(), header));
    EXPECT_EQ(header.frameCount, 1);
    EXPECT_EQ(header.loopCount, 1);
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibGif::Load(file.data(), file.size(), back, {}));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(PixelAt(back, x, y), PixelAt(*picture, x, y)) << x << "," << y;
}

TEST(LibGif, TransparentPixelsStayClearAndLaterFramesShowThrough)
{
    const std::vector<BYTE> file = ThreeFrames(0.5, true);
    bool ok = false;
    auto frames = LoadAll(file, ok);
    ASSERT_TRUE(ok);
    // Just the alpha is compared, since a clear pixel has no colour worth keeping.
    EXPECT_EQ(PixelAt(*frames[0], 0, 0) >> 24, 0u);
    EXPECT_EQ(PixelAt(*frames[0], 3, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(*frames[1], 0, 0), 0xFF00FF00u);
}

TEST(LibGif, ManyColoursAreQuantised)
{
    auto picture = MakeBitmap(40, 40, 24, 1); // more than 256 colours
    std::vector<BYTE> file;
    ASSERT_TRUE(LibGif::Save(file, *picture, {}));
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibGif::Load(file.data(), file.size(), back, {}));
    // Reducing the colours changes pixels, so the test settles for a file that can be read back at
    // the right width.
    EXPECT_EQ(back.Width(), 40);
}

TEST(LibGif, RefusesTruncatedAndLyingFiles)
{
    const std::vector<BYTE> file = ThreeFrames(0.1);
    CRasterMemoryBitmap bitmap;
    ImportLib::ImageHeader header;
    // The lengths stand for no data, the signature alone, the signature with the screen
    // descriptor, two cuts further in, and a file that lacks just its final trailer byte.
    for (std::size_t size : {std::size_t(0), std::size_t(6), std::size_t(13), std::size_t(40), file.size() / 2, file.size() - 1}) {
        bool ok = true;
        LoadAll(std::vector<BYTE>(file.begin(), file.begin() + std::ptrdiff_t(size)), ok);
        EXPECT_FALSE(ok) << size;
        EXPECT_FALSE(LibGif::GetInfo(file.data(), size, header)) << size;
    }
    std::vector<BYTE> huge = file;
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF; // a 65535 x 65535 canvas
    EXPECT_FALSE(LibGif::Load(huge.data(), huge.size(), bitmap, {}));

    // A 16384 x 16384 screen that the frames paint 6 x 4 pixels of is read as far as they reach.
    std::vector<BYTE> wide = file;
    // Sizes are stored low byte first, so 00 40 is 0x4000, or 16384.
    wide[6] = 0x00, wide[7] = 0x40, wide[8] = 0x00, wide[9] = 0x40;
    bool ok = false;
    const auto frames = LoadAll(wide, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->Width(), 6);
    EXPECT_EQ(frames[0]->Height(), 4);
}

TEST(LibGif, DamagedFilesAreReadWithinTheirBytes)
{
    const std::vector<BYTE> file = ThreeFrames(0.1, true);
    const std::vector<std::size_t> frames = ImageDescriptors(file);
    ASSERT_EQ(frames.size(), 3u);
    // Image descriptor: left 1, top 3, width 5, height 7, flags 9, then its colour table and
    // the LZW code size; the graphic control block before it: flags 3, transparent index 6.
    const std::size_t second = frames[1], control = second - 8;
    // The code size byte follows the 10-byte descriptor and the frame's own table: with low flag
    // bits of 1 the table has 12 bytes and the byte is at second + 22. The control block lies 8
    // bytes before the descriptor, its full length.
    const std::size_t codeSize = second + 10 + (3u << ((file[second + 9] & 7) + 1));
    // Offset 27 is the length of the loop data: 13 bytes of header, then 21 FF 0B and an 11-byte
    // identifier. That holds while the writer stores no global colour table, and a change there
    // would move the target.
    const std::vector<Damage> damages = {
        SetFields("65535 x 65535 canvas", {{6, 0xFFFF, 2}, {8, 0xFFFF, 2}}),
        SetFields("empty canvas", {{6, 0, 2}, {8, 0, 2}}),
        SetFields("global colour table that is not there", {{10, 0x87, 1}}),
        SetFields("frame far outside the canvas", {{second + 1, 0xFFFF, 2}, {second + 3, 0xFFFF, 2}}),
        SetFields("frame reaching past the canvas", {{second + 1, 4, 2}, {second + 3, 3, 2}}),
        SetFields("frame above the canvas", {{second + 1, 0xFFFF, 2}, {second + 5, 0xFFFF, 2}, {second + 7, 0xFFFF, 2}}),
        SetFields("frame of 65535 x 65535", {{second + 5, 0xFFFF, 2}, {second + 7, 0xFFFF, 2}}),
        SetFields("frame larger than its data", {{second + 5, 100, 2}, {second + 7, 100, 2}}),
        SetFields("empty frame", {{second + 5, 0, 2}, {second + 7, 0, 2}}),
        SetFields("interlaced frame", {{second + 9, file[second + 9] | 0x40u, 1}}),
        SetFields("colour table larger than stored", {{second + 9, 0x87, 1}}),
        SetFields("no colour table", {{second + 9, 0x00, 1}}),
        SetFields("LZW code size 0", {{codeSize, 0, 1}}),
        SetFields("LZW code size 1", {{codeSize, 1, 1}}),
        SetFields("LZW code size 12", {{codeSize, 12, 1}}),
        SetFields("LZW code size 255", {{codeSize, 255, 1}}),
        SetFields("data block past the end", {{codeSize + 1, 255, 1}}),
        SetFields("transparent index beyond the colour table", {{control + 6, 255, 1}}),
        SetFields("restore to previous", {{control + 3, 3 << 2, 1}}),
        SetFields("control block of the wrong size", {{control + 2, 5, 1}}),
        SetFields("loop block of one byte", {{27, 1, 1}}),
        SetFields("loop block past the end", {{27, 255, 1}}),
        SetFields("unknown record", {{control, 0x99, 1}}),
    };
    ReadAllDamaged(OndixGDI::LibraryCodec(OndixGDI::GUID_FilterGIF), file, 64, damages);
}
