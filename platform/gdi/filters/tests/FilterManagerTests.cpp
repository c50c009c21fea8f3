/*
 * Exercises FilterManager from outside: finding filters, saving and loading through files, memory,
 * property trees and archives, and refusing bad input. Most tests make a small picture, save it,
 * load it back and compare a pixel or the stored header bytes. Each test has its own manager, so
 * removing a filter in one does not reach the others. The scratch folder is shared, which is why
 * the tests use different file names.
 */
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/FilterManager.h"
#include "platform/gdi/filters/LibBMP.h"
#include "platform/gdi/filters/SupportedFormat.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "platform/afx/File.h"
#include "TestImages.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace CodecTests;
using namespace OndixGDI;

namespace {

// One private folder for the files this test program writes, removed when it ends.
std::filesystem::path TempFile(const char* name)
{
    // Created by the first call and kept until the program exits, so paths handed out earlier stay
    // usable.
    static const ScratchFolder folder("lumvex-filter-test");
    return folder.Path() / name;
}

std::vector<BYTE> ReadAll(const std::filesystem::path& path)
{
    // Stream buffer iterators copy raw bytes without skipping white space. A file that can't be
    // opened reads as empty, so callers notice only through their own checks.
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
    // Opening truncates an existing file, and the temporary stream closes at the end of the
    // statement, so a following load sees just these bytes.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

const GUID kFormats[] = {GUID_FilterPNG, GUID_FilterJPEG, GUID_FilterGIF, GUID_FilterBMP, GUID_FilterTIFF};

} // namespace

TEST(FilterManager, OffersTheLibraryFormatsByIdentifierAndExtension)
{
    FilterManager manager;
    for (const GUID& format : kFormats) {
        EXPECT_NE(manager.ImportFilterFromGuid(format), nullptr);
        EXPECT_NE(manager.ExportFilterFromGuid(format), nullptr);
    }
    // The lookup has to ignore case and a leading dot; an unknown extension gives GUID_NULL.
    EXPECT_EQ(manager.GetGuidFromExtn("JPEG"), GUID_FilterJPEG);
    EXPECT_EQ(manager.GetGuidFromExtn(".tif"), GUID_FilterTIFF);
    EXPECT_EQ(manager.GetGuidFromExtn("xyz"), GUID_NULL);
    const Filter* jpeg = manager.ExportFilterFromExtn("jpg");
    ASSERT_NE(jpeg, nullptr);
    // The extension asked for comes first and the filter's others follow.
    EXPECT_EQ(jpeg->GetWildcardsOrdered("JPEG"), "*.jpeg;*.jpg;*.jpe;*.jfif");
    // GIF is third among the import filters, as in kFormats. After the removal the same lookup has
    // to answer -1.
    EXPECT_EQ(manager.IndexFromImportFilter(GUID_FilterGIF), 2);
    EXPECT_TRUE(manager.RemoveImportFilter(GUID_FilterGIF));
    EXPECT_EQ(manager.IndexFromImportFilter(GUID_FilterGIF), -1);
}

TEST(FilterManager, EveryFormatRoundTripsThroughAFileAndRefusesItsTruncatedForm)
{
    FilterManager manager;
    auto picture = MakeBitmap(12, 9, 24, 1);
    for (const GUID& format : kFormats) {
        // The extension names none of the formats, so a load without an identifier has to
        // recognise the file by its contents. Each format overwrites the file of the one before.
        const std::filesystem::path path = TempFile("roundtrip.img");
        Filter::tagExportInfo info = manager.GetDefaultExportInfo(format);
        ASSERT_TRUE(manager.Save(*picture, path, format, info)) << format.ToString();
        ImageInfo found;
        std::vector<BYTE> kept;
        ASSERT_TRUE(manager.GetInfo(path, found, kept));
        EXPECT_EQ(found.filterGuid, format);
        EXPECT_EQ(found.fileName, path);
        Kernel::CPtr<CBitmap> back = manager.Load(path, nullptr, nullptr, nullptr);
        ASSERT_TRUE(back) << format.ToString();
        EXPECT_EQ(back->Width(), 12);

        std::vector<BYTE> bytes = ReadAll(path);
        // Keeps the first two thirds, so the start of the file is still recognisable while its end
        // is gone.
        bytes.resize(bytes.size() * 2 / 3);
        WriteAll(path, bytes);
        EXPECT_FALSE(manager.Load(path, nullptr, nullptr, nullptr)) << format.ToString();
        // Naming the format must not make the loader more lenient than recognising it did.
        EXPECT_FALSE(manager.Load(path, &format, nullptr, nullptr)) << format.ToString();
        // The bytes GetInfo kept load as the file did, whatever the file holds now; the
        // truncated ones are refused as damaged.
        Kernel::CPtr<CBitmap> fromKept = manager.LoadRecognised(kept, found, nullptr);
        ASSERT_TRUE(fromKept) << format.ToString();
        // Compared with the picture loaded from the file and not with the source, since JPEG does
        // not keep pixels exactly.
        EXPECT_EQ(PixelAt(*fromKept, 7, 4), PixelAt(*back, 7, 4));
        EXPECT_FALSE(manager.LoadRecognised(bytes, found, nullptr)) << format.ToString();
        EXPECT_FALSE(OndixIMG::ImportLib::GetFailure().empty()) << format.ToString();
    }
}

TEST(FilterManager, PngSavedWith32BitsKeepsAlpha)
{
    FilterManager manager;
    auto picture = MakeBitmap(5, 5, 32, 1);
    std::vector<BYTE> with, without;
    // The two saves differ only in the depth asked for, 32 or 24 bits, so a difference in the
    // result comes from that alone.
    ASSERT_TRUE(manager.Save(*picture, with, GUID_FilterPNG, 32, 1, true));
    ASSERT_TRUE(manager.Save(*picture, without, GUID_FilterPNG, 24, 1, true));
    Kernel::CPtr<CBitmap> alpha = manager.Load(with.data(), with.size(), GUID_FilterPNG, Filter::tagImportInfo());
    Kernel::CPtr<CBitmap> flat = manager.Load(without.data(), without.size(), GUID_FilterPNG, Filter::tagImportInfo());
    ASSERT_TRUE(alpha && flat);
    EXPECT_EQ(alpha->GetBitsPerPixel(), 32);
    // Compares the whole pixel value, alpha included, which the 32-bit file has to preserve.
    EXPECT_EQ(PixelAt(*alpha, 3, 2), PixelAt(*picture, 3, 2));
    EXPECT_EQ(flat->GetBitsPerPixel(), 24);
}

TEST(FilterManager, AnOpaquePictureIsWrittenWithoutAlphaWhereTheSettingsLeaveTheDepthOpen)
{
    struct Case {
        const char* name;
        int bitsPerPixel;  // of the picture
        bool clearPixel;   // one pixel less than opaque
        int askedBits;     // of the settings; -1 leaves the depth to the pixel format
        int colourType, depth;
    };
    FilterManager manager;
    // Columns as in Case: the second picture differs from the first by one pixel that is not
    // opaque, the third by settings that ask for 32 bits. Either is enough to get colour type 6 in
    // place of 2.
    for (const Case& c : {Case{"opaque", 32, false, -1, 2, 8}, Case{"one clear pixel", 32, true, -1, 6, 8},
                          Case{"alpha asked for", 32, false, 32, 6, 8}, Case{"opaque, 16 bits", 64, false, -1, 2, 16}}) {
        SCOPED_TRACE(c.name);
        auto picture = MakeBitmap(6, 4, c.bitsPerPixel, 1);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // Alpha is the fourth sample: byte 3 with 8-bit samples and byte 6 with 16-bit
                // ones, where it takes two bytes.
                BYTE* alpha = picture->GetBits(CPoint(x, y)) + (c.bitsPerPixel == 64 ? 6 : 3);
                alpha[0] = 0xFF;
                if (c.bitsPerPixel == 64) alpha[1] = 0xFF;
            }
        // Byte 3 is alpha only in a 32-bit picture, so a 64-bit case can't set clearPixel without
        // changing this line.
        if (c.clearPixel) picture->GetBits(CPoint(2, 1))[3] = 0x80;
        Filter::tagExportInfo info = manager.GetDefaultExportInfo(GUID_FilterPNG);
        info.pixelFormat = int(c.bitsPerPixel == 64 ? Kernel::SupportedFormat::RGBA64 : Kernel::SupportedFormat::RGBA32);
        // With -1 here the depth comes from pixelFormat above, and the writer may drop an alpha
        // channel that carries nothing.
        info.bitsPerPixel = c.askedBits;
        std::vector<BYTE> file;
        ASSERT_TRUE(manager.Save(*manager.ExportFilterFromGuid(GUID_FilterPNG), file, *picture, info));
        // A PNG starts with 8 bytes of signature, 8 of chunk length and type, then 4 each of width
        // and height. That puts the bit depth at byte 24 and the colour type at 25, where 2 is RGB
        // and 6 is RGB with alpha.
        ASSERT_GT(file.size(), 26u);
        EXPECT_EQ(file[25], c.colourType);
        EXPECT_EQ(file[24], c.depth);
        Kernel::CPtr<CBitmap> back = manager.Load(file.data(), file.size(), GUID_FilterPNG, Filter::tagImportInfo());
        ASSERT_TRUE(back);
        // Only the low 24 bits are compared, since the file may have been written without alpha.
        EXPECT_EQ(PixelAt(*back, 4, 3) & 0xFFFFFF, PixelAt(*picture, 4, 3) & 0xFFFFFF);
    }
}

