/*
 * Checks that a print layout survives being stored and read, both as bytes and through files, and
 * that a failed read leaves the target layout untouched. Sources are real documents saved to a
 * scratch folder and opened through the document template, so the tests can count open documents
 * and see who closes them. A layout refers to a source in two separate ways, from its list of
 * images and from the pictures of its spreads, and the two behave differently when a source is
 * missing. Older schemas are covered by records written by hand.
 */
#include "src/print/PrintLayoutFile.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "platform/testing/ScratchFolder.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/tests/LayoutTestDocs.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The layout record of an older schema, written field by field: a contact sheet of 2 x 5 cells.
std::vector<BYTE> OlderLayoutBytes(int schema)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    OCFF::SerializeSchema(ar, schema);
    std::string name = "older";
    if (schema >= 11) OCFF::Serialize(ar, name);
    ar << BYTE(1);
    CSize page(12240, 15840);
    OCFF::Serialize(ar, page);
    if (schema >= 12) {
        unsigned long mode = CPrintLayoutDoc::ContactSheet;
        OCFF::Serialize(ar, mode);
        // Rows come before columns: 5 rows of 2. The test reads back the 5 and the last value, the
        // vertical gap of 200.
        ar << CRect(360, 360, 360, 360) << LONG(5) << LONG(2) << LONG(1000) << LONG(1200) << 100.0 << 200.0;
        ar << LONG(2) << LONG(3) << LONG(1);
        for (int i = 0; i < 8; ++i) ar << true;
        // The 45 is the border width and 0xFF00 the label colour, both values that the test looks
        // for after loading.
        ar << true << LONG(45) << DWORD(0xFF) << true << DWORD(0xFF00);
        const LOGFONTW font = DefaultLabelFont();
        // The size goes in front of the raw font structure. The test of damaged files changes just
        // this number.
        ar << WORD(sizeof font);
        ar.Write(&font, sizeof font);
        DefaultLabelFormat().Serialize(ar);
        if (schema >= 13) ar << false;
    }
    // The number of spreads, followed by that many objects; here a single empty spread.
    ar << LONG(1);
    ar.WriteObject(std::make_unique<CLayoutSpread>().get());
    return file.Data();
}

// Holds the folder and the template shared by the tests below. A typical run saves sources with
// SaveSource, opens them into a layout with Fill, stores that layout and reads it into a second
// one with the same template. Each test gets a fresh fixture, so the count of open documents
// starts again every time.
class PrintLayoutFileTest : public testing::Test {
protected:
    // A native document of one colour saved in the scratch folder.
    std::filesystem::path SaveSource(const std::string& name, CSize size)
    {
        auto doc = LayoutTestDocs::MakeDoc(size, 96, ColourMode::RGB, 0xFF2040A0);
        const std::filesystem::path path = folder / name;
        // EXPECT is needed here because the ASSERT macros return without a value and do not
        // compile in a function that returns one. The document itself is gone on return; only its
        // file remains.
        EXPECT_TRUE(CDocumentFile(*doc, docTemplate).OnSaveDocument(path));
        return path;
    }
    // A layout of the template's documents opened from the files, each an image and a picture.
    void Fill(CPrintLayoutDoc& layout, const std::vector<std::filesystem::path>& files)
    {
        layout.SetDocTemplate(&docTemplate);
        CLayoutSpread* spread = layout.AddSpread();
        for (const auto& file : files) {
            CTavrinDoc* doc = docTemplate.OpenDocumentFile(file);
            // A failure here ends Fill but not the test that called it.
            ASSERT_NE(doc, nullptr);
            // Passing false keeps the document with the template. The small crop is unlikely to be
            // a default, so finding it after loading shows that it was stored.
            layout.AddImage(doc, false)->SetCropRect(CRect(1, 2, 5, 6));
            spread->Add(std::make_unique<CLayoutPicture>(doc))->PlaceImage(CRect(100, 200, 1540, 1640));
        }
    }
    std::vector<std::filesystem::path> ImagePaths(const CPrintLayoutDoc& layout)
    {
        std::vector<std::filesystem::path> paths;
        for (int i = 0; i < layout.GetImageCount(); ++i) paths.push_back(layout.GetImage(i)->GetDocument()->GetPathName());
        return paths;
    }

