/*
 * Exercises the program's PNG, HD Photo and trace filters directly and through the filter manager,
 * covering round trips, files on disk, damaged input, limits on memory and time, and simplified
 * outlines. Pictures are computed from pixel positions, put in a wrapper for saving, and decoded
 * into a bitmap that the import record names as target, so a test can compare pixels without
 * stored images. The manager is a singleton shared by the tests that use it. The damage test edits
 * bytes of a file the filter has just written, while another reads a stored file with an oversized
 * claim.
 */
#include "src/importexport/filters/AutoTraceFilter.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/filters/LvxHDPhotoFilter.h"
#include "src/importexport/filters/LvxPNGFilter.h"
#include "src/importexport/filters/JpegXrCodec.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/metafile/Metafile.h"
#include "src/util/bitmap/FilterWrapper.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <gtest/gtest.h>

#include "platform/kernel/AllocationCap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// Colours wrap at 256, for instance red 30 * 9 = 270 is stored as 14, so wide pictures still vary
// from column to column.
Kernel::CPtr<CMemoryBitmap> Picture(int width, int height, int bitsPerPixel, int order = Kernel::ColourOrder::BGR)
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    EXPECT_TRUE(bitmap->Create(width, height, bitsPerPixel, order, 0));
    const Kernel::PixelLayout layout = bitmap->GetLayout();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Alpha rises by 20 a column from 40. Beyond column 10 it passes 255, and the shift by
            // 24 below drops the excess: column 11 gives 260, stored as 4.
            const DWORD alpha = layout.HasAlpha() ? DWORD(40 + 20 * x) : 0xFF;
            Kernel::PackColour(order, layout, RGB(BYTE(30 * x), BYTE(50 * y), BYTE(7 * x + 11 * y)) | (alpha << 24),
                               bitmap->GetBits(CPoint(x, y)));
        }
    return bitmap;
}

// Unpacking to one packed colour lets pixels of different layouts be compared, such as 16-bit grey
// with alpha against 32-bit colour.
DWORD PixelAt(const Kernel::CBaseBitmap& bitmap, int x, int y)
{
    return Kernel::UnpackColour(bitmap.GetColourOrder(), bitmap.GetLayout(), bitmap.GetBits(CPoint(x, y)));
}

Kernel::CPtr<LvxFilterWrapper> Wrap(LockedBitmap* bitmap)
{
    Kernel::CPtr<LvxFilterWrapper> wrapper(new LvxFilterWrapper);
    wrapper->SetBitmap(bitmap);
    return wrapper;
}

// Decodes bytes with a program filter into a new bitmap; none when the filter fails or does not
// hand back a wrapper around that very bitmap.
Kernel::CPtr<CMemoryBitmap> Decode(const OndixGDI::Filter& filter, const std::vector<BYTE>& bytes)
{
    Kernel::CPtr<CMemoryBitmap> target(new CMemoryBitmap);
    tagLvxFilterImportInfo info;
    info.target = target.get();
    const Kernel::CPtr<OndixGDI::CBitmap> result = filter.LoadFromMemory(bytes.data(), bytes.size(), info, nullptr);
    // The cast gives null both for a failed load and for a result of another type, so the two end
    // alike below.
    const auto* wrapper = dynamic_cast<const LvxFilterWrapper*>(result.get());
    if (!wrapper || wrapper->GetBitmap().get() != target.get()) return nullptr;
    return target;
}

} // namespace