TEST(FilterManager, CompressionIsClampedToTheFilterUnlessExact)
{
    FilterManager manager;
    auto picture = MakeBitmap(32, 32, 24, 1);
    std::vector<BYTE> clamped, highest, low;
    // The last argument leaves the compression open to clamping, so 500 has to end as 100 and give
    // the same bytes as the next save.
    ASSERT_TRUE(manager.Save(*picture, clamped, GUID_FilterJPEG, -1, 500, false));
    ASSERT_TRUE(manager.Save(*picture, highest, GUID_FilterJPEG, -1, 100, false));
    ASSERT_TRUE(manager.Save(*picture, low, GUID_FilterJPEG, -1, 5, false));
    EXPECT_EQ(clamped, highest);
    // Shows that the value reaches the encoder at all; if it were ignored, the equality above
    // would hold for nothing.
    EXPECT_LT(low.size(), highest.size());
}

TEST(FilterManager, ASourcesQualityCarriesOverOnlyIntoItsOwnFormat)
{
    FilterManager manager;
    const std::filesystem::path source = TempFile("quality-90.jpg");
    Filter::tagExportInfo written = manager.GetDefaultExportInfo(GUID_FilterJPEG);
    // Both values are chosen to differ from what the PNG and TIFF cases expect, so a value carried
    // over by mistake would show.
    written.compression = 90;
    written.chromaSubsampling = false;
    ASSERT_TRUE(manager.Save(*MakeBitmap(16, 16, 24, 1), source, GUID_FilterJPEG, written));
    struct Case {
        GUID target;
        int compression;
    };
    // Only the JPEG target takes the source's 90; PNG has to end with 6 and TIFF with 1, as the
    // compression scales of the formats don't match.
    for (const Case& c : {Case{GUID_FilterJPEG, 90}, Case{GUID_FilterPNG, 6}, Case{GUID_FilterTIFF, 1}}) {
        Filter::tagExportInfo info = manager.GetDefaultExportInfo(c.target);
        // Set before LoadMetaData, so that the target's format is known when the source's settings
        // are read.
        info.filterGuid = c.target;
        ASSERT_TRUE(manager.LoadMetaData(source, info));
        EXPECT_EQ(info.compression, c.compression) << c.target.ToString();
        // The source was written with subsampling off, so only the JPEG target is expected to have
        // it off.
        EXPECT_EQ(info.chromaSubsampling, c.target != GUID_FilterJPEG) << c.target.ToString();
    }
}

