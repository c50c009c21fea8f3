/*
 * Checks how a document's slice lines and hotspots become export data, from the cut positions
 * through the slice rectangles and file names to the files and the HTML page on disk. Each test
 * puts lines, cell texts or hotspots on the fixture's 100 by 50 document, then asks for them at an
 * export size. GetExportSliceCuts has to run before GetExportSlices or ExportDocument, since both
 * work from the cuts it fills in. The tests also fix the numbering: slices run row by row, while
 * cell numbers run column by column.
 */
#include "src/importexport/docexport/SliceExport.h"

#include "platform/gdi/filters/CodecFilter.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/document/layer/Layer.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/importexport/docexport/DocumentExport.h"
#include "src/importexport/docexport/WebExport.h"
#include "src/importexport/filters/LumivexFilterManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct SliceExport : testing::Test {
    void SetUp() override
    {
        document.SetSize(CSize(100, 50));
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(100, 50), ColourMode::RGB, 8, false);
        layer->GetBitmap()->Clear(0xFF0000FFu);
        document.AddLayer(std::move(layer), true);
    }
    // gtest calls TearDown before it destroys the fixture's members, so the document passed here
    // is still alive.
    void TearDown() override { ForgetWebMaps(document); }
    // Takes positions in document pixels, in any order; the flag given to the grid is false for a
    // row line and true for a column line.
    void AddLines(std::initializer_list<int> rows, std::initializer_list<int> columns)
    {
        for (int row : rows) GetSliceGrid(document).AddImageSliceLine(false, row);
        for (int column : columns) GetSliceGrid(document).AddImageSliceLine(true, column);
    }

    CTavrinDoc document;
    ScratchFolder folder;
};

} // namespace

TEST_F(SliceExport, CutsAreScaledToTheExportSizeAndOnlyThoseInsideThePictureKept)
{
    // The 9s are stale entries that the call has to clear even when the document has no lines.
    std::vector<int> rows{9}, columns{9};
    GetExportSliceCuts(rows, columns, CSize(200, 100), document);
    EXPECT_TRUE(rows.empty() && columns.empty()) << "a document without slice lines has no cuts";
    EXPECT_TRUE(GetExportSlices(rows, columns, CSize(200, 100), folder / "p.png").empty());

    // At double size row 20 becomes 40, and columns 70, 30 and 100 become 140, 60 and 200. The
    // cuts come back sorted with a leading 0, and 200 is dropped because it equals the export
    // width.
    AddLines({20}, {70, 30, 100});
    GetExportSliceCuts(rows, columns, CSize(200, 100), document);
    EXPECT_EQ(rows, (std::vector<int>{0, 40}));
    EXPECT_EQ(columns, (std::vector<int>{0, 60, 140})) << "the line on the right edge cuts nothing";

    const std::vector<ExportSlice> slices = GetExportSlices(rows, columns, CSize(200, 100), folder / "p.png");
    // Two row cuts times three column cuts make six slices, row by row. A slice ends at the next
    // cut or, for the last one, at the export's edge, so slice 5 spans 140 to 200 and 40 to 100.
    // File names count rows and columns from 1.
    ASSERT_EQ(slices.size(), 6u);
    EXPECT_EQ(slices[0].rect, CRect(0, 0, 60, 40));
    EXPECT_EQ(slices[0].file, folder / "p_r1_c1.png");
    EXPECT_EQ(slices[5].rect, CRect(140, 40, 200, 100));
    EXPECT_EQ(slices[5].file, folder / "p_r2_c3.png");
}

TEST_F(SliceExport, LinesThatMeetInASmallerExportMakeOneCutAndNoEmptySlice)
{
    // At a tenth of the size columns 30 and 31 both land on 3 and 60 lands on 6. Keeping both 3s
    // would give a slice of no width.
    AddLines({}, {30, 31, 60});
    std::vector<int> rows, columns;
    GetExportSliceCuts(rows, columns, CSize(10, 5), document);
    EXPECT_EQ(columns, (std::vector<int>{0, 3, 6}));
    for (const ExportSlice& slice : GetExportSlices(rows, columns, CSize(10, 5), folder / "p.png"))
        EXPECT_FALSE(slice.rect.IsRectEmpty()) << slice.file;
}