TEST(ProgramFilters, ManagerOffersTheProgramFiltersBesideTheLibrarys)
{
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    EXPECT_EQ(manager, CLumivexFilterManager::GetInstance());
    EXPECT_EQ(OndixGDI::FilterManager::m_pInstance, manager);
    EXPECT_FALSE(OndixGDI::FilterManager::s_bAllowSupersample);
    for (const GUID& guid : {GUID_LvxPNGFilter, GUID_LvxHDPhotoFilter, OndixGDI::GUID_FilterPNG}) {
        EXPECT_NE(manager->ImportFilterFromGuid(guid), nullptr);
        EXPECT_NE(manager->ExportFilterFromGuid(guid), nullptr);
    }
    EXPECT_EQ(manager->ExportFilterFromGuid(GUID_LvxHDPhotoFilter)->GetDefaultExtension(), "wdp");
    // Files are recognised by the library's filters, not by the program's.
    EXPECT_EQ(manager->ExportFilterFromExtn("png")->GetGuid(), OndixGDI::GUID_FilterPNG);
}

TEST(ProgramFilters, PngKeepsAlphaAndWritesOnlyTheClipRectangle)
{
    const LvxPNGFilter filter(OndixGDI::Filter::kExport);
    auto picture = Picture(6, 5, 32);
    std::vector<BYTE> whole;
    ASSERT_TRUE(filter.Save(whole, *Wrap(picture.get()), filter.GetExportInfo()));
    auto back = Decode(filter, whole);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBitsPerPixel(), 32);
    EXPECT_EQ(PixelAt(*back, 4, 3), PixelAt(*picture, 4, 3));

    // Right and bottom are exclusive, so this is 3 by 3 pixels and source pixel (2, 1) becomes (0,
    // 0) in the file.
    picture->SetClipRect(CRect(2, 1, 5, 4));
    std::vector<BYTE> part;
    ASSERT_TRUE(filter.Save(part, *Wrap(picture.get()), filter.GetExportInfo()));
    back = Decode(filter, part);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Height(), 3);
    EXPECT_EQ(PixelAt(*back, 0, 0), PixelAt(*picture, 2, 1));

    // Only wrappers around program bitmaps are written; files are not read by path.
    std::vector<BYTE> none;
    EXPECT_FALSE(filter.Save(none, *picture, filter.GetExportInfo()));
    EXPECT_FALSE(filter.Save(none, LvxFilterWrapper(), filter.GetExportInfo()));
    EXPECT_TRUE(none.empty());
    // Starts true so that the check below proves the call clears it.
    bool cancelled = true;
    EXPECT_FALSE(filter.LoadFromFile("any.png", tagLvxFilterImportInfo(), &cancelled));
    EXPECT_FALSE(cancelled);
    // Without a target there is nothing to decode into.
    EXPECT_FALSE(filter.LoadFromMemory(whole.data(), whole.size(), OndixGDI::Filter::tagImportInfo(), nullptr));
}

TEST(ProgramFilters, HDPhotoRoundTripsColourAndAlphaAndWritesGreyWithAlphaAsColourWithAlpha)
{
    const LvxHDPhotoFilter filter(OndixGDI::Filter::kExport);
    // 20 by 18 exceeds the 16 by 16 macroblock of JPEG XR both ways and is no multiple of it, so
    // partly filled blocks at the edges are coded too.
    for (int bits : {24, 32}) {
        auto picture = Picture(20, 18, bits);
        picture->SetResolution(300, 300);
        std::vector<BYTE> bytes;
        ASSERT_TRUE(filter.Save(bytes, *Wrap(picture.get()), filter.GetExportInfo())) << bits;
        auto back = Decode(filter, bytes);
        ASSERT_TRUE(back) << bits;
        EXPECT_EQ(back->GetBitsPerPixel(), bits);
        EXPECT_EQ(back->GetSafeXResolution(), 300);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 20; ++x) ASSERT_EQ(PixelAt(*back, x, y), PixelAt(*picture, x, y)) << x << "," << y;

        bytes.resize(bytes.size() / 2);
        EXPECT_FALSE(Decode(filter, bytes));
    }
    auto greyAlpha = Picture(4, 4, 16, Kernel::ColourOrder::GreyAlpha);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(filter.Save(bytes, *Wrap(greyAlpha.get()), filter.GetExportInfo()));
    auto back = Decode(filter, bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetBitsPerPixel(), 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(PixelAt(*back, x, y), PixelAt(*greyAlpha, x, y)) << x << "," << y;
    EXPECT_FALSE(Decode(filter, std::vector<BYTE>(64, 0x42)));
}