    // Members are destroyed in reverse order, so the template goes before the folder that its
    // documents were opened from.
    ScratchFolder folder{"print-layout"};
    CTavrinDocTemplate docTemplate;
};

TEST_F(PrintLayoutFileTest, ALayoutReadsBackToTheSameBytes)
{
    CPrintLayoutDoc layout;
    Fill(layout, {SaveSource("a.Vxd", CSize(40, 30)), SaveSource("b.Vxd", CSize(20, 50))});
    layout.m_name = "Holiday";
    layout.m_mode = CPrintLayoutDoc::PrintLayout;
    // The settings here are given distinct values so that a field lost or read out of order
    // changes the bytes of the second store.
    layout.m_gapX = 123.5;
    layout.m_label = true;
    layout.m_placement = CPrintLayoutDoc::CustomSize;
    layout.m_singleImagePosition = CPoint(7, 9);
    // Adds a token of a chosen class to the label format, so the list of tokens has to be rebuilt
    // with the right types.
    layout.m_labelFormat.InsertAt(1, std::make_unique<CSequenceToken>(3, 4));
    const std::vector<BYTE> bytes = layout.StoreToBytes();

    CPrintLayoutDoc again;
    again.SetDocTemplate(&docTemplate);
    const int documents = docTemplate.GetDocumentCount();
    again.LoadFromBytes(bytes);
    // Comparing the bytes covers the stored fields at once, also those without a check of their
    // own below.
    EXPECT_EQ(again.StoreToBytes(), bytes);
    EXPECT_EQ(docTemplate.GetDocumentCount(), documents); // every source was open already
    EXPECT_EQ(again.m_name, "Holiday");
    EXPECT_EQ(ImagePaths(again), ImagePaths(layout));
    EXPECT_EQ(again.GetImage(1)->GetCropRect(), CRect(1, 2, 5, 6));
    ASSERT_EQ(again.GetSpread(0)->GetCount(), 2);
    // In print layout mode cell 1 is the second picture of the spread, so this checks its stored
    // placement.
    EXPECT_EQ(again.GetCellRect(1), CRect(100, 200, 1540, 1640));
}

TEST_F(PrintLayoutFileTest, OlderSchemasReadWithTheirDefaults)
{
    for (int schema : {11, 12, 13}) {
        CPrintLayoutDoc layout;
        layout.LoadFromBytes(OlderLayoutBytes(schema));
        EXPECT_EQ(layout.m_name, "older");
        EXPECT_EQ(layout.GetSpreadCount(), 1);
        EXPECT_EQ(layout.GetPageSize(), CSize(12240, 15840));
        if (schema == 11) {
            // Schema 11 has no settings block, so the mode and the grid of 4 rows come from
            // defaults. Its layout kind is 2, while the later schemas read as 1.
            EXPECT_EQ(layout.m_mode, DWORD(CPrintLayoutDoc::PrintLayout));
            EXPECT_EQ(layout.m_layoutKind, 2);
            EXPECT_EQ(layout.m_rows, 4);
            continue;
        }
        EXPECT_EQ(layout.m_layoutKind, 1) << schema;
        EXPECT_EQ(layout.m_mode, DWORD(CPrintLayoutDoc::ContactSheet));
        EXPECT_EQ(layout.m_rows, 5);
        EXPECT_EQ(layout.m_gapY, 200.0);
        EXPECT_EQ(layout.m_borderWidth, 45);
        EXPECT_EQ(layout.m_labelColour, 0xFF00u);
        // Schemas 12 and 13 do not hold the single image settings either; they come out as one
        // square inch at the page corner.
        EXPECT_EQ(layout.m_placement, int(CPrintLayoutDoc::CustomSize));
        EXPECT_EQ(layout.m_singleImageSize, CSize(1440, 1440));
        EXPECT_EQ(layout.m_singleImagePosition, CPoint(0, 0));
    }
    // Opened into a layout, settings the file does not hold start from their defaults.
    const std::vector<BYTE> older = OlderLayoutBytes(11);
    std::ofstream(folder / "older.qzv", std::ios::binary).write(reinterpret_cast<const char*>(older.data()), std::streamsize(older.size()));
    CPrintLayoutDoc layout;
    // The 7 must not survive: a setting absent from the file goes back to its default of 4 and
    // does not keep what the layout had before.
    layout.m_rows = 7;
    std::string error;
    ASSERT_TRUE(PrintLayoutFile::Open(layout, folder / "older.qzv", error)) << error;
    EXPECT_EQ(layout.m_rows, 4);
    EXPECT_EQ(layout.m_mode, DWORD(CPrintLayoutDoc::PrintLayout));
}

