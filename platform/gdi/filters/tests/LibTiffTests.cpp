/*
 * Checks the TIFF codec by saving and loading bitmaps, by reading files that libtiff writes here
 * for palettes and tiles, and by changing single directory entries of good files. The patching
 * helpers find an entry by its tag number and overwrite its value, and a Damage wraps such a
 * change under a name so that lists of them can be run through the shared damage readers. The
 * helpers read little-endian files only. Round trips compare pixels byte for byte, while damaged
 * files are checked for how the reader ends.
 */
#include "platform/gdi/filters/LibTiff.h"

#include "DamagedInput.h"
#include "TestImages.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include <tiffio.h>

using namespace CodecTests;
using namespace OndixIMG;

namespace {

// Offset of the value field of a tag's entry in the first directory of a little-endian TIFF.
std::size_t ValueOffset(const std::vector<BYTE>& file, WORD tag)
{
    // Bytes 4 to 7 of the file hold the offset of the first directory. The top byte is widened
    // before the shift, as shifting it by 24 as an int could run into the sign bit.
    const std::size_t ifd = file[4] | (file[5] << 8) | (file[6] << 16) | (std::size_t(file[7]) << 24);
    const int count = file[ifd] | (file[ifd + 1] << 8);
    for (int i = 0; i < count; ++i) {
        // After the 2-byte count come entries of 12 bytes: tag 2, type 2, count 4, value 4. So the
        // value lies 8 bytes into an entry; entry 3 of a directory at 8 starts at 8 + 2 + 36 = 46
        // and has its value at 54.
        const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
        if ((file[entry] | (file[entry + 1] << 8)) == tag) return entry + 8;
    }
    ADD_FAILURE() << "no tag " << tag;
    return 0;
}

// Sets the value of a LONG or SHORT entry (for an array, where the array lies).
void PatchTag(std::vector<BYTE>& file, WORD tag, DWORD value)
{
    const std::size_t at = ValueOffset(file, tag);
    // The type lies 6 bytes before the value, and type 3 is SHORT. A SHORT uses only the first two
    // bytes of the value field, so only those are written.
    const bool isShort = (file[at - 6] | (file[at - 5] << 8)) == 3;
    PutLE(file, at, value, isShort ? 2 : 4);
}

Damage SetTag(std::string name, WORD tag, DWORD value)
{
    // Tag and value are captured by copy, because the change is applied long after this call has
    // returned.
    return {std::move(name), [tag, value](std::vector<BYTE>& file) { PatchTag(file, tag, value); }};
}

// Sets one element of a LONG array that lies outside its entry.
Damage SetArrayElement(std::string name, WORD tag, std::size_t index, DWORD value)
{
    return {std::move(name), [tag, index, value](std::vector<BYTE>& file) {
                // The value field of such an entry holds the array's offset in the file, not an
                // element. An array that fits in four bytes lies in the field itself, so this
                // needs at least two LONG elements, and the index must be within the array.
                const std::size_t at = ValueOffset(file, tag);
                const std::size_t array = file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (std::size_t(file[at + 3]) << 24);
                PutLE(file, array + 4 * index, value, 4);
            }};
}

// A file written by libtiff itself, for layouts the codec does not write.
std::vector<BYTE> WriteWithLibrary(const std::function<void(TIFF*)>& write)
{
    // The folder has to outlive the reading below, since the file is written to disk and then
    // taken into memory.
    const ScratchFolder folder;
    const std::string path = (folder / "written.tif").string();
    // Mode "w" writes in the byte order of the machine, so the patching helpers above fit these
    // files on little-endian machines.
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(tiff, nullptr);
    if (!tiff) return {};
    write(tiff);
    // Closing writes out the directory, so the file is complete only after this and must not be
    // read before.
    TIFFClose(tiff);
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(LibTiff, RoundTripsEveryLayoutAndCompression)
{
    struct Case {
        int bits;
        int order;
    };
    // Each layout goes through all three compressions, which makes 21 round trips. Bits and colour
    // order must both come back as they were, since equal bytes in another order would be other
    // colours.
    for (const Case c : {Case{24, 1}, Case{32, 1}, Case{8, 4}, Case{16, 4}, Case{48, 1}, Case{64, 1}, Case{16, 5}}) {
        for (int compression : {LibTiff::kNone, LibTiff::kLZW, LibTiff::kDeflate}) {
            auto source = MakeBitmap(5, 3, c.bits, c.order);
            ImportLib::ExportOptions options;
            options.compression = compression;
            // Keeps the alpha channel in the file; without it the layouts that have one could not
            // come back with the same depth.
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
            // Only the pixel bytes are compared, for example 5 x 24 / 8 = 15 a row, since padding
            // at the end of a row is not part of the picture.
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
    // Red with an alpha of 0: fully transparent, but with a colour that would show if the alpha
    // were simply dropped.
    source.Clear(0x000000FF);
    ImportLib::ExportOptions options;
    options.canvasColour = RGB(0, 255, 0);
    // At 24 bits the file has no room for alpha, so the pixels must be laid over the green canvas.
    // Opaque green, 0xFF00FF00, is therefore expected with no trace of the red.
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
    // 32 bits over four channels leaves 8 for each, so the 16-bit samples are narrowed on saving.
    // The check reads the same pixel from source and result through PixelAt.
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
    // Without compression the pixels take 40 x 30 x 3 = 3600 bytes, so a file cut in half is sure
    // to lack some of what it needs.
    options.compression = LibTiff::kNone;
    std::vector<BYTE> file;
    ASSERT_TRUE(LibTiff::Save(file, *source, options));
    CRasterMemoryBitmap bitmap;
    for (std::size_t size : {std::size_t(0), std::size_t(4), std::size_t(8), std::size_t(100), file.size() / 2}) {
        const std::vector<BYTE> cut(file.begin(), file.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(LibTiff::Load(cut.data(), cut.size(), bitmap, {})) << size;
    }
    std::vector<BYTE> huge = file;
    // Tags 256 and 257 are the width and the height. Both at 2^31 - 1 give a pixel count far
    // beyond 32 bits, which even GetInfo must refuse, before any pixels are asked for.
    PatchTag(huge, 256, 0x7FFFFFFF);
    PatchTag(huge, 257, 0x7FFFFFFF);
    ImportLib::ImageHeader header;
    EXPECT_FALSE(LibTiff::GetInfo(huge.data(), huge.size(), header));
    EXPECT_FALSE(LibTiff::Load(huge.data(), huge.size(), bitmap, {}));

    std::vector<BYTE> wide = file;
    // A row would now need 60000 x 3 = 180000 bytes, while the whole picture holds 3600. The value
    // also fits a SHORT entry.
    PatchTag(wide, 256, 60000); // rows longer than the strips hold
    EXPECT_FALSE(LibTiff::Load(wide.data(), wide.size(), bitmap, {}));
}

TEST(LibTiff, PaletteFilesAreReadAsColour)
{
    const std::vector<BYTE> file = WriteWithLibrary([](TIFF* tiff) {
        // TIFFSetField takes variable arguments, so the compiler converts nothing to the type the
        // tag expects; width and length are passed as unsigned for that reason.
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 2u);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        // Colour map entries have 16 bits, so full strength is 0xFFFF. Only entry 1 (red) and
        // entry 2 (blue) are set; were the indices read as grey levels, the two pixels would come
        // out nearly black.
        std::vector<std::uint16_t> red(256, 0), green(256, 0), blue(256, 0);
        red[1] = 0xFFFF;
        blue[2] = 0xFFFF;
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        BYTE row[2] = {1, 2};
        EXPECT_EQ(TIFFWriteScanline(tiff, row, 0, 0), 1);
    });
    CRasterMemoryBitmap bitmap;
    ASSERT_TRUE(LibTiff::Load(file.data(), file.size(), bitmap, {}));
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 24);
    // The low byte is red and the third byte blue, under an opaque top byte: index 1 gives
    // 0xFF0000FF and index 2 gives 0xFFFF0000.
    EXPECT_EQ(PixelAt(bitmap, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(bitmap, 1, 0), 0xFFFF0000u);
}

TEST(LibTiff, DamagedFilesAreReadWithinTheirBytes)
{
    const OndixGDI::Codec codec = OndixGDI::LibraryCodec(OndixGDI::GUID_FilterTIFF);
    // Grey rows of 64 bytes in strips of 8 KiB: three strips, their offsets and sizes in arrays.
    ImportLib::ExportOptions options;
    options.compression = LibTiff::kNone;
    std::vector<BYTE> strips;
    // 8192 / 64 = 128 rows to a strip, so 300 rows make strips of 128, 128 and 44. Three offsets
    // of 4 bytes do not fit in an entry, so they lie in an array of their own, as SetArrayElement
    // needs. A smaller picture would break the cases that change one strip.
    ASSERT_TRUE(LibTiff::Save(strips, *MakeBitmap(64, 300, 8, Kernel::ColourOrder::Grey), options));
    // The tags are 256 width, 257 height, 258 bits per sample, 259 compression, 262 photometric,
    // 273 strip offsets, 274 orientation, 277 samples per pixel, 278 rows per strip, 279 strip
    // sizes and 284 planes. On 273 and 279 SetTag moves the whole array, while SetArrayElement
    // changes one strip and leaves the others whole. The last two cases change the directory's
    // offset at byte 4 of the file.
    const std::vector<Damage> damages = {
        SetTag("100000 x 100000", 256, 100000),
        SetTag("zero height", 257, 0),
        SetTag("depth 0", 258, 0),
        SetTag("depth 1", 258, 1),
        SetTag("depth 4", 258, 4),
        SetTag("depth 12", 258, 12),
        SetTag("depth 16", 258, 16),
        SetTag("depth 64", 258, 64),
        SetTag("no samples", 277, 0),
        SetTag("two samples without extra ones", 277, 2),
        SetTag("four samples", 277, 4),
        SetTag("255 samples", 277, 255),
        SetTag("white is zero", 262, PHOTOMETRIC_MINISWHITE),
        SetTag("RGB of one sample", 262, PHOTOMETRIC_RGB),
        SetTag("palette without colours", 262, PHOTOMETRIC_PALETTE),
        SetTag("CMYK of one sample", 262, PHOTOMETRIC_SEPARATED),
        SetTag("YCbCr of one sample", 262, PHOTOMETRIC_YCBCR),
        SetTag("CIE Lab", 262, PHOTOMETRIC_CIELAB),
        SetTag("LogL", 262, PHOTOMETRIC_LOGL),
        SetTag("LZW over raw data", 259, COMPRESSION_LZW),
        SetTag("deflate over raw data", 259, COMPRESSION_ADOBE_DEFLATE),
        SetTag("JPEG without tables", 259, COMPRESSION_JPEG),
        SetTag("old-style JPEG", 259, COMPRESSION_OJPEG),
        SetTag("PackBits over raw data", 259, COMPRESSION_PACKBITS),
        SetTag("fax over raw data", 259, COMPRESSION_CCITTFAX3),
        SetTag("unknown compression", 259, 9999),
        SetTag("separate planes", 284, PLANARCONFIG_SEPARATE),
        SetTag("no rows per strip", 278, 0),
        SetTag("one row per strip", 278, 1),
        SetTag("strip offsets past the end", 273, 0xFFFFFF00),
        SetArrayElement("strip past the end", 273, 1, 0xFFFFFF00),
        SetArrayElement("strip at the end", 273, 2, DWORD(strips.size() - 1)),
        SetTag("strip sizes past the end", 279, 0xFFFFFF00),
        SetArrayElement("strip of two billion bytes", 279, 0, 0x7FFFFFFF),
        SetArrayElement("empty strip", 279, 1, 0),
        SetTag("rotated", 274, ORIENTATION_RIGHTBOT),
        SetFields("directory past the end", {{4, 0xFFFFFF00, 4}}),
        SetFields("directory at the start", {{4, 0, 4}}),
    };
    ReadAllDamaged(codec, strips, 24, damages);

    // Colour in compressed tiles of 16 x 16, read through libtiff's RGBA reader.
    const std::vector<BYTE> tiles = WriteWithLibrary([](TIFF* tiff) {
        // 32 x 32 in tiles of 16 x 16 makes four tiles, so their offsets and sizes are again
        // arrays outside the entries, and index 3 is the last tile.
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 32u);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 32u);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16u);
        // One buffer of 768 bytes, three interleaved samples per pixel, serves for all four tiles.
        std::vector<BYTE> tile(16 * 16 * 3, 0x80);
        for (std::uint32_t y = 0; y < 32; y += 16)
            for (std::uint32_t x = 0; x < 32; x += 16) EXPECT_GT(TIFFWriteTile(tiff, tile.data(), x, y, 0, 0), 0);
    });
    // Tags 322 and 323 are the tile's width and length, 324 and 325 the tiles' offsets and sizes.
    // TIFF wants tile sides in multiples of 16, which 17 breaks; 0xFFFFFFF0 keeps to that and is
    // wrong by its size alone.
    const std::vector<Damage> tileDamages = {
        SetTag("zero tile width", 322, 0),
        SetTag("tile width not a multiple of 16", 322, 17),
        SetTag("tile width of four billion", 322, 0xFFFFFFF0),
        SetTag("zero tile length", 323, 0),
        SetTag("tile offsets past the end", 324, 0xFFFFFF00),
        SetArrayElement("tile past the end", 324, 3, 0xFFFFFF00),
        SetArrayElement("tile of two billion bytes", 325, 0, 0x7FFFFFFF),
        SetTag("YCbCr tiles", 262, PHOTOMETRIC_YCBCR),
        SetTag("separate planes", 284, PLANARCONFIG_SEPARATE),
    };
    ReadAllDamaged(codec, tiles, 24, tileDamages);

    // A strip or tile that cannot be read fails the picture, whichever reader reads it.
    const auto readsWhole = [&](std::vector<BYTE> file, const Damage& damage) {
        damage.apply(file);
        return ReadDamaged(codec, file, damage.name);
    };
    // Just one strip of three, or one tile of four, is out of reach here. The rest could still be
    // read, but a picture with a gap must not pass as loaded.
    EXPECT_FALSE(readsWhole(strips, SetArrayElement("strip past the end", 273, 1, 0xFFFFFF00)));
    EXPECT_FALSE(readsWhole(tiles, SetArrayElement("tile past the end", 324, 3, 0xFFFFFF00)));
}
