/*
 * Exercises the OpenEXR reader and writer, for the most part against the OpenEXR library itself:
 * files the library writes go through the tested reader, and a file from the tested writer is
 * opened with the library. Other tests feed the reader cut, altered and hand-built files, which it
 * has to refuse without throwing or allocating what they claim, and make a write fail partway to
 * see that the earlier file stays. The helpers produce the library's side of a comparison, and
 * each test keeps its files in its own scratch folder.
 */
#include "HdrFileTestPlanes.h"
#include "platform/common/HelperProcessLimits.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/testing/ScratchFolder.h"
#include "src/importexport/hdr/OpenExr.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <ImfPreviewImage.h>
#include <ImfRgbaFile.h>
#include <ImfDoubleAttribute.h>
#include <ImfFloatVectorAttribute.h>
#include <ImfIntAttribute.h>
#include <ImfStandardAttributes.h>
#include <ImfTileDescriptionAttribute.h>
#include <ImfTiledRgbaFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

using namespace HdrFileTests;

namespace {

// The default of -1 leaves the picture at full size; a positive largest width makes the reader
// skip pixels and lines.
bool ReadExr(const std::filesystem::path& path, Planes& planes, int largestWidth = -1)
{
    return ReadOpenExr(path, planes.red, planes.green, planes.blue, largestWidth);
}

// A file written by the library itself: the data window from (left, top), width x height
// pixels of red x, green y, blue 0.5 and the alpha given, in a display window of 100 x 100.
void WriteWithLibrary(const std::filesystem::path& path, int left, int top, int width, int height, float alpha)
{
    // Both corners of a box belong to it, so 100 pixels end at 99, and a data window 4 wide
    // starting at 10 ends at 13.
    const IMATH_NAMESPACE::Box2i display({0, 0}, {99, 99});
    const IMATH_NAMESPACE::Box2i data({left, top}, {left + width - 1, top + height - 1});
    Imf::RgbaOutputFile file(path.c_str(), Imf::Header(display, data), Imf::WRITE_RGBA);
    std::vector<Imf::Rgba> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.emplace_back(float(left + x), float(top + y), 0.5f, alpha);
    // The library finds a pixel at base + x + y * width, with x and y counted in data window
    // coordinates, so the base moves back by the window's corner. With left 10, top 20 and width 4
    // it lies 90 pixels before the buffer, and pixel (10, 20) falls on element 0.
    file.setFrameBuffer(pixels.data() - left - std::ptrdiff_t(top) * width, 1, std::size_t(width));
    file.writePixels(height);
}

// A file of the channels named, of the pixel type given, width x height pixels whose values
// differ by channel and position and are no half floats, in the compression given.
void WriteChannels(const std::filesystem::path& path, const std::vector<const char*>& names, Imf::PixelType type,
                   Imf::Compression compression, int width, int height)
{
    Imf::Header header(width, height);
    header.compression() = compression;
    const std::size_t bytes = type == Imf::HALF ? sizeof(half) : sizeof(float);
    // The frame keeps raw pointers into these buffers until writePixels has run. When the outer
    // vector grows it moves the inner ones, which leaves their storage where it was, so slices
    // inserted earlier stay valid.
    std::vector<std::vector<char>> samples;
    Imf::FrameBuffer frame;
    for (const char* name : names) {
        header.channels().insert(name, Imf::Channel(type));
        samples.emplace_back(bytes * std::size_t(width) * height);
        for (std::size_t i = 0; i < samples.back().size() / bytes; ++i) {
            // The channel's buffer has already been added, so the factor is 1 for the first
            // channel and 2 for the second: their first pixels are 0.3 and 0.6.
            const float value = 0.3f * float(samples.size()) + 0.0123f * float(i);
            const half rounded(value);
            // The cast gives both branches of the conditional one pointer type; 2 bytes are copied
            // for a half and 4 for a float.
            std::memcpy(samples.back().data() + i * bytes, type == Imf::HALF ? static_cast<const void*>(&rounded) : &value,
                        bytes);
        }
        // A header made from width and height alone has its data window at (0, 0), so the slice
        // starts at the buffer itself with no shift.
        frame.insert(name, Imf::Slice(type, samples.back().data(), bytes, bytes * std::size_t(width)));
    }
    Imf::OutputFile file(path.c_str(), header);
    file.setFrameBuffer(frame);
    file.writePixels(height);
}

// The pixels of a file as the library's RGBA reader gives them.
std::vector<Imf::Rgba> ReadWithLibrary(const std::filesystem::path& path, int width, int height)
{
    Imf::RgbaInputFile file(path.c_str());
    std::vector<Imf::Rgba> pixels(std::size_t(width) * height);
    file.setFrameBuffer(pixels.data(), 1, std::size_t(width));
    file.readPixels(0, height - 1);
    return pixels;
}

} // namespace