TEST_F(PrintLayoutFileTest, WithoutStoredImagesTheLayoutKeepsNoSources)
{
    CPrintLayoutDoc layout;
    Fill(layout, {SaveSource("a.Vxd", CSize(40, 30))});
    layout.m_mode = CPrintLayoutDoc::PrintLayout;
    layout.m_storeImages = false;
    const std::vector<BYTE> bytes = layout.StoreToBytes();
    const std::string path = (folder / "a.Vxd").string();
    // The bytes are searched for the path itself, because a source must be left out of the
    // pictures as well as the list of images.
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), path.begin(), path.end()), bytes.end());

    CPrintLayoutDoc again;
    again.SetDocTemplate(&docTemplate);
    again.LoadFromBytes(bytes);
    EXPECT_TRUE(again.m_storeImages); // its own flag is kept
    EXPECT_EQ(again.GetImageCount(), 0);
    // The picture stays in its place with a null source, so the arrangement can be used again with
    // other images.
    EXPECT_EQ(again.GetSpread(0)->GetAt(0)->GetSource(), nullptr);
    EXPECT_EQ(again.GetCellRect(0), CRect(100, 200, 1540, 1640));

    // Copying a layout takes its settings without images and leaves its flag off.
    CPrintLayoutDoc copy;
    layout.m_storeImages = true;
    layout.m_rows = 7;
    ASSERT_TRUE(copy.CopyLayoutFrom(layout));
    // The copy changes its source: the flag set to true just above is off afterwards, so a caller
    // that needs it has to set it again.
    EXPECT_FALSE(layout.m_storeImages);
    EXPECT_EQ(copy.m_rows, 7);
    EXPECT_EQ(copy.GetImageCount(), 0);
    EXPECT_EQ(copy.GetSpread(0)->GetCount(), 1);

    // A layout given another's settings keeps its own images (the print studio's strip shows
    // them), and a source whose form does not read leaves it as it was.
    CPrintLayoutDoc plain;
    plain.m_mode = CPrintLayoutDoc::ContactSheet;
    ASSERT_TRUE(layout.CopyLayoutFrom(plain));
    EXPECT_EQ(layout.GetImageCount(), 1);
    EXPECT_EQ(layout.m_mode, DWORD(CPrintLayoutDoc::ContactSheet));
    EXPECT_EQ(layout.m_rows, 4);
    // The spreads are replaced along with the settings. The plain layout has none, so the one that
    // Fill made is gone, while the image stays.
    EXPECT_EQ(layout.GetSpreadCount(), 0);
    // A grid of 0 rows is what makes the stored form fail to read. The mode is changed as well so
    // that a partly applied copy would show.
    plain.m_rows = 0;
    plain.m_mode = CPrintLayoutDoc::SingleImage;
    EXPECT_FALSE(layout.CopyLayoutFrom(plain));
    EXPECT_EQ(layout.m_mode, DWORD(CPrintLayoutDoc::ContactSheet));
    EXPECT_EQ(layout.m_rows, 4);
    EXPECT_EQ(layout.GetImageCount(), 1);
}

