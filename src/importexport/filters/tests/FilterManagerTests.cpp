/*
 * Checks the filter manager end to end: pictures are written to a scratch folder and loaded back,
 * filter strings are taken apart, and export settings go through a real registry. The fixture
 * points the configuration folder into the scratch folder before it starts the registry, so stored
 * settings do not pass from one test to the next. The manager itself is one shared object that
 * outlives the tests. The last test needs no stored settings and looks at how export settings are
 * assigned.
 */
#include "src/importexport/filters/ExportOptions.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/LibBMP.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

using namespace Kernel::SupportedFormat;

// Each test starts with an empty per-user registry and a folder of its own.
struct LumivexFilterManagerTest : ::testing::Test {
    // Declared first, so it exists before the constructor body uses it, and it is destroyed after
    // the destructor body has closed the registry.
    ScratchFolder folder{"filter-manager"};
    std::filesystem::path TempPath(const char* name) const { return folder / name; }

    LumivexFilterManagerTest()
    {
        // Must come before InitInstance, so that the per-user registry finds its place inside the
        // scratch folder.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    }
    ~LumivexFilterManagerTest() override { OCAppRegistry::ExitInstance(); }

    OCRegistry& Registry() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser); }

    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
};

Kernel::CPtr<CMemoryBitmap> Solid(int width, int height, int bitsPerPixel, DWORD colour)
{
    Kernel::CPtr<CMemoryBitmap> bitmap(new CMemoryBitmap);
    // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function that
    // returns void.
    EXPECT_TRUE(bitmap->Create(width, height, bitsPerPixel, Kernel::ColourOrder::BGR, 0));
    bitmap->Clear(colour);
    return bitmap;
}

} // namespace

TEST_F(LumivexFilterManagerTest, LoadsFilesIntoProgramBitmapsWithTheirResolution)
{
    // The top byte is alpha: 0x80 makes the picture half transparent, which the transparency check
    // after loading relies on.
    auto picture = Solid(7, 3, 32, 0x80102030);
    OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterBMP);
    info.transparent = true;
    info.xResolution = 300;
    const std::filesystem::path path = TempPath("picture.bmp");
    ASSERT_TRUE(manager.Save(*picture, path, OndixGDI::GUID_FilterBMP, info));
    Kernel::CPtr<LockedBitmap> loaded = manager.LoadBitmapFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 7);
    EXPECT_EQ(loaded->GetBitsPerPixel(), 32);
    // BMP stores whole pixels per metre: 300 per inch becomes 11811, which converts back to
    // 299.9994, so getting 300 again depends on rounding.
    EXPECT_EQ(loaded->GetSafeXResolution(), 300);
    EXPECT_TRUE(loaded->IsTransparent());

    // The name promises a PNG but the content does not, so no filter may accept it. The temporary
    // stream closes at the end of the statement, before the file is loaded.
    std::ofstream(TempPath("text.png")) << "not a picture";
    // Starts as true so that the check below proves the load cleared it: an unreadable file is a
    // failure, not a cancellation.
    bool cancelled = true;
    EXPECT_FALSE(manager.LoadBitmapFile(TempPath("text.png"), &cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(manager.LoadBitmapFile(TempPath("missing.png")));

    std::vector<BYTE> dib;
    ASSERT_TRUE(OndixIMG::LibBMP::Save(dib, *picture, {}, true));
    EXPECT_TRUE(manager.LoadBitmapFromDIB(dib.data(), dib.size()));
    EXPECT_FALSE(manager.LoadBitmapFromDIB(nullptr, 0));
}

TEST_F(LumivexFilterManagerTest, LoadsEveryFrameOfAnAnimation)
{
    // Red is in the lowest byte and blue in the third. Three different colours let the check on
    // the second frame notice a wrong order.
    auto red = Solid(4, 4, 32, 0xFF0000FF), green = Solid(4, 4, 32, 0xFF00FF00), blue = Solid(4, 4, 32, 0xFFFF0000);
    OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterGIF);
    // One delay is given for three frames, and the loaded delays are each expected to match it.
    info.frameDelays = {0.1};
    const std::filesystem::path path = TempPath("three.gif");
    ASSERT_TRUE(manager.SaveAnimation(path, {red.get(), green.get(), blue.get()}, OndixGDI::GUID_FilterGIF, info));

    OndixGDI::ImageInfo image;
    ASSERT_TRUE(manager.GetInfo(path, image));
    EXPECT_EQ(image.frameCount, 3);
    std::vector<Kernel::CPtr<LockedBitmap>> frames;
    ASSERT_TRUE(manager.LoadFrames(path, frames, image, nullptr));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(image.canvasWidth, 4);
    // GIF counts in hundredths of a second, so 0.1 is 10 ticks; rounding to whole ticks avoids
    // comparing floating-point values exactly.
    for (double delay : image.frameDelays) EXPECT_EQ(std::lround(delay * 100), 10);
    // The pixel is unpacked with the frame's own colour order and layout, so the test does not
    // depend on how the loader arranges its bytes.
    EXPECT_EQ(Kernel::UnpackColour(frames[1]->GetColourOrder(), frames[1]->GetLayout(), frames[1]->GetBits(CPoint(2, 2))),
              0xFF00FF00u);
}