TEST(OpenExr, WrittenValuesReadBackRoundedToHalfPrecision)
{
    struct Case {
        float written, read;
    };
    // A half keeps 10 fraction bits. Near 0.1 its step is 2^-14, and the nearest multiple is 1638
    // / 16384 = 0.0999755859375. The largest finite half is 65504; 65520 lies midway between it
    // and 65536 and rounds up to infinity, while 65519 still rounds down.
    const Case cases[] = {{1.0f, 1.0f},
                          {0.1f, 0.0999755859375f},
                          {65519.0f, 65504.0f},
                          {65520.0f, std::numeric_limits<float>::infinity()},
                          {-2.5f, -2.5f}};
    const int count = int(std::size(cases));
    // Each case is one column, with the value in red and blue; green stays 0, so a mix-up with
    // either neighbour would show.
    const Planes planes = MakePlanes(count, 2, [&](int x, int) { return Rgb{cases[x].written, 0.0f, cases[x].written}; });
    ScratchFolder folder;
    ASSERT_TRUE(WriteOpenExr(*planes.red, *planes.green, *planes.blue, folder / "v.exr"));
    Planes read;
    ASSERT_TRUE(ReadExr(folder / "v.exr", read));
    ASSERT_EQ(read.Width(), count);
    ASSERT_EQ(read.Height(), 2);
    for (int x = 0; x < count; ++x) {
        EXPECT_EQ(read.At(x, 1).r, cases[x].read) << cases[x].written;
        EXPECT_EQ(read.At(x, 1).b, cases[x].read) << cases[x].written;
        EXPECT_EQ(read.At(x, 1).g, 0.0f);
    }
}

TEST(OpenExr, TheWrittenFileIsPizRgbaWithAlphaOneInIncreasingLines)
{
    const Planes planes = MakePlanes(5, 3, [](int x, int y) { return Rgb{float(x), float(y), 2.0f}; });
    ScratchFolder folder;
    ASSERT_TRUE(WriteOpenExr(*planes.red, *planes.green, *planes.blue, folder / "w.exr"));
    Imf::RgbaInputFile file((folder / "w.exr").c_str());
    EXPECT_EQ(file.channels(), Imf::WRITE_RGBA);
    EXPECT_EQ(file.compression(), Imf::PIZ_COMPRESSION);
    EXPECT_EQ(file.lineOrder(), Imf::INCREASING_Y);
    EXPECT_EQ(file.pixelAspectRatio(), 1.0f);
    EXPECT_EQ(file.screenWindowWidth(), 1.0f);
    std::vector<Imf::Rgba> pixels(15);
    file.setFrameBuffer(pixels.data(), 1, 5);
    // The line range includes both ends, so 0 to 2 fills the 15 pixels. Index 2 * 5 + 4 is the
    // last of them, at x = 4 and y = 2, where red holds x and green holds y.
    file.readPixels(0, 2);
    for (const Imf::Rgba& pixel : pixels) EXPECT_EQ(float(pixel.a), 1.0f);
    EXPECT_EQ(float(pixels[2 * 5 + 4].r), 4.0f);
    EXPECT_EQ(float(pixels[2 * 5 + 4].g), 2.0f);
}

