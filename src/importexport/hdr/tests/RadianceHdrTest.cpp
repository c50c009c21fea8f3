/*
 * Holds the Radiance reader and writer to exact bytes and exact floats. Input is either written by
 * WriteRadianceHdr and read back, or put together by hand from a header, a resolution line and
 * pixel data, which also reaches forms the writer does not produce. Coding a pixel loses
 * precision, so expected values are given as literals, taken from RoundTripped, or computed from a
 * known mantissa with Mantissa. Tests work in a ScratchFolder of their own and look at pixels only
 * after a read that succeeded, because a refused file leaves nothing in Planes to look at.
 */
#include "HdrFileTestPlanes.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/testing/ScratchFolder.h"
#include "src/importexport/hdr/RadianceHdr.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace HdrFileTests;

namespace {

// The writer must produce this text byte for byte. Its empty line ends the header, so the tests
// append the resolution line directly.
const std::string kHeader = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n";

// Gives the value that survives one trip through the four-byte pixel. The three components share
// one exponent, so a small component beside a large one loses most of its digits and the original
// value cannot be the expectation.
Rgb RoundTripped(Rgb v)
{
    std::uint8_t bytes[4];
    Radiance::EncodePixel(v.r, v.g, v.b, bytes);
    Rgb out{};
    Radiance::DecodePixel(bytes, out.r, out.g, out.b);
    return out;
}

bool ReadHdr(const std::filesystem::path& path, Planes& planes, int largestWidth = -1)
{
    return ReadRadianceHdr(path, planes.red, planes.green, planes.blue, largestWidth);
}

// Flat pixels: red mantissa x, green mantissa y, blue 7, exponent 128.
std::string FlatScanlines(int length, int count)
{
    std::string bytes;
    // Red is 0 at the start of a row, so no row begins with the 2, 2 marker of run-length coding,
    // and blue 7 keeps a pixel from looking like a 1, 1, 1 repeat. Length and count must stay
    // within 256, or the byte casts wrap and positions are no longer distinct.
    for (int y = 0; y < count; ++y)
        for (int x = 0; x < length; ++x) bytes += {char(x), char(y), char(7), char(128)};
    return bytes;
}

// The value read for mantissa m at exponent 128, where one step is 1/256 and the reader adds half
// a step: 127 gives 127.5 / 256 = 0.498046875.
float Mantissa(int m) { return (m + 0.5f) / 256.0f; }

} // namespace

TEST(RadianceHdr, PixelsAreWrittenAsTheirFourBytesAndReadBackAsHalfAStepAbove)
{
    struct Case {
        Rgb value;
        std::array<std::uint8_t, 4> bytes;
        Rgb read;
    };
    // 1.0 is stored as 127 with exponent 129 and read as 127.5 / 128 = 0.99609375. A pixel whose
    // largest component is only 5e-33 becomes four zero bytes, which read back as exactly 0,
    // without the half step. A negative component is stored as mantissa 0 and returns as 0.5 /
    // 256, while its neighbours keep their values.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, {127, 127, 127, 129}, {0.99609375f, 0.99609375f, 0.99609375f}},
        {{0.5f, 0.25f, 0.0f}, {127, 63, 0, 128}, {0.498046875f, 0.248046875f, 0.001953125f}},
        {{1e-33f, 0.0f, 5e-33f}, {0, 0, 0, 0}, {0, 0, 0}},
        {{0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}, {0, 0, 0}},
        {{-1.0f, 0.5f, 0.5f}, {0, 127, 127, 128}, {0.001953125f, 0.498046875f, 0.498046875f}},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.r << ", " << c.value.g << ", " << c.value.b);
        const Planes one = MakePlanes(1, 1, [&](int, int) { return c.value; });
        ASSERT_TRUE(WriteRadianceHdr(*one.red, *one.green, *one.blue, folder / "one.hdr"));
        const std::string file = ReadBytes(folder / "one.hdr");
        EXPECT_EQ(file, kHeader + "-Y 1 +X 1\n" + std::string(c.bytes.begin(), c.bytes.end()));
        Planes read;
        ASSERT_TRUE(ReadHdr(folder / "one.hdr", read));
        EXPECT_EQ(read.At(0, 0).r, c.read.r);
        EXPECT_EQ(read.At(0, 0).g, c.read.g);
        EXPECT_EQ(read.At(0, 0).b, c.read.b);
    }
}