TEST_F(LumivexFilterManagerTest, OpenFilterStringStartsWithEveryPictureReadThenTheNativeEntryWhenAsked)
{
    const std::string native = OCResString(IDS_NATIVE_FILES, ImportExportStrings::Module()).str() + " (*.Vxd)|*.Vxd|";
    for (const bool nativeFirst : {true, false}) {
        SCOPED_TRACE(nativeFirst);
        std::string filter;
        EXPECT_EQ(manager.GetOpenFilterString(filter, nativeFirst, 0, false), 1) << "the first entry is selected";
        // The string is a run of description and wildcard pairs, each part ended by a bar. The
        // first two bars therefore enclose the wildcards of the first entry.
        const size_t description = filter.find('|'), wildcards = filter.find('|', description + 1);
        ASSERT_NE(wildcards, std::string::npos) << filter;
        EXPECT_EQ(filter.rfind("All Pictures (", 0), 0u) << filter;
        // With a semicolon at both ends, a pattern can be sought whole: "*.jpg;*.tiff" becomes
        // ";*.jpg;*.tiff;", where ";*.tiff;" is found and ";*.tif;" is not.
        const std::string all = ";" + filter.substr(description + 1, wildcards - description - 1) + ";";
        for (const auto& format : manager.GetImportFilters())
            for (const std::string& extension : format->GetExtensions())
                EXPECT_NE(all.find(";*." + extension + ";"), std::string::npos) << extension;
        EXPECT_EQ(all.find(";*.Vxd;") != std::string::npos, nativeFirst);
        // The native entry has to begin right after the second bar when asked for. Otherwise the
        // search gives npos, or at least another position, and the comparison is false as
        // expected.
        EXPECT_EQ(filter.find(native) == wildcards + 1, nativeFirst) << "the native entry comes second";
        // Each format's own entry is listed once, PNG's too (the library's and the program's filter).
        const std::string png = manager.ImportFilterFromGuid(OndixGDI::GUID_FilterPNG)->GetExtDescription() + "|*.png|";
        const size_t first = filter.find(png);
        ASSERT_NE(first, std::string::npos) << filter;
        // Searching again one character past the first hit would find a second copy of the entry.
        EXPECT_EQ(filter.find(png, first + 1), std::string::npos) << filter;
    }
    std::string tubes;
    // The native entry is asked for as well, yet the string must hold the tubes entry alone:
    // tubesOnly takes precedence.
    EXPECT_EQ(manager.GetOpenFilterString(tubes, true, 0, true), 1);
    EXPECT_EQ(tubes, OCResString(IDS_PSP_TUBES_FILTER, ImportExportStrings::Module()).str());
}

TEST_F(LumivexFilterManagerTest, LastExportFiltersAreRemembered)
{
    // Nothing is stored yet, so these are the defaults; the test needs the fixture's empty
    // registry for them.
    EXPECT_EQ(manager.GetLastExportFilter(true), OndixGDI::GUID_FilterGIF);
    EXPECT_EQ(manager.GetLastExportFilter(false), OndixGDI::GUID_FilterPNG);
    manager.SetLastExportFilter(OndixGDI::GUID_FilterJPEG, false);
    EXPECT_EQ(manager.GetLastExportFilter(false), OndixGDI::GUID_FilterJPEG);
    // Storing a filter for still pictures must leave the one for animations as it was.
    EXPECT_EQ(manager.GetLastExportFilter(true), OndixGDI::GUID_FilterGIF);
    EXPECT_EQ(Registry().GetString("Import/Export", "LastGraphicExport"), OndixGDI::GUID_FilterJPEG.ToString());
}

