// The PNG decoders give the same picture for every kind of PNG they serve and all refuse damage.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PngCodec.h"
#include "platform/gdi/PngDecoding.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/kernel/ColourOrder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace OndixGDI::Png;

namespace {

// The values are PNG's own colour types, since MakePng writes them into the header as they are.
enum ColourType { kGrey = 0, kColour = 2, kPalette = 3, kGreyAlpha = 4, kColourAlpha = 6 };

// Describes one test file for MakePng. The transparency chunk means alphas for a palette and a
// single key colour for the other types; dataChunks is the number of pieces the compressed data is
// split into.
struct PngKind {
    const char* name;
    int colourType;
    int depth;
    bool interlaced = false;
    bool transparencyChunk = false;
    int dataChunks = 1;
};

// Samples stored for each pixel; a palette picture stores one, the index of its entry, however
// many colours the entry holds.
int Channels(int colourType)
{
    switch (colourType) {
    case kColour: return 3;
    case kGreyAlpha: return 2;
    case kColourAlpha: return 4;
    default: return 1;
    }
}

// A sample that varies with position and channel, within the depth (or the palette).
unsigned Sample(int x, int y, int c, int maxValue) { return unsigned(x * 37 + y * 101 + c * 59 + x * y) % (maxValue + 1); }

// Appends the lowest bytes of the value, most significant first: 37 in 4 bytes becomes 0, 0, 0,
// 37.
void PutBE(std::vector<BYTE>& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out.push_back(BYTE(value >> (8 * i)));
}

// Appends length, type, body and checksum. The length counts the body alone, while the checksum
// covers type and body but not the length.
void AppendChunk(std::vector<BYTE>& file, const char* type, const std::vector<BYTE>& body)
{
    PutBE(file, std::uint32_t(body.size()), 4);
    // An offset is kept and not a pointer, as the inserts below may move the vector's memory.
    const size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), body.begin(), body.end());
    PutBE(file, std::uint32_t(crc32(0, &file[typeAt], uInt(file.size() - typeAt))), 4);
}