TEST(FilterManager, AnimationLoadsEveryFrameWithDelays)
{
    FilterManager manager;
    std::vector<Kernel::CPtr<CRasterMemoryBitmap>> frames;
    // Each frame is one opaque colour, so a single pixel tells which frame was loaded.
    for (DWORD colour : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}) {
        frames.emplace_back(new CRasterMemoryBitmap);
        ASSERT_TRUE(frames.back()->Create(4, 4, 32, 1, 0));
        frames.back()->Clear(colour);
    }
    Filter::tagExportInfo info = manager.GetDefaultExportInfo(GUID_FilterGIF);
    // One delay for three frames: the loaded animation must still report a delay for each frame,
    // all of 0.1 seconds.
    info.frameDelays = {0.1};
    const std::filesystem::path path = TempFile("three.gif");
    ASSERT_TRUE(manager.SaveAnimation(path, {frames[0].get(), frames[1].get(), frames[2].get()}, GUID_FilterGIF, info));
    ASSERT_TRUE(manager.ExportFilterFromGuid(GUID_FilterGIF)->IsAnimation());

    ImageInfo found;
    std::vector<Kernel::CPtr<CBitmap>> loaded;
    ASSERT_TRUE(manager.LoadAnimation(path, loaded, found, nullptr));
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(found.frameCount, 3);
    ASSERT_EQ(found.frameDelays.size(), 3u);
    // GIF stores delays in hundredths of a second, so rounding to that unit avoids comparing
    // floating-point values exactly.
    for (double delay : found.frameDelays) EXPECT_EQ(std::lround(delay * 100), 10);
    // Checks the last frame, which would show a wrong order or a repeated first frame.
    EXPECT_EQ(PixelAt(*loaded[2], 1, 1), 0xFFFF0000u);
}