TEST(RadianceHdr, NarrowRowsAreWrittenFlatOthersRunLengthCodedAndAllReadBack)
{
    // Long runs, runs of two and three before a run, and changing values.
    const auto value = [](int x, int y) {
        // Red holds for 140 columns, more than the 127 one run can carry, then for two, three and
        // five columns, and changes at each column from 150 on. Blue starts to cycle through 0,
        // 100 and 200 at column 200, which moves the shared exponent as well.
        const int band = x < 140 ? 0 : x < 142 ? 1 : x < 145 ? 2 : x < 150 ? 3 : x;
        return Rgb{0.01f * float(band + y), 0.5f, x < 200 ? 1.0f : float(x % 3) * 100.0f};
    };
    ScratchFolder folder;
    // 7 is the last width written flat and 8 the first that is coded. 300 does not fit in one
    // byte, so both width bytes of the scanline marker count: 2, 2, 1, 44.
    for (const int width : {7, 8, 300}) {
        SCOPED_TRACE(width);
        const Planes planes = MakePlanes(width, 3, value);
        ASSERT_TRUE(WriteRadianceHdr(*planes.red, *planes.green, *planes.blue, folder / "p.hdr"));
        const std::string resolution = "-Y 3 +X " + std::to_string(width) + "\n";
        const std::string file = ReadBytes(folder / "p.hdr");
        ASSERT_EQ(file.compare(0, kHeader.size() + resolution.size(), kHeader + resolution), 0);
        const std::string data = file.substr(kHeader.size() + resolution.size());
        if (width < 8) {
            EXPECT_EQ(data.size(), std::size_t(width) * 4 * 3);
        } else {
            EXPECT_EQ(data.substr(0, 4), std::string({2, 2, char(width >> 8), char(width & 255)}));
            // Flat data would take 300 * 4 * 3 = 3600 bytes; the long runs must bring it below
            // 1800.
            if (width == 300) EXPECT_LT(data.size(), std::size_t(width) * 4 * 3 / 2);
        }
        Planes read;
        ASSERT_TRUE(ReadHdr(folder / "p.hdr", read));
        ASSERT_EQ(read.Width(), width);
        ASSERT_EQ(read.Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                // Only the pixel format may lose precision. Comparing with RoundTripped shows that
                // run-length coding adds no loss of its own.
                const Rgb expected = RoundTripped(value(x, y)), got = read.At(x, y);
                ASSERT_EQ(got.r, expected.r) << x << "," << y;
                ASSERT_EQ(got.g, expected.g) << x << "," << y;
                ASSERT_EQ(got.b, expected.b) << x << "," << y;
            }
    }
}

TEST(RadianceHdr, ScanlinesGoTopDownLeftToRightWhicheverAxisComesFirstAndWhateverItsSign)
{
    struct Case {
        std::string resolution;
        int length, count;
    };
    // The first number counts scanlines and the second is their length, whichever axis each names.
    // "-X 20 +Y 10" is therefore read as 10 wide and 20 high, without being turned.
    const Case cases[] = {{"+Y 10 +X 20\n", 20, 10}, {"-Y 10 -X 20\n", 20, 10}, {"-X 20 +Y 10\n", 10, 20}};
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        WriteBytes(folder / "axes.hdr", kHeader + c.resolution + FlatScanlines(c.length, c.count));
        Planes read;
        ASSERT_TRUE(ReadHdr(folder / "axes.hdr", read));
        ASSERT_EQ(read.Width(), c.length);
        ASSERT_EQ(read.Height(), c.count);
        // The two ends of the first scanline and a pixel of the last one tell a mirrored or
        // flipped picture apart: mirrored, column 0 of a 20 wide row would hold mantissa 19.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{c.length - 1, 0}, std::pair{3, c.count - 1}}) {
            EXPECT_EQ(read.At(x, y).r, Mantissa(x));
            EXPECT_EQ(read.At(x, y).g, Mantissa(y));
        }
    }
}