TEST(OpenExr, TheDataWindowsFirstLineAndColumnAreRowAndColumnZeroAndAlphaChangesNothing)
{
    ScratchFolder folder;
    // A reader that multiplied colours by alpha would give black at 0 and a quarter of each value
    // at 0.25. The same file is overwritten in each round.
    for (const float alpha : {1.0f, 0.0f, 0.25f}) {
        SCOPED_TRACE(alpha);
        WriteWithLibrary(folder / "shifted.exr", 10, 20, 4, 3, alpha);
        Planes read;
        ASSERT_TRUE(ReadExr(folder / "shifted.exr", read));
        ASSERT_EQ(read.Width(), 4);
        ASSERT_EQ(read.Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // The samples hold absolute coordinates, so finding 10 in plane column 0 shows
                // that the window's left edge was subtracted.
                EXPECT_EQ(read.At(x, y).r, float(10 + x));
                EXPECT_EQ(read.At(x, y).g, float(20 + y));
                EXPECT_EQ(read.At(x, y).b, 0.5f);
            }
    }
}

TEST(OpenExr, ASubsampledReadTakesEveryStepthPixelOfTheDataWindow)
{
    ScratchFolder folder;
    WriteWithLibrary(folder / "wide.exr", 3, 5, 12, 6, 1.0f);
    Planes read;
    ASSERT_TRUE(ReadExr(folder / "wide.exr", read, 3)); // step 4
    // The step of 4 applies to both directions and remainders are dropped: 12 / 4 = 3 columns and
    // 6 / 4 = 1 row. Plane column 2 is column 8 of the window, whose red is 3 + 8 = 11.
    ASSERT_EQ(read.Width(), 3);
    ASSERT_EQ(read.Height(), 1);
    EXPECT_EQ(read.At(2, 0).r, 3.0f + 8.0f);
    EXPECT_EQ(read.At(2, 0).g, 5.0f);
}

TEST(OpenExr, DamagedFilesAndRefusedSizesAnswerFalseWithoutAnException)
{
    ScratchFolder folder;
    const Planes planes = MakePlanes(16, 16, [](int x, int y) { return Rgb{float(x * y), float(x), float(y)}; });
    ASSERT_TRUE(WriteOpenExr(*planes.red, *planes.green, *planes.blue, folder / "whole.exr"));
    const std::string whole = ReadBytes(folder / "whole.exr");
    std::vector<std::pair<std::string, std::string>> damaged = {{"not a file", "hello"}, {"empty", ""}};
    // The loop stops short of the full size, so the undamaged file never enters the list; length 0
    // is the empty file once more.
    for (std::size_t length = 0; length < whole.size(); length += 7)
        damaged.emplace_back("cut to " + std::to_string(length), whole.substr(0, length));
    // The data window (a box of four 32-bit integers) claiming 2^31 columns, one pixel too
    // many for the codecs, or far more lines than the file holds.
    const std::size_t window = whole.find("dataWindow");
    ASSERT_NE(window, std::string::npos);
    // An attribute is stored as its name, a zero, its type name, a zero, a four-byte size and then
    // the value. The box therefore starts 10 + 1 + 5 + 1 + 4 = 21 bytes after the start of the
    // name.
    const std::size_t box = window + std::strlen("dataWindow") + 1 + std::strlen("box2i") + 1 + 4;
    for (const auto& [name, xMax, yMax] : {std::tuple{"2^31 columns", INT32_MAX, 15}, std::tuple{"too many pixels", 65535, 4096},
                                              std::tuple{"a window larger than its lines", 7999, 6999}}) {
        std::string big = whole;
        const std::int32_t corner[2] = {xMax, yMax};
        // The box holds the minimum corner first, so the maximum corner starts at byte 8. Maxima
        // are inclusive: 65535 and 4096 claim 65536 x 4097 pixels, and 7999 and 6999 claim 8000 x
        // 7000. Copying the integers as they lie in memory matches the file on a little-endian
        // machine.
        std::memcpy(big.data() + box + 8, corner, sizeof(corner));
        damaged.emplace_back(name, big);
    }
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        WriteBytes(folder / "d.exr", bytes);
        const Kernel::AllocationCap::CScope cap(std::uint64_t(64) << 20);
        Planes read;
        // Starting from true makes the check below fail too if an exception skips the assignment.
        bool result = true;
        EXPECT_NO_THROW(result = ReadExr(folder / "d.exr", read));
        EXPECT_FALSE(result);
        // One float plane of 8000 x 7000 pixels would take 224 million bytes, so a claimed size
        // has to be refused before planes are made for it.
        EXPECT_LT(Kernel::AllocationCap::LargestRequest(), std::uint64_t(2) << 20);
    }
    Planes none;
    EXPECT_FALSE(ReadExr(folder / "missing.exr", none));
}