// Picks the neighbour nearest to a + b - c. Ties go to a, then b, and a decoder undoing the filter
// depends on that same order. For a = 10, b = 20, c = 15 the estimate is 15, the distances are 5,
// 5 and 0, and c is chosen.
int PaethPredictor(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Appends a scanline under a filter (0 to 4), as PNG defines them.
void AppendFiltered(std::vector<BYTE>& raw, int filter, const std::vector<BYTE>& line, const std::vector<BYTE>& above,
                    size_t pixelBytes)
{
    raw.push_back(BYTE(filter));
    for (size_t i = 0; i < line.size(); ++i) {
        // a is the same byte of the pixel to the left, b the byte above and c the byte above to
        // the left, with 0 left of the first pixel. They come from the unfiltered lines, which is
        // what a decoder has rebuilt by then.
        const int a = i >= pixelBytes ? line[i - pixelBytes] : 0, b = above[i];
        const int c = i >= pixelBytes ? above[i - pixelBytes] : 0;
        static constexpr int kNone = 0, kSub = 1, kUp = 2, kAverage = 3;
        const int predicted = filter == kNone ? 0 : filter == kSub ? a : filter == kUp ? b : filter == kAverage ? (a + b) / 2
                                                                                                               : PaethPredictor(a, b, c);
        // The difference wraps at 256, so a byte of 5 predicted as 10 is stored as 251; adding the
        // prediction modulo 256 restores it.
        raw.push_back(BYTE(line[i] - predicted));
    }
}

// The scanlines of one pass of the picture: every dx-th pixel from x0 of every dy-th row from
// y0, the rows under each of the five filters in turn.
void AppendPass(std::vector<BYTE>& raw, const PngKind& kind, int width, int height, int x0, int y0, int dx, int dy)
{
    const int channels = Channels(kind.colourType);
    const int maxValue = (1 << kind.depth) - 1;
    // Filters work on whole bytes, so the distance to the left pixel is at least 1 even where
    // several pixels share a byte: grey of 1 bit gives 0 and is raised to 1, colour of 16 bits
    // gives 6.
    const size_t pixelBytes = std::max(1, channels * kind.depth / 8);
    std::vector<BYTE> above;
    for (int y = y0, filter = 0; y < height; y += dy, filter = (filter + 1) % 5) {
        // A pass that starts right of the picture holds no pixels and has no scanlines at all, so
        // not even a filter byte may be written.
        if (x0 >= width) return;
        std::vector<BYTE> line;
        int bits = 0;
        unsigned pending = 0;
        for (int x = x0; x < width; x += dx)
            for (int c = 0; c < channels; ++c) {
                const unsigned value = Sample(x, y, c, maxValue);
                if (kind.depth == 16) PutBE(line, value, 2);
                else if (kind.depth == 8) line.push_back(BYTE(value));
                else {
                    // Samples below 8 bits are packed from the high bits down: the 2-bit samples
                    // 1, 2, 3, 0 become 01101100, or 0x6C. Depths of 1, 2 and 4 divide 8, so a
                    // byte fills up exactly.
                    pending = (pending << kind.depth) | value;
                    if ((bits += kind.depth) == 8) line.push_back(BYTE(pending)), bits = 0, pending = 0;
                }
            }
        // The last byte of a row may be part full and its samples belong at the high end: 37
        // pixels of 1 bit leave 5 bits, shifted up by 3. Each row starts on a new byte.
        if (bits) line.push_back(BYTE(pending << (8 - bits)));
        // Before the first row of a pass this makes a line of zeros, which PNG prescribes as the
        // row above. Later it changes nothing, as rows within a pass are equally long.
        above.resize(line.size(), 0);
        AppendFiltered(raw, filter, line, above, pixelBytes);
        // The unfiltered line is kept for the next row's prediction; the filtered one is already
        // in raw.
        above = std::move(line);
    }
}

// Builds a whole PNG file in memory, byte by byte and without a PNG library, so that the decoders
// are not tested against an encoder sharing their code. The chunks go in the order PNG requires:
// header, palette, transparency, image data, end.
std::vector<BYTE> MakePng(const PngKind& kind, int width, int height)
{
    std::vector<BYTE> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> header;
    PutBE(header, std::uint32_t(width), 4);
    PutBE(header, std::uint32_t(height), 4);
    // After the depth and colour type come the compression and filter methods, for which PNG
    // defines just 0, and then the interlace flag.
    header.insert(header.end(), {BYTE(kind.depth), BYTE(kind.colourType), 0, 0, BYTE(kind.interlaced)});
    AppendChunk(file, "IHDR", header);
    if (kind.colourType == kPalette) {
        std::vector<BYTE> palette;
        // The products wrap in the cast, so entry 100 is 188, 155, 44. The green value falls
        // steadily, which keeps the entries distinct.
        for (int i = 0; i < (1 << kind.depth); ++i) palette.insert(palette.end(), {BYTE(i * 7), BYTE(255 - i), BYTE(i * 3)});
        AppendChunk(file, "PLTE", palette);
    }
    if (kind.transparencyChunk) {
        std::vector<BYTE> transparency;
        if (kind.colourType == kPalette) {
            // Fewer alphas than entries: the rest are opaque.
            for (int i = 0; i < (1 << kind.depth) / 2; ++i) transparency.push_back(BYTE(i * 50));
        } else {
            // The key colour is the first pixel's, so that some pixels become transparent.
            const int maxValue = (1 << kind.depth) - 1;
            // PNG stores the key in two bytes a channel whatever the depth. For 8-bit colour the
            // first pixel's samples, and so the key, are 0, 59 and 118.
            for (int c = 0; c < Channels(kind.colourType); ++c) PutBE(transparency, Sample(0, 0, c, maxValue), 2);
        }
        AppendChunk(file, "tRNS", transparency);
    }
    std::vector<BYTE> raw;
    if (kind.interlaced) {
        // The seven interlace passes as first column, first row, column step and row step. Each
        // pass is filtered like a small picture of its own, and all of them follow one another in
        // a single compressed stream.
        static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : kPasses) AppendPass(raw, kind, width, height, p[0], p[1], p[2], p[3]);
    } else {
        AppendPass(raw, kind, width, height, 0, 0, 1, 1);
    }
    // compressBound gives room for the worst case; compress2 then replaces packedSize with the
    // length used, to which the buffer is cut.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<BYTE> packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6), Z_OK);
    packed.resize(packedSize);
    // Rounded up, so that no remainder needs an extra chunk: 100 bytes in 3 chunks make pieces of
    // 34, 34 and 32. The split takes no notice of scanlines, so a decoder has to join the pieces.
    const size_t piece = (packed.size() + size_t(kind.dataChunks) - 1) / size_t(kind.dataChunks);
    for (size_t at = 0; at < packed.size(); at += piece)
        AppendChunk(file, "IDAT", std::vector<BYTE>(packed.begin() + std::ptrdiff_t(at),
                                                    packed.begin() + std::ptrdiff_t(std::min(packed.size(), at + piece))));
    AppendChunk(file, "IEND", {});
    return file;
}