TEST_F(SliceExport, AnExportWithCutsWritesEveryCellBesideThePicture)
{
    AddLines({25}, {40});
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterPNG);
    info.filterGuid = OndixGDI::GUID_FilterPNG;
    info.SetSize(document.GetSize());
    // The cuts are stored in the export settings, and that is how ExportDocument learns of them;
    // they must be computed for the same size the settings carry.
    GetExportSliceCuts(info.rowCuts, info.columnCuts, info.GetSize(), document);
    ASSERT_TRUE(ExportDocument(manager, folder / "web.png", info, document));

    // The line at column 40 splits the width into 40 and 60, and the line at row 25 halves the
    // height. The whole picture is expected as well as its cells.
    const struct {
        const char* name;
        int width, height;
    } cells[] = {{"web.png", 100, 50}, {"web_r1_c1.png", 40, 25}, {"web_r1_c2.png", 60, 25}, {"web_r2_c2.png", 60, 25}};
    for (const auto& cell : cells) {
        OndixGDI::ImageInfo read;
        ASSERT_TRUE(manager.GetInfo(folder / cell.name, read)) << cell.name;
        EXPECT_EQ(read.width, cell.width) << cell.name;
        EXPECT_EQ(read.height, cell.height) << cell.name;
        Kernel::CPtr<LockedBitmap> pixels = manager.LoadBitmapFile(folder / cell.name);
        ASSERT_NE(pixels, nullptr);
        // The far corner is the pixel that would be missing or wrong if a cell were copied too
        // short or from the wrong offset.
        EXPECT_EQ(pixels->GetPixelColour(CPoint(cell.width - 1, cell.height - 1)) & 0xFFFFFF, 0x0000FFu) << cell.name;
    }
}

TEST_F(SliceExport, HotspotsGoOutLastFirstScaledWithEllipsesAsCircles)
{
    CImageMapList& maps = GetImageMaps(document);
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Ellipse, CRect(20, 10, 30, 40), nullptr))->SetUrl("e");
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Rectangle, CRect(1, 2, 3, 4), nullptr))->SetUrl("r");
    // The triangle repeats its first point to close itself, which is why four points are expected
    // back.
    CArrayPoint triangle;
    for (const CPoint point : {CPoint(0, 0), CPoint(10, 0), CPoint(5, 5), CPoint(0, 0)}) triangle.Add(point);
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Polygon, CRect(), &triangle))->SetAltText("p");
    // Starts with one default entry, so the size of 3 also proves that the call replaces the list
    // instead of appending.
    std::vector<ExportImageMap> read{ExportImageMap{}};
    GetExportImageMaps(read, 100, 50, document);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].kind, ExportImageMap::Polygon);
    EXPECT_EQ(read[0].altText, "p");
    EXPECT_EQ(read[0].points.size(), 4u);
    EXPECT_EQ(read[1].rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(read[2].kind, ExportImageMap::Circle);
    // The box runs from 20 to 30 and from 10 to 40, so its middle is (25, 25). The radius is half
    // the width, 5, and not half the height, 15.
    EXPECT_EQ(read[2].centre, CPoint(25, 25));
    EXPECT_EQ(read[2].radius, 5);
    EXPECT_EQ(read[2].url, "e");

    // Now x doubles and y halves. The rectangle (1, 2, 3, 4) becomes (2, 1, 6, 2). The ellipse's
    // box becomes 40 to 60 by 5 to 20, giving the centre (50, 12), with 12.5 cut to whole pixels,
    // and the radius 10.
    GetExportImageMaps(read, 200, 25, document);
    EXPECT_EQ(read[0].points[2], CPoint(10, 3)); // 2.5 rounds up
    EXPECT_EQ(read[1].rect, CRect(2, 1, 6, 2));
    EXPECT_EQ(read[2].centre, CPoint(50, 12));
    EXPECT_EQ(read[2].radius, 10);
}