TEST(OpenExr, AFailedWriteAnswersFalseAndLeavesTheEarlierFile)
{
    ScratchFolder folder;
    const Planes small = MakePlanes(2, 2, [](int, int) { return Rgb{1, 1, 1}; });
    ASSERT_TRUE(WriteOpenExr(*small.red, *small.green, *small.blue, folder / "out.exr"));
    const std::string earlier = ReadBytes(folder / "out.exr");
    // Four half channels of 64 x 64 pixels are 32768 bytes before compression. The values vary
    // across the picture, so the file does not shrink below the 1000 bytes allowed, which would
    // let the write succeed.
    const Planes large =
        MakePlanes(64, 64, [](int x, int y) { return Rgb{float(x * 64 + y), float(x + 1), float(y + 1) * 0.37f}; });
    bool written = true;
    WithFileSizeLimit(1000, [&] { written = WriteOpenExr(*large.red, *large.green, *large.blue, folder / "out.exr"); });
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(folder / "out.exr"), earlier);
    // A single entry in the folder means that the failed write left no temporary file beside
    // out.exr.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

namespace {

// The bytes of an OpenEXR attribute: name, type, the byte count declared, then the value.
std::string ExrAttribute(const std::string& name, const std::string& type, std::uint32_t declared, const std::string& value)
{
    // The zeros are appended as characters, since a string literal holding just a zero would
    // append nothing.
    std::string bytes = name + '\0' + type + '\0';
    // The count goes out low byte first, so 0x6A000000 becomes 00 00 00 6A. It is not compared
    // with the value's length, which lets a caller make the two disagree.
    for (int i = 0; i < 4; ++i) bytes += char(declared >> (8 * i));
    return bytes + value;
}

// An attribute of unknown type declaring 1.7 GB that the file does not hold.
std::string ExrHugeAttribute()
{
    // The count is 1,778,384,896, below 2^31, so it stays positive when taken as a signed 32-bit
    // size and cannot be refused merely for being negative.
    return ExrAttribute("x", "y", 0x6A000000u, "");
}

} // namespace