TEST(RadianceHdr, HeadersOfTheRgbeFormatOrOfNoneAreTakenAndOthersRefused)
{
    struct Case {
        std::string header;
        bool taken;
    };
    // A missing FORMAT line is accepted, as are a first line other than "#?RADIANCE" and spaces
    // around the format's name. The name must match as a whole, so a longer one is refused, and so
    // is a header that runs into the resolution line without an empty line between.
    const Case cases[] = {
        {"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n", true},
        {"#?RADIANCE\nEXPOSURE=4.0\n\n", true},
        {"just a note\nFORMAT=  32-bit_rle_rgbe  \n\n", true},
        {"#?RADIANCE\nFORMAT=32-bit_rle_xyze\n\n", false},
        {"#?RADIANCE\nFORMAT=32-bit_rle_rgbe_extra\n\n", false},
        {"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n", false},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        WriteBytes(folder / "h.hdr", c.header + "-Y 2 +X 3\n" + FlatScanlines(3, 2));
        Planes read;
        EXPECT_EQ(ReadHdr(folder / "h.hdr", read), c.taken);
        // An exposure line leaves the values as they are.
        if (c.taken) EXPECT_EQ(read.At(2, 1).r, Mantissa(2));
    }
}

TEST(RadianceHdr, EveryCutOfAValidFileFailsBeforeAnyPlaneIsMade)
{
    ScratchFolder folder;
    // Below 8 the rows are flat and from 8 on they are coded, so 5 and 12 put the cuts through
    // both layouts.
    for (const int width : {5, 12}) {
        const Planes planes = MakePlanes(width, 4, [](int x, int y) { return Rgb{float(x), float(y), 0.25f}; });
        ASSERT_TRUE(WriteRadianceHdr(*planes.red, *planes.green, *planes.blue, folder / "whole.hdr"));
        const std::string whole = ReadBytes(folder / "whole.hdr");
        // Starts with an empty file and stops one byte short of the whole, so cuts fall inside the
        // header, the resolution line and the pixel data.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            WriteBytes(folder / "cut.hdr", whole.substr(0, length));
            Planes read;
            // The scope opens after the cut file is written and read is declared, so that a
            // largest request of 0 speaks for ReadHdr alone: it refused the data before asking for
            // a plane.
            const Kernel::AllocationCap::CScope cap(Kernel::AllocationCap::kDefaultLimit);
            EXPECT_FALSE(ReadHdr(folder / "cut.hdr", read)) << width << " wide, cut to " << length;
            EXPECT_EQ(Kernel::AllocationCap::LargestRequest(), 0u) << width << " wide, cut to " << length;
        }
    }
    // A few bytes claiming a large picture: one run-length coded scanline of a 16384 x 16384.
    std::string scanline = {2, 2, char(16384 >> 8), char(16384 & 255)};
    // Each component gets one run of 127 equal values, the longest possible, out of 16384 columns.
    // Twelve bytes of data thus stand behind a claim of 16384 x 16384 pixels.
    for (int component = 0; component < 4; ++component) scanline += std::string{char(128 + 127), 1};
    WriteBytes(folder / "claim.hdr", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 16384 +X 16384\n" + scanline);
    Planes read;
    const Kernel::AllocationCap::CScope cap(Kernel::AllocationCap::kDefaultLimit);
    EXPECT_FALSE(ReadHdr(folder / "claim.hdr", read));
    EXPECT_EQ(Kernel::AllocationCap::LargestRequest(), 0u);
}

