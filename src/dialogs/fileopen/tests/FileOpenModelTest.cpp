// What the file-open dialog starts with and what its preview shows of documents of both
// native generations and of plain pictures.
#include "src/dialogs/fileopen/FileOpenModel.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/testing/CompoundFileWriter.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/nativeformat/NativeDocument.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Gives each test its own scratch folder and an open settings registry, which is closed again in
// the destructor. The two helpers write documents into that folder and return their paths.
struct FileOpenModelTest : ::testing::Test {
    ScratchFolder folder{"fileopen"};
    FileOpenModelTest()
    {
        // Set before InitInstance, so that a configuration path looked up from there on leads into
        // the scratch folder.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        // The tests count on starting with the preview on; the toggle test, for one, expects its
        // first TogglePreview to turn it off.
        GetPreferences().SetShowFilePreview(true);
    }
    ~FileOpenModelTest() override { OCAppRegistry::ExitInstance(); }

    // Saves a real document with one RGB layer of the given size through the native writer, so the
    // preview is tested on what the program itself writes.
    std::filesystem::path SavedDocument(const char* name, CSize size)
    {
        CTavrinDoc doc;
        doc.SetSize(size);
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(size, ColourMode::RGB, 8, false);
        doc.AddLayer(std::move(layer), true);
        const std::filesystem::path path = folder / name;
        EXPECT_TRUE(CNativeDocument(doc).SaveToFile(path));
        return path;
    }

    // An older compound file: "Contents" of the stream schema with a header when the schema
    // has one, and a "Flat" picture of 8 x 6.
    std::filesystem::path CompoundDocument(int schema, CSize size)
    {
        CMemFile contents;
        {
            // The block ends the archive before contents is read: an archive buffers its output
            // and flushes it when it is closed.
            CArchive ar(&contents, CArchive::store);
            ar << LONG(schema);
            // Schema 18 with a size of 44 x 33 writes 18, 10, 44, 33; schema 17 writes just 17, so
            // its preview has no size to report.
            if (schema >= 18) ar << LONG(10) << LONG(size.cx) << LONG(size.cy);
        }
        CMemoryBitmap pixels;
        // The picture is 8 x 6 whatever the document's size, so a label of 44 or 33 can only have
        // come from the header and not from the picture.
        pixels.CreateBitmap(8, 6, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF0000FF);
        Kernel::CPtr<OndixGDI::CLtBitmap> picture(new OndixGDI::CLtBitmap);
        EXPECT_TRUE(picture->CreateFromBaseBitmap(pixels));
        Kernel::CPtr<OndixGDI::CBitmap> image(picture.get());
        CMemFile flat;
        {
            // Closed by its block for the same reason as above: flat must be complete before
            // WriteCompoundFile takes its data.
            CArchive ar(&flat, CArchive::store);
            ar << LONG(0);
            EXPECT_TRUE(CLumivexFilterManager::GetInstance()->SerializeImage(ar, image, OndixGDI::GUID_FilterPNG));
        }
        const std::filesystem::path path = folder / ("older" + std::to_string(schema) + ".vxd");
        EXPECT_TRUE(WriteCompoundFile(path, {{"Contents", contents.Data()}, {"Flat", flat.Data()}}));
        return path;
    }
};

} // namespace