TEST(ProgramFilters, HDPhotoFileSaveWritesAtTheSettingsQualityAndKeepsTheEarlierFileWhenItCannotWrite)
{
    const LvxHDPhotoFilter filter(OndixGDI::Filter::kExport);
    // The process id keeps test runs going on at the same time from writing the same file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("hdphoto-save-" + std::to_string(getpid()) + ".wdp");
    const auto bytesOf = [&] {
        std::ifstream file(path, std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(file), {});
    };
    auto picture = Picture(24, 16, 32);
    struct Case {
        int compression;
        bool lossless;
    };
    std::size_t losslessSize = 0;
    // Order matters: the lossless cases come first and set the size that the lossy case is
    // measured against. Both -1 and 100 must be lossless.
    for (const Case c : {Case{-1, true}, Case{100, true}, Case{20, false}}) {
        SCOPED_TRACE(c.compression);
        OndixGDI::Filter::tagExportInfo info = filter.GetExportInfo();
        info.compression = c.compression;
        ASSERT_TRUE(filter.Save(path, *picture, info)); // any bitmap, not only the program's wrapper
        const std::vector<BYTE> written = bytesOf();
        auto back = Decode(filter, written);
        ASSERT_TRUE(back);
        // Differences are gathered rather than asserted, because at quality 20 at least one pixel
        // has to change for the check below to hold.
        bool same = true;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) same = same && PixelAt(*back, x, y) == PixelAt(*picture, x, y);
        EXPECT_EQ(same, c.lossless);
        if (c.lossless) losslessSize = written.size();
        else EXPECT_LT(written.size(), losslessSize);
    }
    // Red-first colour with alpha cannot be written: the earlier file stays whole and the
    // reason is noted for the message.
    const std::vector<BYTE> earlier = bytesOf();
    // Clears an earlier note, so that a non-empty reason afterwards comes from this save.
    OndixIMG::ImportLib::ClearFailure();
    EXPECT_FALSE(filter.Save(path, *Picture(24, 16, 32, Kernel::ColourOrder::RGB), filter.GetExportInfo()));
    EXPECT_EQ(bytesOf(), earlier);
    EXPECT_FALSE(OndixIMG::ImportLib::GetFailure().empty());
    std::filesystem::remove(path);
}