TEST(RadianceHdr, DamagedScanlinesFailWithoutReachingOutsideTheRow)
{
    const std::string pixel = {char(10), char(20), char(30), char(128)};
    // The older coding marks a repeat of the previous pixel with 1, 1, 1 in place of the
    // mantissas; the fourth byte, added by the cases, is the count.
    const std::string repeat = {1, 1, 1};
    struct Case {
        std::string name, resolution, data;
        bool taken;
    };
    // A repeat directly after another has its count shifted by eight bits: one pixel, 3 repeats
    // and 1 << 8 = 256 more fill 260 columns, whereas a count of 2 would add 512 and overrun. In
    // the newer coding a byte above 128 starts a run of that byte less 128, so 128 + 9 overruns a
    // row of 8, as does a literal of 9.
    const Case cases[] = {
        {"older repeats", "-Y 1 +X 5\n", pixel + repeat + char(4), true},
        {"older repeat at the start", "-Y 1 +X 5\n", repeat + char(1) + pixel + pixel + pixel + pixel, false},
        {"older repeat past the row", "-Y 1 +X 5\n", pixel + repeat + char(5), false},
        {"consecutive repeats shift", "-Y 1 +X 260\n", pixel + repeat + char(3) + repeat + char(1), true},
        {"shifted repeat past the row", "-Y 1 +X 260\n", pixel + repeat + char(3) + repeat + char(2), false},
        {"run past the row", "-Y 1 +X 8\n", std::string{2, 2, 0, 8} + char(128 + 9) + char(1), false},
        {"literal past the row", "-Y 1 +X 8\n", std::string{2, 2, 0, 8} + char(9) + std::string(9, 'a'), false},
        {"header of another width", "-Y 1 +X 8\n", std::string{2, 2, 0, 9} + std::string(64, char(4)), false},
        {"zero size", "-Y 0 +X 8\n", "", false},
        {"no X", "-Y 1 +Z 8\n", FlatScanlines(8, 1), false},
        {"no number", "-Y 1 +X\n", FlatScanlines(8, 1), false},
        {"beyond the codecs' limit", "-Y 1 +X 2000000000\n", pixel, false},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder / "d.hdr", kHeader + c.resolution + c.data);
        Planes read;
        ASSERT_EQ(ReadHdr(folder / "d.hdr", read), c.taken);
        if (c.taken)
            for (int x = 0; x < read.Width(); ++x) EXPECT_EQ(read.At(x, 0).r, Mantissa(10)) << x;
    }
}

TEST(RadianceHdr, ASubsampledReadTakesEveryStepthPixelAndAtLeastOneColumn)
{
    struct Case {
        int width, height, largestWidth, readWidth, readHeight, step;
    };
    // A 4 x 100 picture asked for one column: the target width rounds to 0 and counts as 1.
    const Case cases[] = {{4, 100, 1, 1, 25, 4}, {12, 6, 3, 3, 1, 4}, {12, 6, -1, 12, 6, 1}};
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.largestWidth);
        const Planes planes = MakePlanes(c.width, c.height, [](int x, int y) { return Rgb{float(x), float(y), 1.0f}; });
        ASSERT_TRUE(WriteRadianceHdr(*planes.red, *planes.green, *planes.blue, folder / "s.hdr"));
        Planes read;
        ASSERT_TRUE(ReadHdr(folder / "s.hdr", read, c.largestWidth));
        ASSERT_EQ(read.Width(), c.readWidth);
        ASSERT_EQ(read.Height(), c.readHeight);
        const int x = c.readWidth - 1, y = c.readHeight - 1;
        // The last pixel shows a wrong step most clearly: in the 4 x 100 case, row 24 must hold
        // source row 96, taken as it is and not averaged with its neighbours.
        EXPECT_EQ(read.At(x, y).r, RoundTripped({float(x * c.step), float(y * c.step), 1.0f}).r);
        EXPECT_EQ(read.At(x, y).g, RoundTripped({float(x * c.step), float(y * c.step), 1.0f}).g);
    }
}

TEST(RadianceHdr, AWriteThatFailsPartWayAnswersFalseAndLeavesTheEarlierFile)
{
    ScratchFolder folder;
    const Planes small = MakePlanes(2, 2, [](int, int) { return Rgb{1, 1, 1}; });
    ASSERT_TRUE(WriteRadianceHdr(*small.red, *small.green, *small.blue, folder / "out.hdr"));
    const std::string earlier = ReadBytes(folder / "out.hdr");
    // Values that do not repeat, so the file is far longer than the limit.
    const Planes large =
        MakePlanes(64, 64, [](int x, int y) { return Rgb{float(x * 64 + y), float(x + 1), float(y + 1) * 0.37f}; });
    // Starts as true so that the check below also fails if the callback is never run.
    bool written = true;
    WithFileSizeLimit(1000, [&] { written = WriteRadianceHdr(*large.red, *large.green, *large.blue, folder / "out.hdr"); });
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(folder / "out.hdr"), earlier);
    // One entry in the folder means that the failed write left no partial or temporary file beside
    // "out.hdr".
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}