TEST_F(PrintLayoutFileTest, MissingSourcesAreDroppedAndSharedOnesOpenOnce)
{
    const auto a = SaveSource("a.Vxd", CSize(4, 3)), b = SaveSource("b.Vxd", CSize(5, 3)),
               c = SaveSource("c.Vxd", CSize(6, 3));
    std::string error;
    {
        CPrintLayoutDoc layout;
        // The file c is listed twice, giving two images and two pictures of one source. The inner
        // scope ends this layout before its documents are closed.
        Fill(layout, {a, b, c, c});
        ASSERT_TRUE(PrintLayoutFile::Save(layout, folder / "l.qzv", error)) << error;
    }
    while (docTemplate.GetDocumentCount() > 0) docTemplate.CloseDocument(docTemplate.GetDocument(0));
    // With the documents closed, Open has to read the sources from disk, and b can no longer be
    // found.
    std::filesystem::remove(b);

    CPrintLayoutDoc layout;
    layout.SetDocTemplate(&docTemplate);
    ASSERT_TRUE(PrintLayoutFile::Open(layout, folder / "l.qzv", error)) << error;
    // The list of images closes up over the missing b, so its indices differ from those of the
    // spread: c is image 1 and 2 but picture 2 and 3.
    EXPECT_EQ(ImagePaths(layout), (std::vector<std::filesystem::path>{a, c, c}));
    // Documents opened by loading belong to the layout's images, unlike those that Fill adds.
    EXPECT_TRUE(layout.GetImage(0)->IsOwned());
    EXPECT_EQ(layout.GetImage(1)->GetDocument(), layout.GetImage(2)->GetDocument());
    const CLayoutSpread* spread = layout.GetSpread(0);
    ASSERT_EQ(spread->GetCount(), 4);
    // The picture of b keeps its position with no source, so later pictures do not move up.
    EXPECT_EQ(spread->GetAt(1)->GetSource(), nullptr);
    EXPECT_EQ(spread->GetAt(2)->GetSource(), spread->GetAt(3)->GetSource());
    EXPECT_EQ(spread->GetAt(2)->GetSource(), layout.GetImage(2)->GetDocument());
    // Two documents for three images and three pictures with a source: c was opened once and is
    // shared.
    EXPECT_EQ(docTemplate.GetDocumentCount(), 2);
    layout.DeleteContents(); // owned documents close with their images; the pictures' stay open
    // Closing must also cope with the shared c, which two images refer to.
    EXPECT_EQ(docTemplate.GetDocumentCount(), 0);
}

TEST_F(PrintLayoutFileTest, DamagedFilesChangeNothing)
{
    CPrintLayoutDoc source;
    source.AddSpread()->Add(std::make_unique<CLayoutPicture>());
    source.m_name = "stored";
    const std::vector<BYTE> good = source.StoreToBytes();
    // Both names used below have 14 letters, so the replacement keeps the length of the data and
    // any failure is due to the class alone.
    const auto replace = [&](const std::string& from, const std::string& to) {
        std::vector<BYTE> bytes = good;
        auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
        EXPECT_NE(at, bytes.end()) << from;
        std::copy(to.begin(), to.end(), at);
        return bytes;
    };
    std::vector<BYTE> fontLength = good;
    const LOGFONTW font = DefaultLabelFont();
    auto fontAt = std::search(fontLength.begin(), fontLength.end(), reinterpret_cast<const BYTE*>(&font),
                              reinterpret_cast<const BYTE*>(&font) + sizeof font);
    ASSERT_NE(fontAt, fontLength.end());
    // The two bytes before the font are its stored size, low byte first. The 91 no longer matches
    // the size of the structure.
    fontAt[-2] = 91;
    const std::vector<std::vector<BYTE>> damaged = {
        std::vector<BYTE>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)),
        replace("CLayoutPicture", "CSequenceToken"), // a known class where a picture belongs
        fontLength,
        {},
    };
    // Each damaged file is opened into a layout with a name and page size of its own. The cut file
    // breaks off after some fields have been read, so checking these values shows that nothing is
    // applied before the whole record is good.
    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::filesystem::path path = folder / ("bad" + std::to_string(i) + ".qzv");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(damaged[i].data()), std::streamsize(damaged[i].size()));
        CPrintLayoutDoc layout;
        layout.m_name = "kept";
        layout.SetPageSize(CSize(5000, 6000));
        std::string error;
        EXPECT_FALSE(PrintLayoutFile::Open(layout, path, error)) << i;
        EXPECT_FALSE(error.empty()) << i;
        EXPECT_EQ(layout.m_name, "kept") << i;
        EXPECT_EQ(layout.GetPageSize(), CSize(5000, 6000)) << i;
        EXPECT_EQ(layout.GetSpreadCount(), 0) << i;
    }
}

