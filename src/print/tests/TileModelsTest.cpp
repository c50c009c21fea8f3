/*
 * Checks the geometry of posters and contact sheets in layout units, 1440 to the inch, and the
 * print settings behind it. The first test lays tiles out for the screen, with settings filled in
 * by hand. The next two let UpdateDeviceMetrics derive the paper and the tile grid from a layout
 * and a printer's measurements, then read sheet numbers and rectangles from the result. The last
 * one covers plate order, reading a screen set and what Copy carries over.
 */
#include "src/print/TileModels.h"

#include "src/print/KPrintInfo.h"

#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/tests/LayoutTestDocs.h"

#include <gtest/gtest.h>

namespace {

// 8.5 by 11 inches at 1440 units an inch.
constexpr CSize kLetter(12240, 15840);

// A printer at 1440 dots an inch without margins, so device pixels are layout units.
PrintDeviceCaps PaperOf(CSize paper) { return PrintDeviceCaps{CSize(), paper, paper, CSize(1440, 1440)}; }

TEST(TileModels, TheLayoutViewShowsPagesOrPosterTiles)
{
    CPrintLayoutDoc layout;
    layout.m_mode = CPrintLayoutDoc::ContactSheet;
    layout.SetPageSize(kLetter);
    layout.AddSpread();
    CKPrintInfo settings(&layout, {});
    const CTileLayout sheet(layout, &settings);
    // The page has a margin of 720 on every side: 12240 + 2 * 720 = 13680 across and 15840 + 2 *
    // 720 = 17280 down.
    EXPECT_EQ(sheet.GetExtent(0), CRect(0, 0, 13680, 17280));
    EXPECT_EQ(sheet.GetTileRect(TileRef(0, 0, 0)), CRect(720, 720, 12960, 16560));
    EXPECT_EQ(sheet.GetTileContentRect(TileRef(0, 0, 0)), CRect(0, 0, 12240, 15840));

    auto doc = LayoutTestDocs::MakeDoc(CSize(100, 100));
    layout.AddImage(doc.get(), false);
    layout.m_mode = CPrintLayoutDoc::SingleImage;
    layout.m_placement = CPrintLayoutDoc::FitPage;
    settings.m_tiling = true;
    settings.m_tileOverlap = CSize(360, 360);
    settings.m_paperSize = kLetter;
    // The grid is set directly here, as this test never calls UpdateDeviceMetrics to count the
    // tiles.
    settings.m_tiles = CSize(2, 3);
    const CTileLayout poster(layout, &settings);
    // Two tiles with three gaps of 720 make 2 * 12240 + 2160 = 26640 across; three tiles with four
    // gaps make 3 * 15840 + 2880 = 50400 down.
    EXPECT_EQ(poster.GetExtent(0), CRect(0, 0, 26640, 50400));
    // The overlap plays no part in the view, where tiles stand apart: left is 720 + 12240 + 720 =
    // 13680 and top is 720 + 2 * (15840 + 720) = 33840.
    EXPECT_EQ(poster.GetTileRect(TileRef(1, 2, 0)), CRect(13680, 33840, 25920, 49680));
    // The grid spans 24120 across: it starts 5940 left of the page, then centres on the image,
    // which here is the whole page.
    EXPECT_EQ(poster.GetTileContentRect(TileRef(0, 0, 0)).left, -5940);
    // Neighbouring tiles advance by the paper less the overlap, 12240 - 360 = 11880, so they share
    // a strip of 360.
    EXPECT_EQ(poster.GetTileContentRect(TileRef(1, 0, 0)).left, -5940 + 11880);
    EXPECT_EQ(poster.GetTilePage(TileRef(0, 0, 0)), 0);
    // The first tile of a page answers with the page's index, while the other tiles of that page
    // answer -1.
    EXPECT_EQ(poster.GetTilePage(TileRef(1, 0, 0)), -1);
    EXPECT_EQ(poster.HitTest(CPoint(14000, 34000), 0), TileRef(1, 2, 0));
    std::vector<TileRef> tiles;
    // An empty rectangle sets no limit, so all 2 * 3 tiles are collected.
    poster.CollectTiles(tiles, CRect(), 0);
    EXPECT_EQ(tiles.size(), 6u);
}

TEST(TileModels, PosterTilesCountTheSheetsTheFirstPageNeeds)
{
    struct Case {
        LONG contentWidth;
        bool tiling;
        LONG overlap;
        LONG across;
    };
    // The expected counts follow (width - 10) / (paper - overlap) rounded up, with both the step
    // and the count at least 1. For 24480 and an overlap of 720 that is 24470 / 11520, about 2.12,
    // so 3 sheets. Ten units of excess are forgiven, which is why 12250 fits one sheet and 12251
    // needs two. In the last row tiling is off and the overlap is ignored: 24470 / 12240 gives 2.
    const Case cases[] = {
        {kLetter.cx + 10, true, 0, 1},
        {5, true, 0, 1},
        {kLetter.cx + 11, true, 0, 2},
        {2 * kLetter.cx, true, 720, 3},
        {2 * kLetter.cx, true, kLetter.cx, 24470}, // an overlap of the whole paper moves one unit a sheet
        {2 * kLetter.cx, true, 20000, 24470},
        {2 * kLetter.cx, false, 720, 2},
    };
    for (const Case& c : cases) {
        CPrintLayoutDoc layout;
        layout.m_mode = CPrintLayoutDoc::SingleImage;
        layout.m_placement = CPrintLayoutDoc::CustomSize;
        layout.m_singleImageSize = CSize(c.contentWidth, 1000);
        layout.SetPageSize(kLetter);
        CKPrintInfo settings(&layout, {.tileOverlap = CSize(c.overlap, 0), .tiling = c.tiling});
        settings.UpdateDeviceMetrics(PaperOf(kLetter));
        EXPECT_EQ(settings.m_tiles.cx, c.across) << c.contentWidth << " overlap " << c.overlap;
        // The height of 1000 fits one sheet, so the count down stays 1 in every row.
        EXPECT_EQ(settings.m_tiles.cy, 1);
        // Without tiling a page is one sheet, even though m_tiles still holds the grid that would
        // be needed.
        EXPECT_EQ(settings.GetTilesPerPage(), c.tiling ? c.across : 1);
    }
}

TEST(TileModels, ThePrinterPutsEachSheetOnThePaper)
{
    CPrintLayoutDoc layout;
    layout.m_mode = CPrintLayoutDoc::SingleImage;
    layout.m_placement = CPrintLayoutDoc::CustomSize;
    layout.m_singleImageSize = CSize(23000, 30000); // two sheets each way with 720 overlap
    layout.SetPageSize(kLetter);
    CKPrintInfo settings(&layout, {.tileOverlap = CSize(720, 720), .tiling = true});
    // A printer at 150 dots an inch, where one dot is 1440 / 150 = 9.6 layout units; the paper is
    // 1275 by 1650 dots, of which 1140 by 1440 can be printed, starting 60 dots in.
    settings.UpdateDeviceMetrics(PrintDeviceCaps{CSize(60, 60), CSize(1140, 1440), CSize(1275, 1650), CSize(150, 150)});
    EXPECT_EQ(settings.m_paperSize, kLetter);
    // Device coordinates start at the printable corner, so the paper begins at -60 and ends at
    // 1275 - 60 = 1215 and 1650 - 60 = 1590. The offset below is the same 60 dots in layout units:
    // 60 * 9.6 = 576.
    EXPECT_EQ(settings.m_paperRect, CRect(-60, -60, 1215, 1590));
    EXPECT_EQ(settings.m_offset, CSize(576, 576));
    EXPECT_EQ(settings.m_tiles, CSize(2, 2));

    const CTilePrinter printer(settings);
    EXPECT_EQ(printer.GetPageCount(), 4);
    EXPECT_EQ(printer.GetTileRect(TileRef(0, 0, 5)), settings.m_paperRect);
    EXPECT_EQ(printer.GetDeviceRect(), CRect(0, 0, 1140, 1440));
    // Sheets are numbered from 0 across all pages, four to a page here, so sheet 5 belongs to page
    // 5 / 4 = 1 and page 2 starts at sheet 8. Built with true, the printer answers page 0 for the
    // same sheet.
    EXPECT_EQ(printer.GetTilePage(TileRef(0, 0, 5)), 1);
    EXPECT_EQ(CTilePrinter(settings, true).GetTilePage(TileRef(0, 0, 5)), 0);
    EXPECT_EQ(printer.GetTileFromPage(2), TileRef(0, 0, 8));
    // Sheet 3 of a page is tile (1, 0): the second column of a grid centred on the image.
    const CRect first = printer.GetTileContentRect(TileRef(0, 0, 4));
    const CRect second = printer.GetTileContentRect(TileRef(0, 0, 5));
    EXPECT_EQ(second.left - first.left, kLetter.cx - 720);
    // Two columns span 2 * 12240 - 720 = 23760, so the middle of the grid lies 11880 right of the
    // first sheet's left edge.
    EXPECT_EQ(first.left + (2 * kLetter.cx - 720) / 2, layout.GetCellRect(0).CenterPoint().x);
}

TEST(PrintSettings, SheetsCycleThroughTheEnabledPlates)
{
    CKPrintInfo settings(nullptr, {});
    settings.m_plates = {false, true, false, true}; // Cyan off, Yellow on, Magenta off, Black on
    EXPECT_EQ(settings.GetPlateCount(), 2);
    // Pages count from 1 and wrap round the enabled plates in array order: page 3 gives (3 - 1) %
    // 2 = 0, the first enabled plate again.
    EXPECT_EQ(settings.GetPlateForPage(1), CKPrintInfo::Yellow);
    EXPECT_EQ(settings.GetPlateForPage(2), CKPrintInfo::Black);
    EXPECT_EQ(settings.GetPlateForPage(3), CKPrintInfo::Yellow);
    settings.m_plates = {false, false, false, false};
    // With no plate enabled there is nothing to cycle through, and -1 says so.
    EXPECT_EQ(settings.GetPlateForPage(1), -1);

    // The screen set names a line of the registry's "Screens": four angles, four frequencies.
    const ScratchFolder folder("screens");
    OCRegistry registry(folder / "registry.xml", false);
    ASSERT_TRUE(registry.Set("Screens", "Press", "15, 75, 0, 45, 150 150 150 133"));
    settings.m_screenSet = "Press";
    settings.ReadScreenSet(&registry);
    EXPECT_EQ(settings.m_screenAngles, (std::array<double, 4>{15, 75, 0, 45}));
    EXPECT_EQ(settings.m_screenFrequencies, (std::array<double, 4>{150, 150, 150, 133}));

    CKPrintInfo copy(nullptr, {});
    settings.m_copies = 3;
    settings.m_printToFile = true;
    copy.Copy(settings);
    // The copies are taken over, but printing to a file is not. Neither are the plates: all four
    // are off in the source, yet the copy still counts the four it was made with.
    EXPECT_EQ(copy.m_copies, 3);
    EXPECT_FALSE(copy.m_printToFile);
    EXPECT_EQ(copy.GetPlateCount(), 4);
}

} // namespace
