/*
 * Tests the PNG writer and reader, and partly the codec beneath them, on saved, altered and
 * hand-assembled files. SetHeader and the local chunk builder recompute checksums after a change,
 * so that the values themselves reach the reader. PngChunkLength walks the chunks of a saved file
 * to check its palette, while the interlace test reads files with libpng directly, independent of
 * LibPNG::Load. The remaining tests cover alpha blending, the size limit, animation frame counts
 * and invalid palette pictures.
 */
#include "platform/gdi/filters/LibPNG.h"

#include "DamagedInput.h"
#include "TestImages.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PngCodec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>

using namespace CodecTests;
using namespace OndixIMG;

namespace {

// Overwrites big-endian fields of the header chunk (width 16, height 20, depth 24, colour
// type 25, compression 26, filter 27, interlace 28) and gives it the checksum that matches,
// so that the reader gets past the checksum to the values.
Damage SetHeader(std::string name, std::vector<Field> fields)
{
    const Damage set = SetFieldsBE(name, std::move(fields));
    // The closure keeps its own copy of the change, because it runs long after this function has
    // returned. The name is moved last, once SetFieldsBE has had its copy.
    return {std::move(name), [set](std::vector<BYTE>& file) {
                set.apply(file);
                // The checksum covers the chunk's type and its 13-byte body, 17 bytes from offset
                // 12, and is stored right behind them at 29. It must be computed after the fields
                // are set.
                PutBE(file, 29, Crc32(&file[12], 17), 4);
            }};
}

} // namespace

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

    // Asking for 24 bits drops the alpha channel, so the pixels are blended onto the canvas colour
    // given here.
    ImportLib::ExportOptions flatten;
    flatten.bitsPerPixel = 24;
    flatten.canvasColour = RGB(0, 0, 0);
    std::vector<BYTE> flat;
    ASSERT_TRUE(LibPNG::Save(flat, *picture, flatten));
    CRasterMemoryBitmap back;
    ASSERT_TRUE(LibPNG::Load(flat.data(), flat.size(), back, {}));
    EXPECT_EQ(back.GetBitsPerPixel(), 24);
    const DWORD source = PixelAt(*picture, 2, 1), alpha = source >> 24;
    // On black the canvas adds nothing and a channel becomes value x alpha / 255, with 127 added
    // for rounding: 200 at alpha 128 gives 25727 / 255, which is 100.
    EXPECT_EQ(PixelAt(back, 2, 1) & 0xFF, ((source & 0xFF) * alpha + 127) / 255);
}

TEST(LibPNG, RefusesLyingAndTruncatedHeaders)
{
    auto picture = MakeBitmap(3, 3, 24, 1);
    std::vector<BYTE> file;
    ASSERT_TRUE(LibPNG::Save(file, *picture, {}));
    ImportLib::ImageHeader header;
    std::vector<BYTE> huge = file;
    // These are the top bytes of two big-endian fields, so a side of 3 turns into 0x7F000003, or
    // 2130706435.
    huge[16] = huge[20] = 0x7F; // width and height above two thousand million
    EXPECT_FALSE(LibPNG::GetInfo(huge.data(), huge.size(), header));
    CRasterMemoryBitmap bitmap;
    EXPECT_FALSE(LibPNG::Load(huge.data(), huge.size(), bitmap, {}));
    // Eight bytes are the signature alone, 20 end inside the header chunk, and the last length
    // cuts into the closing chunk of 12 bytes. It is enough that one of the two calls refuses.
    for (std::size_t size : {std::size_t(8), std::size_t(20), file.size() - 10})
        EXPECT_FALSE(LibPNG::GetInfo(file.data(), size, header) && LibPNG::Load(file.data(), size, bitmap, {})) << size;
}