TEST(ProgramFilters, SaveToMemoryThroughTheProgramFilters)
{
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    auto picture = Picture(5, 4, 32);
    std::vector<BYTE> bytes;
    // 24 bits are asked for a picture whose alpha at column 3 is 40 + 60 = 100, so a dropped or
    // flattened alpha would change the pixel compared below.
    ASSERT_TRUE(manager->Save(*Wrap(picture.get()), bytes, GUID_LvxPNGFilter, 24, 500, false));
    auto back = Decode(*manager->ImportFilterFromGuid(GUID_LvxPNGFilter), bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(PixelAt(*back, 3, 3), PixelAt(*picture, 3, 3)); // alpha kept whatever the bits asked
    // A bitmap that is not a wrapper goes nowhere through the program's filters.
    EXPECT_FALSE(manager->Save(*picture, bytes, GUID_LvxHDPhotoFilter, -1, 0, true));
}

TEST(ProgramFilters, HDPhotoDamagedFilesAreReadWithinTheirBytes)
{
    const LvxHDPhotoFilter filter(OndixGDI::Filter::kExport);
    std::vector<BYTE> file;
    // The temporary picture lives until the end of this full expression, which covers the whole
    // save.
    ASSERT_TRUE(filter.Save(file, *Wrap(Picture(20, 18, 32).get()), filter.GetExportInfo()));
    const auto decodes = [&](const std::vector<BYTE>& bytes) {
        // An exactly sized copy, so that a read past the end is caught by the sanitizer build.
        const auto data = std::make_unique_for_overwrite<BYTE[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), data.get());
        Kernel::CPtr<CMemoryBitmap> target(new CMemoryBitmap);
        tagLvxFilterImportInfo info;
        info.target = target.get();
        return filter.LoadFromMemory(data.get(), bytes.size(), info, nullptr) != nullptr;
    };
    ASSERT_TRUE(decodes(file));
    // Prefixes of 0 to 16 bytes are tried one by one, then 69, 122 and so on in steps of 53, so
    // cuts fall closely at the start and sparsely in the rest.
    for (std::size_t length = 0; length < file.size(); length += length < 16 ? 1 : 53)
        EXPECT_FALSE(decodes(std::vector<BYTE>(file.begin(), file.begin() + std::ptrdiff_t(length)))) << length;

    // The container is a little-endian directory of 12-byte entries (tag, type, count, value)
    // that names the pixel format and where the coded planes lie; the picture plane's header
    // follows "WMPHOTO" with its flags and, in short form, width and height less one.
    const auto put = [](std::vector<BYTE>& bytes, std::size_t at, DWORD value, int count) {
        // Low byte first, and at() throws when a damage would fall outside the file instead of
        // writing past it.
        for (int i = 0; i < count; ++i) bytes.at(at + std::size_t(i)) = BYTE(value >> (8 * i));
    };
    const auto read32 = [&](std::size_t at) {
        // The top byte is widened before its shift, since as an int a value of 128 or more would
        // reach the sign bit.
        return std::size_t(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (std::size_t(file[at + 3]) << 24));
    };
    const std::size_t directory = read32(4);
    // Returns the entry's own offset, not its value, so that a damage can overwrite its fields.
    // Entries start after a two-byte count: the third lies at directory + 2 + 24.
    const auto entry = [&](WORD tag) {
        for (std::size_t i = 0, count = file[directory] | (file[directory + 1] << 8); i < count; ++i) {
            const std::size_t at = directory + 2 + 12 * i;
            if ((file[at] | (file[at + 1] << 8)) == tag) return at;
        }
        ADD_FAILURE() << "no tag " << tag;
        // A missing tag is recorded without stopping, because the lambda returns a value; the zero
        // merely lets evaluation go on.
        return std::size_t(0);
    };
    // Tag and type take two bytes each and the count four, which puts the value at offset 8.
    const auto valueOf = [&](WORD tag) { return read32(entry(tag) + 8); };
    const std::size_t format = valueOf(0xBC01), picture = valueOf(0xBCC0), alpha = valueOf(0xBCC2);
    // Stops here if the offsets were misread, since the damages below would then hit unrelated
    // bytes.
    ASSERT_EQ(std::string(file.begin() + std::ptrdiff_t(picture), file.begin() + std::ptrdiff_t(picture) + 7), "WMPHOTO");
    // Damages that leave a decodable picture may decode; the others must fail, those that
    // made libjxr read wild memory or stop on an assertion included.
    struct Damage {
        const char* name;
        std::size_t at;
        // The next field says how many of its low bytes are written.
        DWORD value;
        int bytes;
        // False means the outcome is open: the decode may succeed or fail, but it must return.
        bool fails;
    };
    // Sizes are stored less one, so 0xFFFF claims 65536, and four bytes at picture + 12 set width
    // and height together. The flag rows combine with the file's own byte by OR to leave its other
    // bits alone.
    const Damage damages[] = {
        {"directory past the end", 4, 0xFFFFFF00, 4, true},
        {"directory of no entries", directory, 0, 2, true},
        {"picture plane past the end", entry(0xBCC0) + 8, 0xFFFFFF00, 4, true},
        {"picture plane longer than the data", entry(0xBCC1) + 8, 0x7FFFFFFF, 4, true},
        {"alpha plane past the end", entry(0xBCC2) + 8, 0xFFFFFF00, 4, true},
        {"alpha plane on the picture plane", entry(0xBCC2) + 8, DWORD(picture), 4, false},
        {"no alpha plane length", entry(0xBCC3) + 8, 0, 4, false},
        {"pixel format past the end", entry(0xBC01) + 8, 0xFFFFFF00, 4, true},
        {"unknown pixel format", format + 15, 0xEE, 1, true},
        {"grey pixel format", format + 15, 0x08, 1, false},
        {"width of 65536", picture + 12, 0xFFFF, 2, true},
        {"height of 65536", picture + 14, 0xFFFF, 2, true},
        {"65536 x 65536", picture + 12, 0xFFFFFFFF, 4, true},
        {"rotated picture plane", picture + 9, file[picture + 9] | 0x0Eu, 1, false},
        {"tiled picture plane", picture + 9, file[picture + 9] | 0x80u, 1, false},
        {"source format and depth 15", picture + 11, 0xFF, 1, true},
        {"alpha plane of another version", alpha + 8, 0xFF, 1, true},
        {"alpha plane 65536 wide", alpha + 12, 0xFFFF, 2, true},
    };
    for (const Damage& d : damages) {
        // A fresh copy for each row keeps damages from adding up.
        std::vector<BYTE> damaged = file;
        put(damaged, d.at, d.value, d.bytes);
        const bool decoded = decodes(damaged);
        EXPECT_TRUE(!d.fails || !decoded) << d.name;
    }
}