// Rows of the picture without their padding.
std::vector<BYTE> Pixels(const DecodedPicture& picture)
{
    const Kernel::CPixelBlock& block = picture.block;
    const size_t rowBytes = size_t(block.Width()) * size_t(block.BitsPerPixel() / 8);
    std::vector<BYTE> pixels;
    for (int y = 0; y < block.Height(); ++y) {
        // A row's stride is its pixel bytes plus the padding, so blocks padded differently can
        // still be compared.
        const BYTE* row = block.Data() + (rowBytes + size_t(block.Padding())) * size_t(y);
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    return pixels;
}

} // namespace

TEST(PngDecoders, EveryKindOfPngDecodesTheSameThroughEachDecoderThatServesIt)
{
    const PngKind kinds[] = {
        {"colour 8", kColour, 8},
        {"colour 16", kColour, 16},
        {"colour with alpha 8", kColourAlpha, 8},
        {"colour with alpha 16", kColourAlpha, 16},
        {"colour with alpha 8 in three data chunks", kColourAlpha, 8, false, false, 3},
        {"grey 16 in two data chunks", kGrey, 16, false, false, 2},
        {"colour with a key colour 8", kColour, 8, false, true},
        {"colour with a key colour 16", kColour, 16, false, true},
        {"grey 1", kGrey, 1},
        {"grey 2", kGrey, 2},
        {"grey 4", kGrey, 4},
        {"grey 8", kGrey, 8},
        {"grey 16", kGrey, 16},
        {"grey with a key 4", kGrey, 4, false, true},
        {"grey with a key 8", kGrey, 8, false, true},
        {"grey with a key 16", kGrey, 16, false, true},
        {"grey with alpha 8", kGreyAlpha, 8},
        {"grey with alpha 16", kGreyAlpha, 16},
        {"palette 1", kPalette, 1},
        {"palette 4", kPalette, 4},
        {"palette 8", kPalette, 8},
        {"palette 8 with alphas", kPalette, 8, false, true},
        {"palette 2 with alphas", kPalette, 2, false, true},
        {"interlaced colour with alpha 8", kColourAlpha, 8, true},
        {"interlaced colour 16", kColour, 16, true},
        {"interlaced grey 2", kGrey, 2, true},
        {"interlaced palette 4 with alphas", kPalette, 4, true, true},
        {"interlaced grey with alpha 16", kGreyAlpha, 16, true},
    };
    for (const PngKind& kind : kinds)
        for (const int targetOrder : {Kernel::ColourOrder::BGR, Kernel::ColourOrder::RGB, Kernel::ColourOrder::Grey}) {
            SCOPED_TRACE(std::string(kind.name) + ", target order " + std::to_string(targetOrder));
            // Odd sizes: rows need padding and the interlace passes are uneven; rows wider than
            // the lead the whole-buffer decoder keeps between a row's result and its data.
            const std::vector<BYTE> file = MakePng(kind, 37, 11);
            DecodedPicture fast, reference;
            // The libpng result is the reference for the other two decoders. Its own size is not
            // tested directly, but the checks on the spng picture and the pixel comparison tie it
            // to 37 x 11.
            ASSERT_TRUE(DecodeWithLibpng(file.data(), file.size(), targetOrder, reference));
            ASSERT_TRUE(DecodeWithSpng(file.data(), file.size(), targetOrder, fast));
            EXPECT_EQ(fast.order, reference.order);
            EXPECT_EQ(fast.block.BitsPerPixel(), reference.block.BitsPerPixel());
            ASSERT_EQ(fast.block.Width(), 37);
            ASSERT_EQ(fast.block.Height(), 11);
            EXPECT_EQ(Pixels(fast), Pixels(reference));
            // The whole-buffer decoder serves the plain layouts and leaves the rest to the others.
            const bool served =
                kind.depth >= 8 && kind.colourType != kPalette && !kind.interlaced && !kind.transparencyChunk;
            DecodedPicture whole;
            // The comparison works both ways: the decoder has to succeed on the layouts it serves
            // and has to return false for the others, without decoding them some other way.
            ASSERT_EQ(DecodeWithLibdeflate(file.data(), file.size(), targetOrder, whole), served);
            if (!served) continue;
            EXPECT_EQ(whole.order, reference.order);
            EXPECT_EQ(whole.block.BitsPerPixel(), reference.block.BitsPerPixel());
            EXPECT_EQ(Pixels(whole), Pixels(reference));
        }
}