TEST_F(PrintLayoutFileTest, TheStudioStartsFromThePrinterAndTheOpenDocuments)
{
    docTemplate.OpenDocumentFile(SaveSource("a.Vxd", CSize(4, 3)));
    docTemplate.OpenDocumentFile(SaveSource("b.Vxd", CSize(4, 3)));
    for (bool addOpen : {true, false}) {
        // The second rectangle holds insets from the page edges: 11906 - 100 = 11806 and 16838 -
        // 200 = 16638 give the printable corner checked below.
        auto layout = CPrintLayoutDoc::CreateForPrinter(CSize(11906, 16838), CRect(100, 100, 100, 200), &docTemplate, addOpen);
        EXPECT_EQ(layout->GetPageSize(), CSize(11906, 16838));
        EXPECT_EQ(layout->m_gapX, 913.0);
        EXPECT_EQ(layout->GetPrintableRect(), CRect(100, 100, 11806, 16638));
        EXPECT_EQ(layout->GetSpreadCount(), 1);
        EXPECT_EQ(layout->m_layoutKind, 1);
        EXPECT_EQ(layout->GetImageCount(), addOpen ? 2 : 0);
        if (addOpen) EXPECT_FALSE(layout->GetImage(1)->IsOwned());
    }
    // The layouts of both rounds are gone by now, and the documents are still open because their
    // images did not own them.
    EXPECT_EQ(docTemplate.GetDocumentCount(), 2);
}

TEST_F(PrintLayoutFileTest, OpeningInTheStudioKeepsThePrintersPage)
{
    CPrintLayoutDoc stored;
    stored.SetPageSize(CSize(20000, 30000));
    stored.m_mode = CPrintLayoutDoc::ContactSheet;
    // Page and margins differ from those of the target below, so it is clear which side each value
    // came from.
    stored.m_printableMargins = CRect(1, 1, 1, 1);
    std::string error;
    ASSERT_TRUE(PrintLayoutFile::Save(stored, folder / "big.qzv", error)) << error;

    CPrintLayoutDoc layout;
    layout.SetPageSize(CSize(12240, 15840));
    layout.m_printableMargins = CRect(200, 200, 200, 300);
    ASSERT_TRUE(PrintLayoutFile::OpenKeepingPage(layout, folder / "big.qzv", error)) << error;
    EXPECT_EQ(layout.m_mode, DWORD(CPrintLayoutDoc::ContactSheet));
    EXPECT_EQ(layout.GetPageSize(), CSize(12240, 15840));
    EXPECT_EQ(layout.m_printableMargins, CRect(200, 200, 200, 300));
    // Cell 2 ends the first row. On the kept page the gap is (12240 - 1440 - 8640) / 2 = 1080, and
    // 720 + 2 x 3960 + 2880 = 11520. A grid fitted to the file's width of 20000 would end at
    // 19280, well off this page.
    EXPECT_EQ(layout.GetCellRect(2).right, 12240 - 720); // the grid fits the kept page again
    // A file that does not exist is reported by the return value, like a damaged one.
    EXPECT_FALSE(PrintLayoutFile::Open(layout, folder / "none.qzv", error));
}

} // namespace