// A 297-byte file whose container and picture header claim 30000 x 8000: the data cannot code
// that many blocks, so it is refused before a decoding child starts or its memory is asked.
TEST(ProgramFilters, HDPhotoClaimingMoreThanItsDataCanCodeIsRefusedBeforeDecoding)
{
    const LvxHDPhotoFilter filter(OndixGDI::Filter::kImport);
    {
        // One GiB. This block is the control: an honest file must make the tracker see a request
        // at least as large as the decode needs, otherwise the zero expected later would prove
        // nothing.
        Kernel::AllocationCap::CScope cap(std::uint64_t(1) << 30);
        std::vector<BYTE> own;
        ASSERT_TRUE(filter.Save(own, *Wrap(Picture(20, 18, 24).get()), filter.GetExportInfo()));
        ASSERT_TRUE(Decode(filter, own));
        EXPECT_GE(Kernel::AllocationCap::LargestRequest(), JpegXrDecodeBytes(20, 18)) << "the decode's memory is asked first";
    }
    std::ifstream in(std::filesystem::path(LUMVEX_IMPORTEXPORT_TEST_FILES) / "jpeg-xr-claims-30000x8000.jxr", std::ios::binary);
    const std::vector<BYTE> hostile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Also catches a file that did not open, which would read as empty. The claim amounts to 1875
    // * 500 = 937500 macroblocks, against 297 * 8 = 2376 bits of file.
    ASSERT_EQ(hostile.size(), 297u);
    Kernel::AllocationCap::CScope cap(std::uint64_t(1) << 30);
    EXPECT_FALSE(Decode(filter, hostile));
    EXPECT_EQ(Kernel::AllocationCap::LargestRequest(), 0u);
    JpegXrPixels pixels;
    EXPECT_FALSE(DecodeJpegXr(hostile.data(), hostile.size(), OndixIMG::ImportLib::IsAcceptableSize, pixels))
        << "the decoding child weighs the picture header's claim too";
}