TEST(LibPNG, DamagedFilesAreReadWithinTheirBytes)
{
    const OndixGDI::Codec codec = OndixGDI::LibraryCodec(OndixGDI::GUID_FilterPNG);
    std::vector<BYTE> file;
    ASSERT_TRUE(LibPNG::Save(file, *MakeBitmap(7, 5, 32, 1), {}));
    // Cases made with SetHeader carry a matching checksum, while the last three leave it alone
    // because they change a chunk length or the checksum itself. Offset 33 is the length field of
    // the chunk after the header: 8 + 25.
    const std::vector<Damage> damages = {
        SetHeader("100000 x 100000", {{16, 100000, 4}, {20, 100000, 4}}),
        SetHeader("100000 x 100000 grey", {{16, 100000, 4}, {20, 100000, 4}, {25, 0, 1}}),
        SetHeader("width of two billion", {{16, 0x7FFFFFFF, 4}}),
        SetHeader("zero height", {{20, 0, 4}}),
        SetHeader("depth 0", {{24, 0, 1}}),
        SetHeader("depth 1 colour", {{24, 1, 1}}),
        SetHeader("depth 16", {{24, 16, 1}}),
        SetHeader("grey", {{25, 0, 1}}),
        SetHeader("grey of 2 bits", {{24, 2, 1}, {25, 0, 1}}),
        SetHeader("palette without one", {{25, 3, 1}}),
        SetHeader("colour type 7", {{25, 7, 1}}),
        SetHeader("unknown compression", {{26, 1, 1}}),
        SetHeader("unknown filter", {{27, 1, 1}}),
        SetHeader("interlaced", {{28, 1, 1}}),
        SetHeader("unknown interlace", {{28, 2, 1}}),
        SetFieldsBE("header chunk of two billion bytes", {{8, 0x7FFFFFFF, 4}}),
        SetFieldsBE("data chunk past the end", {{33, 0x7FFFFFF0, 4}}),
        SetFieldsBE("bad header checksum", {{29, 0, 4}}),
    };
    ReadAllDamaged(codec, file, 60, damages);
}

TEST(LibPNG, RefusesPicturesAboveTheSizeLimitBeforeDecoding)
{
    // A valid file, one row wider than the codecs read: the PNG decoder alone would take it.
    OndixGDI::CLtBitmap wide(int(ImportLib::kMaxSide) + 1, 1, 8, Kernel::ColourOrder::Grey);
    std::vector<BYTE> file;
    // The encoder has to accept the picture, otherwise the refusals below would not show that the
    // reader's own limit was at work.
    ASSERT_TRUE(OndixGDI::Png::Encode(wide, file));
    CRasterMemoryBitmap bitmap;
    ImportLib::ImageHeader header;
    EXPECT_FALSE(LibPNG::GetInfo(file.data(), file.size(), header));
    EXPECT_FALSE(LibPNG::Load(file.data(), file.size(), bitmap, {}));
}

TEST(LibPNG, AnAnimationControlChunkBeforeTheImageDataGivesTheFrameCount)
{
    std::vector<BYTE> still;
    ASSERT_TRUE(LibPNG::Save(still, *MakeBitmap(3, 2, 24, 1), {}));
    // The header chunk's 25 bytes are 4 of length, 4 of type, 13 of body and 4 of checksum. PNG
    // wants that chunk first, so this is the earliest place for another.
    constexpr size_t kAfterHeader = 8 + 25; // the signature and the header chunk
    // A chunk of its length, type and body, with its checksum.
    const auto chunk = [](const char* type, std::vector<BYTE> body) {
        // Makes room for the length and the type; the body and the checksum are appended behind
        // them.
        std::vector<BYTE> bytes(8);
        PutBE(bytes, 0, DWORD(body.size()), 4);
        std::copy(type, type + 4, bytes.begin() + 4);
        bytes.insert(bytes.end(), body.begin(), body.end());
        bytes.resize(bytes.size() + 4);
        // The checksum leaves out the length field and itself, hence the size less 8: a body of 8
        // bytes makes a chunk of 20, of which 12 are summed.
        PutBE(bytes, bytes.size() - 4, Crc32(&bytes[4], bytes.size() - 8), 4);
        return bytes;
    };
    // The body is two big-endian numbers of four bytes, the frame count and the number of plays.
    const std::vector<BYTE> threeFrames = chunk("acTL", {0, 0, 0, 3, 0, 0, 0, 0});
    // The control chunk counts when it is complete and comes before the image data. The short one
    // has 4 of its 8 bytes, and size - 12 is just before the closing chunk, so both cases expect a
    // single frame, as does a file without the chunk.
    const struct {
        const char* name;
        std::vector<BYTE> inserted;
        size_t at;
        int frames;
    } cases[] = {
        {"three frames", threeFrames, kAfterHeader, 3},
        {"one frame", chunk("acTL", {0, 0, 0, 1, 0, 0, 0, 0}), kAfterHeader, 1},
        {"a short control chunk", chunk("acTL", {0, 0, 0, 3}), kAfterHeader, 1},
        {"after the image data", threeFrames, still.size() - 12, 1},
        {"none", {}, kAfterHeader, 1},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> file = still;
        file.insert(file.begin() + std::ptrdiff_t(c.at), c.inserted.begin(), c.inserted.end());
        ImportLib::ImageHeader header;
        // An unusable control chunk must not make the file unreadable; it is a still picture then.
        ASSERT_TRUE(LibPNG::GetInfo(file.data(), file.size(), header)) << c.name;
        EXPECT_EQ(header.StoredFrames(), c.frames) << c.name;
        EXPECT_EQ(header.frameCount, 1) << c.name << ": only the first frame is decoded";
    }
}