TEST(FilterManager, ImagesInPropertyTreesAndArchives)
{
    FilterManager manager;
    auto picture = MakeBitmap(6, 4, 32, 1);
    IClassProperty store;
    ASSERT_TRUE(manager.AddImageProperty(store, "Pattern", *picture, GUID_FilterPNG, 32, 0));
    GUID format;
    // The picture becomes a child of the store under its name, with the filter's identifier beside
    // the data so that reading needs no format argument.
    ASSERT_TRUE(GetPropGuid(*store.GetChild("Pattern"), "Format", format));
    EXPECT_EQ(format, GUID_FilterPNG);
    Kernel::CPtr<CBitmap> back = manager.GetImageProperty(store, "Pattern", Filter::tagImportInfo());
    ASSERT_TRUE(back);
    EXPECT_EQ(PixelAt(*back, 5, 3), PixelAt(*picture, 5, 3));
    // A name that isn't there gives a null picture and no exception.
    EXPECT_FALSE(manager.GetImageProperty(store, "Missing", Filter::tagImportInfo()));

    CMemFile file;
    {
        // The block ends the storing archive before file.Data() is read, so the copy holds what
        // was stored.
        CArchive ar(&file, CArchive::store);
        Kernel::CPtr<CBitmap> image = back;
        ASSERT_TRUE(manager.SerializeImage(ar, image, GUID_FilterPNG));
    }
    std::vector<BYTE> stored = file.Data();
    {
        CMemFile in(stored);
        CArchive ar(&in, CArchive::load);
        Kernel::CPtr<CBitmap> image;
        // The same call stores or loads by the archive's direction; here it fills the empty
        // pointer.
        ASSERT_TRUE(manager.SerializeImage(ar, image, GUID_FilterPNG));
        ASSERT_TRUE(image);
        EXPECT_EQ(PixelAt(*image, 2, 2), PixelAt(*picture, 2, 2));
    }
    stored[0] = stored[1] = stored[2] = 0xFF; // a length far beyond the data
    CMemFile damaged(stored);
    CArchive ar(&damaged, CArchive::load);
    Kernel::CPtr<CBitmap> image;
    // A damaged length has to end in an exception, unlike the loads from files and memory, which
    // answer with a null picture.
    EXPECT_THROW(manager.SerializeImage(ar, image, GUID_FilterPNG), CArchiveException);
}