TEST_F(SliceExport, CellTextsAreNumberedColumnByColumn)
{
    AddLines({25}, {30, 60});
    CSliceGrid& grid = GetSliceGrid(document);
    // Each cell's URL spells its own row and column, so the expected map shows directly which cell
    // got which number. With two rows, the number is column * 2 + row.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            grid.GetImageSlice(row, column)->url = std::to_string(row) + "," + std::to_string(column);
    // Key 9 lies beyond the six cells, so its entry must survive the call.
    std::map<int, std::string> urls{{9, "kept"}}, altTexts;
    EXPECT_EQ(GetExportSliceTexts(urls, altTexts, document), 3);
    const std::map<int, std::string> expected{{0, "0,0"}, {1, "1,0"}, {2, "0,1"}, {3, "1,1"},
                                              {4, "0,2"}, {5, "1,2"}, {9, "kept"}};
    EXPECT_EQ(urls, expected);
    // No cell has an alternative text here, yet a cell with a URL also gets an entry in the text
    // map, so both maps cover the same cells.
    EXPECT_EQ(altTexts.size(), 6u);
    // The slices go row by row; lines meeting in one cut give the first of their cells.
    EXPECT_EQ(GetExportSliceCells(document.GetSize(), document), (std::vector<int>{0, 2, 4, 1, 3, 5}));
    // At a width of 2, columns 30 and 60 scale to 0.6 and 1.2 and both round to 1. The merged cut
    // takes the cells of the line at 30, numbers 2 and 3; cells 4 and 5 have no slice.
    EXPECT_EQ(GetExportSliceCells(CSize(2, 50), document), (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(SliceExport, TheWebPageLinksEveryCellFileAndEscapesMarkup)
{
    AddLines({25}, {40});
    CSliceGrid& grid = GetSliceGrid(document);
    // Holds an ampersand and quotation marks, which would break the href attribute if they were
    // written as they are.
    grid.GetImageSlice(0, 1)->url = "https://example.org/?a=1&b=\"2\"";
    grid.GetImageSlice(0, 1)->altText = "<top right>";
    grid.GetImageSlice(1, 0)->altText = "bottom left";
    // The box of 10 by 30 gives the circle with centre (5, 15) and radius 5 that the area's
    // coordinates are checked for.
    GetImageMaps(document).AddImageMap(std::make_unique<CImageMap>(CImageMap::Ellipse, CRect(0, 0, 10, 30), nullptr))->SetUrl("x>y");
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    OndixGDI::Filter::tagExportInfo info = manager.GetDefaultExportInfo(OndixGDI::GUID_FilterPNG);
    info.filterGuid = OndixGDI::GUID_FilterPNG;
    info.SetSize(document.GetSize());
    GetExportSliceCuts(info.rowCuts, info.columnCuts, info.GetSize(), document);
    // The page is not requested separately: exporting a picture with cuts or hotspots writes it
    // too.
    ASSERT_TRUE(ExportDocument(manager, folder / "web.png", info, document));

    std::ifstream file(folder / "web.html");
    std::stringstream text;
    text << file.rdbuf();
    const std::string page = text.str();
    // The fragments cover a linked cell, a cell with a text but no URL, which gets no anchor, and
    // the hotspot's area. The first one spans a whole table row, so it also fixes the order of the
    // cells.
    for (const char* expected :
         {"<tr><td><img src=\"web_r1_c1.png\" width=\"40\" height=\"25\" alt=\"\"></td>"
          "<td><a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\"><img src=\"web_r1_c2.png\" width=\"60\" "
          "height=\"25\" alt=\"&lt;top right&gt;\"></a></td></tr>",
          "<td><img src=\"web_r2_c1.png\" width=\"40\" height=\"25\" alt=\"bottom left\"></td>",
          "<area shape=\"circle\" coords=\"5,15,5\" href=\"x&gt;y\" alt=\"\">", "usemap=\"#hotspots\""})
        EXPECT_NE(page.find(expected), std::string::npos) << expected << "\n" << page;
}