namespace {

// The body length of the first chunk of that type, or -1 without one.
long PngChunkLength(const std::vector<BYTE>& file, const char* type)
{
    for (std::size_t at = 8; at + 8 <= file.size();) {
        // Each byte is widened before it is shifted, so the top byte of the big-endian length
        // cannot run into the sign bit of an int.
        const std::size_t length = std::size_t(file[at]) << 24 | std::size_t(file[at + 1]) << 16 | std::size_t(file[at + 2]) << 8 | file[at + 3];
        if (std::memcmp(&file[at + 4], type, 4) == 0) return long(length);
        // Length, type and checksum add 12 bytes to the body: a header chunk at 8 with 13 bytes
        // leads to 33.
        at += 12 + length;
    }
    // Zero would not do here, because a chunk may exist with an empty body.
    return -1;
}

} // namespace

TEST(LibPNG, IndexedSavesWriteAPaletteOfAtMostTheColoursAskedFor)
{
    struct Case {
        const char* name;
        int bitsPerPixel;
        int colours;
        bool transparent;
        int tolerance; // per channel, for opaque pixels (the test pattern spreads colours widely)
    };
    // 9 x 4 is 36 pixels, so a palette of 256 can hold each colour exactly and the tolerance is 0;
    // reduction to sixteen needs a wide one.
    for (const Case& c : {Case{"few colours kept exactly", 24, 256, false, 0},
                          Case{"reduced to sixteen", 24, 16, false, 96},
                          Case{"transparent entry", 32, 256, true, 0}}) {
        SCOPED_TRACE(c.name);
        const auto picture = MakeBitmap(9, 4, c.bitsPerPixel, 1);
        ImportLib::ExportOptions options;
        options.indexed = true;
        options.numColours = c.colours;
        options.transparent = c.transparent;
        std::vector<BYTE> file;
        ASSERT_TRUE(LibPNG::Save(file, *picture, options));
        ASSERT_GT(file.size(), 26u);
        EXPECT_EQ(file[24], 8);
        EXPECT_EQ(file[25], 3); // palette colour type
        // An entry takes 3 bytes. Without a palette chunk the result is -1 / 3, which is 0 and
        // fails the next check.
        const long entries = PngChunkLength(file, "PLTE") / 3;
        EXPECT_GE(entries, 1);
        EXPECT_LE(entries, c.colours);
        // The transparency chunk must be there when transparency was asked for and absent when it
        // was not.
        EXPECT_EQ(PngChunkLength(file, "tRNS") >= 0, c.transparent);

        CRasterMemoryBitmap back;
        ASSERT_TRUE(LibPNG::Load(file.data(), file.size(), back, {}));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x) {
                const DWORD source = PixelAt(*picture, x, y), read = PixelAt(back, x, y);
                // Palette transparency is all or nothing here: a source alpha of 100 has to come
                // back as 0 and one of 200 as 255.
                const bool clear = c.transparent && (source >> 24) < 128;
                if (back.GetLayout().HasAlpha()) {
                    EXPECT_EQ(read >> 24, clear ? 0u : 255u) << x << "," << y;
                }
                // Clear pixels share a transparent entry, so their original colour is gone and
                // cannot be compared.
                if (clear) continue;
                for (int shift : {0, 8, 16})
                    EXPECT_LE(std::abs(int((source >> shift) & 0xFF) - int((read >> shift) & 0xFF)), c.tolerance)
                        << x << "," << y;
            }
    }
}

TEST(LibPNG, PalettePicturesOutOfRangeAreRefused)
{
    // The picture is 2 x 1 with one black palette entry, and its second pixel uses index 1, which
    // does not exist.
    OndixGDI::Png::IndexedImage image{2, 1, {0, 0, 0}, {0, 1}, {}};
    std::vector<BYTE> out;
    EXPECT_FALSE(OndixGDI::Png::EncodeIndexed(image, out)); // index past the palette
    // Repairs the indices first, so that the next refusal can be due to the alpha list alone.
    image.indices = {0, 0};
    image.alpha = {0, 0};
    EXPECT_FALSE(OndixGDI::Png::EncodeIndexed(image, out)); // more alpha than entries
    image.alpha = {0};
    EXPECT_TRUE(OndixGDI::Png::EncodeIndexed(image, out));
}

