/*
 * Checks which sheets a print job makes from the print settings, the current page, the page count
 * and whether the printer takes PostScript. A job is built once from these and then asked for its
 * result and its sheets by number. Sheet numbers start at 1, while the page in a sheet and the
 * current page start at 0.
 */
#include "src/print/LayoutPrintJob.h"

#include "src/print/KPrintInfo.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Lists number, page and plate of each sheet, the last one included. The numbers come from the job
// and need not start at 1.
std::vector<std::tuple<int, int, int>> Sheets(const CLayoutPrintJob& job)
{
    std::vector<std::tuple<int, int, int>> sheets;
    for (int n = job.GetFirstSheet(); n <= job.GetLastSheet(); ++n) {
        const LayoutSheet sheet = job.GetSheet(n);
        sheets.emplace_back(n, sheet.page, sheet.plate);
    }
    return sheets;
}

TEST(LayoutPrintJob, PlatesVaryFastestThroughThePageRange)
{
    CKPrintInfo settings(nullptr, {});
    settings.m_range = CKPrintInfo::PageRange;
    settings.m_fromPage = 2;
    settings.m_toPage = 3;
    settings.m_separations = true;
    settings.m_plates = {true, false, false, true}; // Cyan and Black
    const CLayoutPrintJob job(settings, 0, 3, true);
    ASSERT_EQ(job.GetResult(), CLayoutPrintJob::Ready);
    using S = std::tuple<int, int, int>;
    // Numbers count from the start of the layout, not of the range: with two plates page 1 would
    // take sheets 1 and 2, so page 2 starts at (2 - 1) x 2 + 1 = 3.
    EXPECT_EQ(Sheets(job), (std::vector<S>{S{3, 1, CKPrintInfo::Cyan}, S{4, 1, CKPrintInfo::Black},
                                           S{5, 2, CKPrintInfo::Cyan}, S{6, 2, CKPrintInfo::Black}}));

    // A printer that is not PostScript prints composites: one sheet a page.
    const CLayoutPrintJob composite(settings, 0, 3, false);
    EXPECT_FALSE(composite.SeparatesPlates());
    EXPECT_EQ(Sheets(composite), (std::vector<S>{S{2, 1, -1}, S{3, 2, -1}}));

    settings.m_plates = {false, false, false, false};
    // Separations with no plate chosen have a result of their own, distinct from a layout without
    // pages.
    EXPECT_EQ(CLayoutPrintJob(settings, 0, 3, true).GetResult(), CLayoutPrintJob::NoPlateEnabled);
}

TEST(LayoutPrintJob, TheRangeChoiceGivesThePages)
{
    struct Case {
        int range, from, to, current, pages;
        int first, last;
    };
    // With one sheet a page, sheet and page numbers agree. The current page counts from 0, so 1
    // gives sheet 2.
    const Case cases[] = {
        {CKPrintInfo::PageRange, 3, 1, 0, 3, 1, 3},   // swapped
        {CKPrintInfo::CurrentPage, 1, 1, 1, 3, 2, 2}, // the page shown
        {CKPrintInfo::AllPages, 1, 1, 0, 4, 1, 4},
        {CKPrintInfo::PageRange, 2, 9, 0, 3, 2, 3},   // held to the layout
    };
    for (const Case& c : cases) {
        CKPrintInfo settings(nullptr, {});
        settings.m_range = c.range;
        settings.m_fromPage = c.from;
        settings.m_toPage = c.to;
        const CLayoutPrintJob job(settings, c.current, c.pages, true);
        EXPECT_EQ(job.GetFirstSheet(), c.first) << c.range;
        EXPECT_EQ(job.GetLastSheet(), c.last) << c.range;
    }
    CKPrintInfo settings(nullptr, {});
    settings.m_range = CKPrintInfo::AllPages;
    EXPECT_EQ(CLayoutPrintJob(settings, 0, 0, true).GetResult(), CLayoutPrintJob::NoPages);
    settings.m_printToFile = true;
    EXPECT_TRUE(CLayoutPrintJob(settings, 0, 1, true).PrintsToFile());
}

TEST(LayoutPrintJob, PosterTilesMultiplySheetsOnlyWithTiling)
{
    CKPrintInfo settings(nullptr, {});
    settings.m_range = CKPrintInfo::AllPages;
    settings.m_tiles = CSize(2, 2);
    settings.m_tiling = true;
    const CLayoutPrintJob tiled(settings, 0, 2, true);
    EXPECT_EQ(tiled.GetFirstSheet(), 1);
    EXPECT_EQ(tiled.GetLastSheet(), 8);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(tiled.GetSheet(n).page, n <= 4 ? 0 : 1) << n;
        // Four tiles a page make 8 sheets of two pages. The tile index does not restart with the
        // page: sheet 5, the first of page 1, has tile 4.
        EXPECT_EQ(tiled.GetSheet(n).tile, n - 1) << n;
    }
    settings.m_tiling = false; // one sheet an image, whatever the counts
    const CLayoutPrintJob plain(settings, 0, 2, true);
    EXPECT_EQ(plain.GetLastSheet(), 2);
    EXPECT_EQ(plain.GetSheet(2).page, 1);
}

} // namespace