TEST(PngDecoders, DamagedDataAndPicturesAboveTheCapAreRefusedByEveryDecoder)
{
    const std::vector<BYTE> valid = MakePng({"colour with alpha 8", kColourAlpha, 8}, 64, 64);
    // The offset of the image data chunk's length field. The header chunk takes 25 bytes: 4 of
    // length, 4 of type, 13 of body and 4 of checksum.
    const size_t idat = 8 + 25; // the signature and the header chunk
    ASSERT_EQ(std::memcmp(&valid[idat + 4], "IDAT", 4), 0);
    // The two low bytes of the length are enough: 64 rows of 256 pixel bytes and a filter byte are
    // 16448 bytes before compression, far below 65536.
    const size_t idatLength = (size_t(valid[idat + 2]) << 8) | valid[idat + 3];
    // Renews the image data's checksum after a change, so that the refusal has to come from the
    // compressed stream and not from the checksum.
    const auto withCrc = [&](std::vector<BYTE> file) {
        const uLong crc = crc32(0, &file[idat + 4], uInt(4 + idatLength));
        for (int i = 0; i < 4; ++i) file[idat + 8 + idatLength + size_t(i)] = BYTE(crc >> (24 - 8 * i));
        return file;
    };
    std::vector<BYTE> badZlibHeader = valid;
    // The low four bits of the first zlib byte name the method, and 8 is deflate; 0x7F has 15
    // there.
    badZlibHeader[idat + 8] = 0x7F;
    std::vector<BYTE> badCrc = valid;
    const CDecodeBufferScope scope;
    // A byte of the body changes while the stored checksum stays, so the two no longer agree.
    badCrc[idat + 8 + idatLength - 1] ^= 0x55;
    const struct {
        const char* name;
        std::vector<BYTE> file;
        bool insideTheImageData; // else only the whole file's check sees it
    } cases[] = {
        {"cut inside the image data", std::vector<BYTE>(valid.begin(), valid.begin() + std::ptrdiff_t(idat + 8 + idatLength / 2)), true},
        {"image data checksum wrong", badCrc, true},
        {"compressed stream not zlib", withCrc(badZlibHeader), true},
        {"cut inside the end marker", std::vector<BYTE>(valid.begin(), valid.end() - 6), false},
        {"one byte short", std::vector<BYTE>(valid.begin(), valid.end() - 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OndixGDI::CLtBitmap target(3, 2, 32, Kernel::ColourOrder::BGR);
        EXPECT_FALSE(Decode(c.file.data(), c.file.size(), target));
        EXPECT_EQ(target.Width(), 3) << "the target is left alone";
        // For the other cases the image data is intact and the damage lies behind it, so only
        // Decode, which was called above, is held to refuse them.
        if (!c.insideTheImageData) continue;
        DecodedPicture picture;
        EXPECT_FALSE(DecodeWithLibdeflate(c.file.data(), c.file.size(), Kernel::ColourOrder::BGR, picture));
        EXPECT_FALSE(DecodeWithSpng(c.file.data(), c.file.size(), Kernel::ColourOrder::BGR, picture));
        EXPECT_FALSE(DecodeWithLibpng(c.file.data(), c.file.size(), Kernel::ColourOrder::BGR, picture));
    }
    // Under a cap below the picture's size no decoder allocates it.
    Kernel::AllocationCap::CScope cap(64 * 64 * 4 - 1);
    // The picture needs 64 x 64 x 4 = 16384 bytes and the cap is one less. The file is the
    // undamaged one, so the cap is the reason for the refusals. It holds until the test ends,
    // which is why these checks come last.
    DecodedPicture picture;
    EXPECT_FALSE(DecodeWithLibdeflate(valid.data(), valid.size(), Kernel::ColourOrder::BGR, picture));
    EXPECT_FALSE(DecodeWithSpng(valid.data(), valid.size(), Kernel::ColourOrder::BGR, picture));
    EXPECT_FALSE(DecodeWithLibpng(valid.data(), valid.size(), Kernel::ColourOrder::BGR, picture));
}

TEST(PngDecoders, PicturesDecodedInOneScopeShareItsBuffersWhateverTheirSizes)
{
    // Larger, smaller, then larger again: the kept buffers grow and are reused over older data.
    const std::vector<BYTE> files[] = {
        MakePng({"colour with alpha 8", kColourAlpha, 8, false, false, 2}, 40, 30),
        MakePng({"grey 16", kGrey, 16, false, false, 3}, 13, 11),
        MakePng({"colour 16", kColour, 16, false, false, 4}, 50, 33),
    };
    // The scope has to stand outside the loop, or the buffers would not last from one file to the
    // next. The pictures take 4800, 286 and 9900 bytes of pixels.
    const CDecodeBufferScope scope;
    for (const std::vector<BYTE>& file : files) {
        DecodedPicture whole, reference;
        ASSERT_TRUE(DecodeWithLibpng(file.data(), file.size(), Kernel::ColourOrder::BGR, reference));
        ASSERT_TRUE(DecodeWithLibdeflate(file.data(), file.size(), Kernel::ColourOrder::BGR, whole));
        // Bytes left over from an earlier, larger picture would show up as a difference from the
        // reference.
        EXPECT_EQ(Pixels(whole), Pixels(reference));
    }
}