namespace {

// What libpng reads of a file: its interlace method and its rows as stored (after undoing the
// interlacing), or an empty picture when it fails.
struct CLibpngPicture {
    // Starts at -1 because PNG_INTERLACE_NONE is 0, and a failed read must not pass for a file
    // without interlacing.
    int interlace = -1;
    std::vector<std::vector<BYTE>> rows;
};

struct CReadCursor {
    const std::vector<BYTE>* file;
    std::size_t at;
};

void ReadFromCursor(png_structp png, png_bytep out, png_size_t count)
{
    auto* cursor = static_cast<CReadCursor*>(png_get_io_ptr(png));
    // Compares with the bytes left over instead of adding to the position, which cannot overflow,
    // since the position stays within the file. png_error does not return; it jumps back to
    // ReadRows.
    if (count > cursor->file->size() - cursor->at) png_error(png, "short");
    std::memcpy(out, cursor->file->data() + cursor->at, count);
    cursor->at += count;
}

bool ReadRows(png_structp png, png_infop info, CReadCursor& cursor, CLibpngPicture& picture, std::vector<png_bytep>& pointers)
{
    // Errors inside libpng land here a second time. The rows, pointers and cursor belong to the
    // caller and come in by reference, so the jump skips none of their destructors.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &cursor, ReadFromCursor);
    png_read_info(png, info);
    picture.interlace = png_get_interlace_type(png, info);
    // Has libpng run the seven passes and assemble full rows. It must come before
    // png_read_update_info, which settles the row size used below.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    picture.rows.assign(png_get_image_height(png, info), std::vector<BYTE>(png_get_rowbytes(png, info)));
    // The pointers are taken once the rows have their final size; resizing them afterwards would
    // leave libpng writing to freed memory.
    for (auto& row : picture.rows) pointers.push_back(row.data());
    png_read_image(png, pointers.data());
    return true;
}

CLibpngPicture ReadWithLibpng(const std::vector<BYTE>& file)
{
    CLibpngPicture picture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    CReadCursor cursor{&file, 0};
    std::vector<png_bytep> pointers;
    // Drops whatever was read before the error, so a partial picture cannot be compared as if it
    // were complete.
    if (!ReadRows(png, info, cursor, picture, pointers)) picture = {};
    // Runs after success and failure alike, since ReadRows leaves both structures to this
    // function.
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

} // namespace

TEST(LibPNG, InterlacedSavesAreAdam7FilesThatLibpngReadsAsTheSamePixels)
{
    struct Case {
        const char* name;
        int bitsPerPixel, colourOrder;
        bool indexed;
    };
    for (const Case& c : {Case{"colour", 24, 1, false}, Case{"colour with alpha", 32, 1, false},
                          Case{"16-bit colour with alpha", 64, 1, false}, Case{"grey", 8, Kernel::ColourOrder::Grey, false},
                          Case{"palette", 24, 1, true}}) {
        SCOPED_TRACE(c.name);
        // Sizes that leave some of the seven passes empty or short.
        for (const auto& [width, height] : {std::pair{11, 7}, std::pair{1, 3}, std::pair{9, 1}}) {
            // At 1 x 3, for example, just passes 1, 5 and 7 hold a pixel, and the other four must
            // be left out of the data.
            const auto picture = MakeBitmap(width, height, c.bitsPerPixel, c.colourOrder);
            ImportLib::ExportOptions options;
            options.indexed = c.indexed;
            std::vector<BYTE> plain, interlaced;
            ASSERT_TRUE(LibPNG::Save(plain, *picture, options));
            // The options are otherwise the same, so interlacing is the one thing that may differ
            // between the two files.
            options.interlaced = true;
            ASSERT_TRUE(LibPNG::Save(interlaced, *picture, options));
            const CLibpngPicture plainRead = ReadWithLibpng(plain), interlacedRead = ReadWithLibpng(interlaced);
            EXPECT_EQ(plainRead.interlace, PNG_INTERLACE_NONE);
            EXPECT_EQ(interlacedRead.interlace, PNG_INTERLACE_ADAM7);
            // If both reads failed, two empty pictures would compare equal; the row count rules
            // that out.
            ASSERT_EQ(interlacedRead.rows.size(), std::size_t(height));
            // The rows are compared as stored, so a palette picture has to agree in its indices
            // and not merely in its colours.
            EXPECT_EQ(interlacedRead.rows, plainRead.rows) << width << " x " << height;
            EXPECT_EQ(interlaced[25], plain[25]) << "the same colour type";
        }
    }
}