TEST_F(LumivexFilterManagerTest, ExportOptionsRoundTripPerFilter)
{
    ExportOptions options;
    manager.LoadExportOptions(options, OndixGDI::GUID_FilterPNG);
    options.compression = 3;
    options.interlaced = true;
    options.canvasColour = RGB(1, 2, 3);
    options.includeLayers = true;
    options.traceTolerance = 99;
    manager.SaveExportOptions(options, OndixGDI::GUID_FilterPNG);
    // The section name is the prefix joined directly to the extension. The fallback of -1 tells a
    // missing value from the stored 3.
    EXPECT_EQ(Registry().GetInt("ExportOptionspng", "Compression", -1), 3);
    EXPECT_FALSE(Registry().GetValueNameList("ExportOptionspng").empty());

    // A new object, so the changed values checked below can have come only from the registry.
    ExportOptions back;
    manager.LoadExportOptions(back, OndixGDI::GUID_FilterPNG);
    EXPECT_EQ(back.filterGuid, OndixGDI::GUID_FilterPNG);
    EXPECT_EQ(back.compression, 3);
    EXPECT_TRUE(back.interlaced);
    EXPECT_EQ(back.canvasColour, RGB(1, 2, 3));
    EXPECT_TRUE(back.includeLayers);
    EXPECT_EQ(back.traceTolerance, ExportOptions::kDefaultTraceTolerance); // not stored

    // An identifier that names no export filter reads and writes nothing.
    ExportOptions untouched;
    manager.LoadExportOptions(untouched, GUID{1});
    EXPECT_EQ(untouched.filterGuid, GUID_NULL);
    // Comparing the whole list of sections before and after catches a new section under whatever
    // name.
    const std::vector<std::string> sections = Registry().GetKeyList("");
    manager.SaveExportOptions(options, GUID{1});
    EXPECT_EQ(Registry().GetKeyList(""), sections);
}

TEST_F(LumivexFilterManagerTest, StoredExportOptionsAreBroughtWithinTheFilter)
{
    // The fields up to colours go into the registry; the expected ones are what loading must make
    // of them.
    struct Case {
        const char* name;
        GUID filter;
        DWORD pixelFormat;
        int compression;
        int colours;
        DWORD expectedFormat;
        int expectedCompression;
        int expectedColours;
    };
    // Worked through: a quality of 0 rises to 1 and 250 falls to 100; a 4-bit palette has 2 to the
    // power 4, or 16, entries, so 256 colours become 16; and Grey8 asked of GIF turns into the
    // 8-bit palette format with its 256 colours kept.
    const Case cases[] = {
        {"JPEG cannot write RGBA", OndixGDI::GUID_FilterJPEG, RGBA32, 50, 256, RGB24, 50, 256},
        {"JPEG quality below its range", OndixGDI::GUID_FilterJPEG, RGB24, 0, 256, RGB24, 1, 256},
        {"JPEG quality above its range", OndixGDI::GUID_FilterJPEG, RGB24, 250, 256, RGB24, 100, 256},
        {"256 colours in a 4-bit palette", OndixGDI::GUID_FilterGIF, Palette4, 0, 256, Palette4, 0, 16},
        {"grey asked of a palette format", OndixGDI::GUID_FilterGIF, Grey8, 0, 256, Palette8, 0, 256},
    };
    for (const Case& c : cases) {
        // Both sections are emptied so that no case reads what the one before it stored.
        Registry().DeleteKey("ExportOptionsjpg");
        Registry().DeleteKey("ExportOptionsgif");
        ExportOptions stored;
        stored.pixelFormat = int(c.pixelFormat);
        stored.compression = c.compression;
        stored.numColours = c.colours;
        stored.transparent = true;
        const std::string section = "ExportOptions" + manager.ExportFilterFromGuid(c.filter)->GetDefaultExtension();
        // Written by the options themselves rather than through the manager, so the unsuitable
        // values reach the registry whatever the manager's own saving does. The section must be
        // named as LoadExportOptions builds it, or the load would not see them.
        stored.SaveToRegistry(section);

        ExportOptions loaded;
        manager.LoadExportOptions(loaded, c.filter);
        EXPECT_EQ(DWORD(loaded.pixelFormat), c.expectedFormat) << c.name;
        EXPECT_EQ(loaded.compression, c.expectedCompression) << c.name;
        EXPECT_EQ(loaded.numColours, c.expectedColours) << c.name;
        // Transparency follows what the format allows, whatever was stored.
        EXPECT_EQ(loaded.transparent, manager.GetExportCaps(c.filter).SupportsTransparent(DWORD(loaded.pixelFormat))) << c.name;
    }
}

TEST_F(LumivexFilterManagerTest, AssigningLibrarySettingsKeepsTheProgramsOwn)
{
    ExportOptions options;
    options.includeLayers = true;
    options.traceTolerance = 7;
    options.traceSmoothness = 3;
    OndixGDI::Filter::tagExportInfo library = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterTIFF);
    library.compression = 2;
    // The source is a plain library record: its compression arrives, while the program's own
    // fields, which it does not have, keep their values.
    options = library;
    EXPECT_EQ(options.compression, 2);
    EXPECT_TRUE(options.includeLayers);
    EXPECT_EQ(options.traceTolerance, 7);

    ExportOptions other;
    // The static type is the library's but the object is a full ExportOptions. Assignment must go
    // by the object's real type and copy the program's fields too, so includeLayers falls back to
    // false and the smoothness of 3 becomes 0.
    const OndixGDI::Filter::tagExportInfo& asLibrary = other;
    options = asLibrary;
    EXPECT_FALSE(options.includeLayers);
    EXPECT_EQ(options.traceTolerance, ExportOptions::kDefaultTraceTolerance);
    EXPECT_EQ(options.Clone()->traceSmoothness, 0);
}