TEST(FilterManager, FailedSaveKeepsTheExistingFile)
{
    FilterManager manager;
    const std::filesystem::path path = TempFile("keep.bin");
    const std::vector<BYTE> original = {1, 2, 3, 4};
    WriteAll(path, original);
    CRasterMemoryBitmap empty; // nothing to write
    // Create was never called on the bitmap, so the save has no pixels. The next one fails earlier
    // still, because GUID_NULL names no filter.
    EXPECT_FALSE(manager.Save(empty, path, GUID_FilterJPEG, manager.GetDefaultExportInfo(GUID_FilterJPEG)));
    EXPECT_FALSE(manager.Save(*MakeBitmap(2, 2, 24, 1), path, GUID_NULL, {}));
    // Neither failure may truncate or replace the file that was at the path before.
    EXPECT_EQ(ReadAll(path), original);
}

TEST(FilterManager, PackedDIB)
{
    FilterManager manager;
    auto picture = MakeBitmap(3, 3, 24, 1);
    std::vector<BYTE> dib;
    // The last argument asks for a packed DIB, which starts at the info header without the file
    // header of a BMP.
    ASSERT_TRUE(OndixIMG::LibBMP::Save(dib, *picture, {}, true));
    Kernel::CPtr<CBitmap> back = manager.LoadDIB(dib.data(), dib.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(PixelAt(*back, 1, 2), PixelAt(*picture, 1, 2));
    // Twenty bytes end inside the 40-byte info header, so the load must fail before it reads the
    // fields behind them.
    EXPECT_FALSE(manager.LoadDIB(dib.data(), 20));
}

TEST(FilterManager, AResolutionNoBitmapCanHoldIsLeftOut)
{
    FilterManager manager;
    const std::filesystem::path path = TempFile("resolution.tif");
    ASSERT_TRUE(manager.Save(*MakeBitmap(4, 3, 24, 1), path, GUID_FilterTIFF, manager.GetDefaultExportInfo(GUID_FilterTIFF)));
    // Both resolution rationals become 4294967295 / 1, beyond any whole number of dots per inch.
    std::vector<BYTE> bytes = ReadAll(path);
    // Bytes 4 to 7 of a TIFF hold the offset of its first directory, read here as little-endian.
    // The top byte is widened first so that the shift can't reach the sign bit of an int.
    const std::size_t ifd = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (std::size_t(bytes[7]) << 24);
    int patched = 0;
    for (int i = 0, count = bytes[ifd] | (bytes[ifd + 1] << 8); i < count; ++i) {
        // A directory is a two-byte count followed by entries of 12 bytes: tag, type, count and
        // value.
        const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
        const int tag = bytes[entry] | (bytes[entry + 1] << 8);
        // Tags 282 and 283 are the horizontal and vertical resolution.
        if (tag != 282 && tag != 283) continue;
        // A rational takes 8 bytes and does not fit the entry's four-byte value field, which
        // therefore holds the offset of the numerator and denominator.
        const std::size_t value = bytes[entry + 8] | (bytes[entry + 9] << 8) | (bytes[entry + 10] << 16) | (std::size_t(bytes[entry + 11]) << 24);
        for (int b = 0; b < 4; ++b) bytes[value + b] = 0xFF;
        bytes[value + 4] = 1;
        for (int b = 5; b < 8; ++b) bytes[value + b] = 0;
        ++patched;
    }
    // Without both patches the 96 checked below could come from an unchanged file and prove
    // nothing.
    ASSERT_EQ(patched, 2);
    WriteAll(path, bytes);
    Kernel::CPtr<CBitmap> back = manager.Load(path, nullptr, nullptr, nullptr);
    const auto* library = dynamic_cast<const CLtBitmap*>(back.get());
    ASSERT_TRUE(library);
    // The picture still loads; only its resolution is dropped, and the bitmap reports 96 in both
    // directions.
    EXPECT_EQ(library->GetXResolution(), 96);
    EXPECT_EQ(library->GetYResolution(), 96);
}