TEST(OpenExr, AttributesAreTakenAsTheLibraryReadsThemSoNoneHidesAnAllocationBeyondTheFile)
{
    // A value whose declared count covers more than the library reads: the library reads the
    // hidden 1.7 GB attribute that a walk by declared counts skips, right before the header ends.
    const std::string channel = std::string("R\0", 2) + std::string("\1\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0", 16);
    const std::string hidden = ExrHugeAttribute();
    struct Case {
        const char* name;
        std::string attribute;
    };
    // The hidden attribute is 8 bytes long: two one-letter strings with their zeros, and the size.
    // The channel list needs 18 bytes for its channel and one zero to end it, 19 in all, but
    // declares 27; the integer needs 4 and declares 12.
    const Case cases[] = {
        {"a channel list declaring more than it holds",
         ExrAttribute("channels", "chlist", std::uint32_t(channel.size() + 1 + hidden.size()), channel + '\0' + hidden)},
        {"an integer declaring more than four bytes", ExrAttribute("i", "int", std::uint32_t(4 + hidden.size()), "abcd" + hidden)},
    };
    ScratchFolder folder;
    // The child's exit code tells the outcomes apart: 0 when the file is refused, 1 when it is
    // read, 3 when an allocation fails. Only 0 passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length of 8 is passed because the literal contains zeros that would otherwise end it
        // early. The single zero after the attribute stands where the next name would begin, and
        // an empty name ends the header.
        WriteBytes(folder / "hidden.exr", std::string("\x76\x2f\x31\x01\x02\0\0\0", 8) + c.attribute + '\0' + std::string(64, '\0'));
        // Read in a child that may take 512 MB beyond what it holds: an allocation failing
        // there ends it with 3 (sanitizer builds leave the address space unlimited).
        EXPECT_EXIT(
            {
                OCLimitThisProcess({OCAddressSpaceInUse() + (std::uint64_t(512) << 20), 0});
                std::set_new_handler([] { std::_Exit(3); });
                Planes read;
                std::_Exit(ReadExr(folder / "hidden.exr", read) ? 1 : 0);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST(OpenExr, FilesWithAttributesOfEveryKindTheLibraryWritesAreRead)
{
    ScratchFolder folder;
    // With inclusive corners, (0, 0) to (3, 2) is 4 x 3 pixels, the 12 written below.
    Imf::Header header(Imath::Box2i({0, 0}, {3, 2}), Imath::Box2i({0, 0}, {3, 2}));
    header.insert("text", Imf::StringAttribute("words"));
    // The empty string in the middle is an element of length 0, so a walk through the list has to
    // go on past it.
    header.insert("texts", Imf::StringVectorAttribute({"a", "", "bcd"}));
    header.insert("floats", Imf::FloatVectorAttribute({1.0f, 2.0f, 3.0f}));
    header.insert("number", Imf::IntAttribute(7));
    header.insert("real", Imf::DoubleAttribute(0.5));
    header.insert("ratio", Imf::RationalAttribute(Imf::Rational(1, 3)));
    header.insert("box", Imf::Box2fAttribute(Imath::Box2f({0, 0}, {1, 1})));
    header.insert("v2i", Imf::V2iAttribute({1, 2}));
    header.insert("v2d", Imf::V2dAttribute({1, 2}));
    header.insert("v3i", Imf::V3iAttribute({1, 2, 3}));
    header.insert("v3f", Imf::V3fAttribute({1, 2, 3}));
    header.insert("v3d", Imf::V3dAttribute({1, 2, 3}));
    header.insert("m33f", Imf::M33fAttribute(Imath::M33f()));
    header.insert("m33d", Imf::M33dAttribute(Imath::M33d()));
    header.insert("m44f", Imf::M44fAttribute(Imath::M44f()));
    header.insert("m44d", Imf::M44dAttribute(Imath::M44d()));
    // The name is "tile", not the library's own "tiles", so the file remains a scan-line file.
    header.insert("tile", Imf::TileDescriptionAttribute(Imf::TileDescription(16, 16)));
    Imf::addChromaticities(header, Imf::Chromaticities());
    Imf::addEnvmap(header, Imf::ENVMAP_LATLONG);
    Imf::addKeyCode(header, Imf::KeyCode());
    Imf::addTimeCode(header, Imf::TimeCode());
    Imf::addDeepImageState(header, Imf::DIS_TIDY);
    header.setPreviewImage(Imf::PreviewImage(3, 2));
    {
        // The file is complete only once this object is destroyed, when the library fills in the
        // table of line offsets, so the block has to end before the file is read.
        Imf::RgbaOutputFile file((folder / "every.exr").c_str(), header, Imf::WRITE_RGB);
        std::vector<Imf::Rgba> pixels(12, Imf::Rgba(0.25f, 0.5f, 2.0f, 1.0f));
        file.setFrameBuffer(pixels.data(), 1, 4);
        file.writePixels(3);
    }
    Planes read;
    ASSERT_TRUE(ReadExr(folder / "every.exr", read));
    EXPECT_EQ(read.Width(), 4);
    EXPECT_EQ(read.At(3, 2).b, 2.0f);
}

// Every kind of channel list reads as the library's RGBA reader reads it: half R, G and B in
// chunks of many lines, the last chunk short; a channel missing (0); float samples (rounded to
// half); luminance alone (grey); a tiled file.
TEST(OpenExr, ChannelsOfEveryKindReadAsTheRgbaReaderGivesThem)
{
    struct Case {
        const char* name;
        std::vector<const char*> channels;
        Imf::PixelType type;
        Imf::Compression compression;
    };
    // PIZ packs 32 lines into a chunk and ZIP 16, so with 45 lines the last chunk holds 13 in
    // either case; without compression each line is its own chunk.
    const int width = 7, height = 45;
    ScratchFolder folder;
    for (const Case& c : {Case{"half RGB, PIZ", {"R", "G", "B"}, Imf::HALF, Imf::PIZ_COMPRESSION},
                          Case{"half RGBA, ZIP", {"R", "G", "B", "A"}, Imf::HALF, Imf::ZIP_COMPRESSION},
                          Case{"half RGB, none", {"R", "G", "B"}, Imf::HALF, Imf::NO_COMPRESSION},
                          Case{"half R and B", {"R", "B"}, Imf::HALF, Imf::PIZ_COMPRESSION},
                          Case{"float RGB", {"R", "G", "B"}, Imf::FLOAT, Imf::ZIP_COMPRESSION},
                          Case{"luminance", {"Y"}, Imf::HALF, Imf::PIZ_COMPRESSION}}) {
        SCOPED_TRACE(c.name);
        WriteChannels(folder / "c.exr", c.channels, c.type, c.compression, width, height);
        // The expected values come from the library and not from the formula in WriteChannels, so
        // rounding and the filling of absent channels are compared with what it really does.
        const std::vector<Imf::Rgba> expected = ReadWithLibrary(folder / "c.exr", width, height);
        Planes read;
        ASSERT_TRUE(ReadExr(folder / "c.exr", read));
        ASSERT_EQ(read.Width(), width);
        ASSERT_EQ(read.Height(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Imf::Rgba& pixel = expected[std::size_t(y) * width + x];
                ASSERT_EQ(read.At(x, y).r, float(pixel.r)) << x << ", " << y;
                ASSERT_EQ(read.At(x, y).g, float(pixel.g)) << x << ", " << y;
                ASSERT_EQ(read.At(x, y).b, float(pixel.b)) << x << ", " << y;
            }
    }
    {
        // Tiles of 4 x 4 over 7 x 45 pixels make 2 columns and 12 rows, the last column 3 pixels
        // wide and the last row 1 high.
        Imf::TiledRgbaOutputFile file((folder / "tiled.exr").c_str(), width, height, 4, 4, Imf::ONE_LEVEL);
        const std::vector<Imf::Rgba> pixels(std::size_t(width) * height, Imf::Rgba(0.25f, 0.5f, 2.0f, 1.0f));
        file.setFrameBuffer(pixels.data(), 1, std::size_t(width));
        // Tile ranges include both ends, hence the counts less one.
        file.writeTiles(0, file.numXTiles() - 1, 0, file.numYTiles() - 1);
    }
    Planes tiled;
    ASSERT_TRUE(ReadExr(folder / "tiled.exr", tiled));
    // The last pixel lies in the corner tile, which is cut short in both directions.
    EXPECT_EQ(tiled.At(width - 1, height - 1).g, 0.5f);
}