// Runs one model over a table of files, comparing whether a picture comes back and the exact label
// texts. A file can have a picture and still have bare labels, as schema 17 does, and the empty
// path stands for no selection.
TEST_F(FileOpenModelTest, ThePreviewShowsWhatEachKindOfFileSays)
{
    const std::filesystem::path png = folder / "plain.png";
    CMemoryBitmap pixels;
    pixels.CreateBitmap(300, 200, 24, Kernel::ColourOrder::BGR, 0, true, 0xFF00FF00);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(CLumivexFilterManager::GetInstance()->Save(pixels, bytes, OndixGDI::GUID_FilterPNG, 24, 6, false));
    {
        // The block closes the stream, so the whole picture is on disk before the preview reads
        // it.
        std::ofstream out(png, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::ofstream(folder / "notes.txt") << "not a picture";

    const struct {
        std::filesystem::path path;
        bool picture;
        std::array<std::string, 3> labels;
    } cases[] = {
        {SavedDocument("still.Vxd", {400, 300}), true, {"Width 400", "Height 300", "Bits/Pixel 32"}},
        {CompoundDocument(18, {44, 33}), true, {"Width 44", "Height 33", "Bits/Pixel 32"}},
        {CompoundDocument(17, {44, 33}), true, {"Width", "Height", "Bits/Pixel"}},
        {png, true, {"Width 300", "Height 200", "Bits/Pixel 24"}},
        {folder / "notes.txt", false, {"Width", "Height", "Bits/Pixel"}},
        {{}, false, {"Width", "Height", "Bits/Pixel"}},
    };
    const CFileOpenModel model(FileOpenRequest{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        const FilePreviewInfo preview = model.Preview(c.path);
        EXPECT_EQ(preview.picture != nullptr, c.picture);
        if (preview.picture) {
            // The picture may be larger than the preview square, up to three times its side; the
            // dialog scales it down to fit.
            EXPECT_LE(preview.picture->Width(), CFileOpenModel::kPreviewSide * 3);
        }
        EXPECT_EQ(CFileOpenModel::Labels(preview), c.labels);
    }
}

// Toggling has to act on the model at once and also reach the preferences, from which a later
// model takes its starting state. The second toggle shows that the same model recovers its
// preview.
TEST_F(FileOpenModelTest, TurningThePreviewOffEmptiesItAndIsRemembered)
{
    const std::filesystem::path document = SavedDocument("still.Vxd", {40, 30});
    CFileOpenModel model(FileOpenRequest{});
    model.TogglePreview();
    EXPECT_FALSE(GetPreferences().GetShowFilePreview());
    EXPECT_EQ(model.Preview(document).picture, nullptr);
    EXPECT_FALSE(CFileOpenModel(FileOpenRequest{}).IsPreviewEnabled()) << "the next dialog starts with it off";
    model.TogglePreview();
    EXPECT_NE(model.Preview(document).picture, nullptr);
}

// Goes through the fallback in order: the HDR folder missing, then present but empty, then set.
// The first two must give the general open folder.
TEST_F(FileOpenModelTest, HdrSourcesStartInTheirFolderOrElseTheOpenFolder)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    WriteSetting(registry, kOpenDir, "/pictures");
    FileOpenRequest hdr;
    hdr.hdrSources = true;
    EXPECT_EQ(CFileOpenModel(hdr).GetInitialFolder(), "/pictures") << "HdrSourcesDir not set";
    WriteSetting(registry, kHdrSourcesDir, "");
    EXPECT_EQ(CFileOpenModel(hdr).GetInitialFolder(), "/pictures") << "HdrSourcesDir empty";
    WriteSetting(registry, kHdrSourcesDir, "/hdr");
    EXPECT_EQ(CFileOpenModel(hdr).GetInitialFolder(), "/hdr");
    // An ordinary request must ignore the HDR folder even though it is now set.
    EXPECT_EQ(CFileOpenModel(FileOpenRequest{}).GetInitialFolder(), "/pictures");
}

// A request for picture tubes must narrow the filter to that type, with the one-based index on the
// first entry and no general picture type such as PNG offered.
TEST_F(FileOpenModelTest, PictureTubesOnlyOfferTheirOneFileType)
{
    FileOpenRequest tubes;
    tubes.pictureTubesOnly = true;
    const CFileOpenModel model(tubes);
    EXPECT_EQ(model.GetFilterIndex(), 1);
    EXPECT_NE(model.GetFilter().find("*.PspTube"), std::string::npos);
    EXPECT_EQ(model.GetFilter().find("*.png"), std::string::npos);
}