TEST(ProgramFilters, HDPhotoFilesAreRecognisedAndReadWithoutATargetWithinTheTimeLimit)
{
    CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    const LvxHDPhotoFilter filter(OndixGDI::Filter::kImport);
    std::vector<BYTE> file;
    ASSERT_TRUE(filter.Save(file, *Wrap(Picture(20, 18, 24).get()), filter.GetExportInfo()));

    OndixGDI::ImageInfo info;
    ASSERT_TRUE(manager->GetInfo(file.data(), file.size(), info));
    EXPECT_EQ(info.filterGuid, GUID_LvxHDPhotoFilter);
    EXPECT_EQ(info.width, 20);
    EXPECT_EQ(info.height, 18);
    EXPECT_EQ(info.frameCount, 1);
    EXPECT_FALSE(manager->GetInfo(file.data(), 7, info));

    // An import record that names no target decodes into a bitmap of the filter's own.
    const Kernel::CPtr<OndixGDI::CBitmap> read = filter.LoadFromMemory(file.data(), file.size(), {}, nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 20);

    // A decode that has not finished in time fails and its child process is stopped.
    JpegXrPixels pixels;
    EXPECT_FALSE(DecodeJpegXr(file.data(), file.size(), OndixIMG::ImportLib::IsAcceptableSize, pixels,
                              std::chrono::milliseconds(0)));
    // The same bytes succeed under the default limit, so it was the time that made the call above
    // fail.
    EXPECT_TRUE(DecodeJpegXr(file.data(), file.size(), OndixIMG::ImportLib::IsAcceptableSize, pixels));
}

TEST(ProgramFilters, TheTraceExportSimplifiesEachOutlineByTheOptionsSmoothnessAndKeepsItsArea)
{
    // A dark disc of radius 40 on white: its traced outline is a staircase of many corners.
    Kernel::CPtr<CMemoryBitmap> picture(new CMemoryBitmap);
    ASSERT_TRUE(picture->Create(100, 100, 32, Kernel::ColourOrder::BGR, 0));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // The strict comparison takes pixels up to 39 from the centre, so the disc spans 79
            // pixels, columns 11 to 89, well clear of the border.
            const bool inside = (x - 50) * (x - 50) + (y - 50) * (y - 50) < 40 * 40;
            Kernel::PackColour(Kernel::ColourOrder::BGR, picture->GetLayout(), inside ? 0xFF102030u : 0xFFFFFFFFu,
                               picture->GetBits(CPoint(x, y)));
        }
    const auto disc = [&](int smoothness) {
        ExportOptions options;
        options.traceSmoothness = smoothness;
        std::vector<BYTE> bytes;
        EXPECT_TRUE(AutoTraceFilter().Save(bytes, *Wrap(picture.get()), options));
        CSize extent;
        std::vector<OndixGDI::CMetafile::Polygon> polygons;
        EXPECT_TRUE(OndixGDI::CMetafile::ReadPolygons(bytes.data(), bytes.size(), extent, polygons));
        // Takes the first polygon that is not white, which works because the picture has just two
        // colours; with none found the result is empty and fails the size check below.
        const auto found = std::find_if(polygons.begin(), polygons.end(),
                                        [](const auto& polygon) { return polygon.colour != RGB(255, 255, 255); });
        return found == polygons.end() ? std::vector<CPoint>() : found->points;
    };
    // Shoelace formula, joining the last point back to the first. A 4 by 3 rectangle from the
    // origin sums to 24 and gives 12; the absolute value makes the direction of the outline
    // irrelevant.
    const auto area = [](const std::vector<CPoint>& points) {
        double twice = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const CPoint a = points[i], b = points[(i + 1) % points.size()];
            twice += double(a.x) * b.y - double(b.x) * a.y;
        }
        return std::abs(twice) / 2;
    };
    const std::vector<CPoint> sharp = disc(0), smooth = disc(100);
    ASSERT_GT(sharp.size(), 100u);
    EXPECT_LT(smooth.size(), sharp.size() / 4) << "smoothness 100 allows 4 px off a 80 px outline";
    EXPECT_GE(smooth.size(), 8u);
    // The tolerance is relative, so the units of the metafile do not matter.
    EXPECT_NEAR(area(smooth), area(sharp), area(sharp) * 0.05);
}
