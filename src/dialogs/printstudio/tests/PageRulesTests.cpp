/*
 * Checks the arithmetic behind the studio's option pages without opening a window: margins, the
 * contact sheet grid, free cells, page lists, label formats and control enabling. Lengths are in
 * 1440ths of an inch. Several tests carry one layout through successive calls, so a later
 * expectation builds on the state the earlier calls left.
 */
#include "src/dialogs/printstudio/OptionPageRules.h"
#include "src/dialogs/printstudio/PageGeometryRules.h"
#include "src/document/doc/TavrinDoc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kInch = 1440;
// 12240 x 15840 units.
const CSize kLetter(8.5 * kInch, 11 * kInch);

// The values run left, top, right, bottom, so the left margin starts at 1440 and the right at 720.
// The balanced edit works on a copy, so the checks after it still see the uneven pair. Rounding
// takes halves upwards: 0.5 gives 1 and 2.5 gives 3, while 1.49 gives 1.
TEST(MarginRules, PrintMarginsBalanceToTheLargerAndContactSheetsToTheSmaller)
{
    MarginValues margins{kInch, 720, kInch / 2, 720};
    MarginValues typed = margins;
    EditBalancedMargin(typed, MarginSide::Left, kInch, true);
    EXPECT_EQ(typed.right, kInch) << "the opposite side follows a balanced edit";
    EXPECT_EQ(BalanceToLarger(margins).right, kInch);
    EXPECT_EQ(BalanceToLarger(margins).left, kInch);
    EXPECT_EQ(BalanceToSmaller(margins).left, kInch / 2);
    EXPECT_EQ(BalanceToSmaller(margins).right, kInch / 2);
    EditBalancedMargin(margins, MarginSide::Top, 100, false);
    EXPECT_EQ(margins.bottom, 720) << "unbalanced edits leave the opposite side";
    EXPECT_EQ(RoundedMargins({0.5, 1.49, 2.5, 0}), CRect(1, 1, 3, 0));
}

// Three columns and four rows on letter paper keep half an inch per column and per row.
TEST(MarginRules, ContactSheetMarginsLeaveHalfAnInchPerColumnAndRow)
{
    // The width leaves 12240 - 3 * 720 = 10080, or 7 inches, for both side margins, and the height
    // 15840 - 4 * 720 = 12960, or 9 inches. The edited side is served first and the opposite one
    // gets what is left: 7.5 typed on the left becomes 7, and the right falls to 0. A balanced
    // edit splits the limit, so 6 and 6 become 3.5 each. Negative margins become 0.
    struct Case {
        MarginSide side;
        MarginValues typed;
        bool balanced;
        CRect expected;
    } cases[] = {
        {MarginSide::Left, {7.5 * kInch, 0, 0.5 * kInch, 0}, false, CRect(7 * kInch, 0, 0, 0)},
        {MarginSide::Left, {7 * kInch, 0, 0, 0}, false, CRect(7 * kInch, 0, 0, 0)},
        {MarginSide::Left, {6 * kInch, 0, 0, 0}, true, CRect(3.5 * kInch, 0, 3.5 * kInch, 0)},
        {MarginSide::Right, {kInch, 0, 8 * kInch, 0}, false, CRect(0, 0, 7 * kInch, 0)},
        {MarginSide::Bottom, {0, 0, 0, 13000}, false, CRect(0, 0, 0, 9 * kInch)},
        {MarginSide::Top, {0, -50, 0, 0}, false, CRect(0, 0, 0, 0)},
        {MarginSide::Left, {kInch, 720, 720, 720}, false, CRect(kInch, 720, 720, 720)},
    };
    for (const Case& c : cases) {
        PrintLayoutSettings layout;
        ContactSheetGrid::EditMargin(layout, kLetter, c.typed, c.side, c.balanced);
        EXPECT_EQ(layout.m_margins, c.expected) << "side " << int(c.side) << " typed " << c.typed.left << "," << c.typed.top << ","
                                                << c.typed.right << "," << c.typed.bottom;
        const int contentWidth = kLetter.cx - layout.m_margins.left - layout.m_margins.right;
        // The gaps are fractional, so the sum is allowed a tiny rounding excess.
        EXPECT_LE(layout.m_columns * layout.m_cellWidth + (layout.m_columns - 1) * layout.m_gapX, contentWidth + 1e-9)
            << "the grid refits to the new margins";
    }
}

// The steps share one layout. Changing the counts or the cell size lets the gaps absorb the
// difference, while changing the gaps resizes the cells.
TEST(ContactSheetGrid, CountsSizesAndGapsShareTheContentWidth)
{
    const int content = kLetter.cx - 2 * 720; // 10800
    PrintLayoutSettings layout;
    ContactSheetGrid::SetCounts(layout, kLetter, 4, 3);
    // Three cells of 2880 take 8640 of the 10800, leaving two gaps of 1080.
    EXPECT_DOUBLE_EQ(layout.m_gapX, (content - 3 * 2880) / 2.0) << "the gaps take what the cells leave";
    ContactSheetGrid::SetCounts(layout, kLetter, 4, 5);
    // Five cells of 2880 would need 14400, so they shrink to 2160 and no gap remains.
    EXPECT_EQ(layout.m_cellWidth, content / 5) << "cells too wide shrink to fit";
    EXPECT_EQ(layout.m_gapX, 0);

    ContactSheetGrid::SetCellSize(layout, kLetter, 100, 100);
    EXPECT_EQ(layout.m_cellWidth, ContactSheetGrid::kMinimumCell) << "no cell under an eighth of an inch";
    EXPECT_EQ(layout.m_cellHeight, ContactSheetGrid::kMinimumCell);
    // Five cells of 180 take 900, leaving 9900 for four gaps of 2475.
    EXPECT_DOUBLE_EQ(layout.m_gapX, (content - 5 * 180) / 4.0);

    ContactSheetGrid::SetGaps(layout, kLetter, 360, 0);
    // The cells grow again here, from 180 to (10800 - 1440) / 5 = 1872.
    EXPECT_EQ(layout.m_cellWidth, (content - 4 * 360) / 5);
    ContactSheetGrid::SetGaps(layout, kLetter, 5000, 0);
    EXPECT_EQ(layout.m_cellWidth, 180) << "a gap too wide stops at the smallest cell";
    // Four gaps of 5000 exceed the whole content width, so the cells go to their minimum and the
    // gaps are cut back to 2475.
    EXPECT_EQ(layout.m_gapX, (content - 5 * 180) / 4);
}

// A4 is 334 units narrower than letter, so the old grid might not fit across it. Checking the last
// cell covers the whole grid, since it is the one furthest right and furthest down.
TEST(ContactSheetGrid, AnotherPaperRefitsTheGridWithoutChangingItsCounts)
{
    CPrintLayoutDoc layout;
    layout.m_mode = CPrintLayoutDoc::ContactSheet;
    layout.SetPageSize(kLetter);
    const CSize a4(11906, 16838);
    layout.SetPageSize(a4);
    EXPECT_EQ(layout.GetPageSize(), a4);
    EXPECT_EQ(layout.m_rows, 4);
    EXPECT_EQ(layout.m_columns, 3);
    const CRect last = layout.GetCellRect(layout.GetCellCount() - 1);
    EXPECT_LE(last.right, a4.cx - layout.m_margins.right);
    EXPECT_LE(last.bottom, a4.cy - layout.m_margins.bottom);
}

// A preset matches only when both sides agree to the unit. The added cell starts at (12240 - 4320)
// / 2 = 3960 across and (15840 - 2880) / 2 = 6480 down. CentredOn keeps the centre (1500, 2000) of
// the old rectangle and lays the new 2000 x 1000 size around it.
TEST(FreeCellRules, PresetsMatchExactSizesAndNewCellsAreCentredOnThePage)
{
    EXPECT_EQ(MatchingPreset(CSize(4 * kInch, 6 * kInch), PresetSizeTruncated), 1) << "4 x 6 in";
    EXPECT_EQ(MatchingPreset(CSize(4 * kInch + 1, 6 * kInch), PresetSizeTruncated), -1) << "one unit wider: Custom";
    EXPECT_EQ(MatchingPreset(CSize(4 * kInch, 5 * kInch), PresetSizeRounded), -1) << "the width alone does not match";
    EXPECT_EQ(FreeCell::Added(CSize(12240, 15840), 4320, 2880), CRect(3960, 6480, 8280, 9360));
    EXPECT_EQ(FreeCell::CentredOn(CRect(1000, 1000, 2000, 3000), 2000, 1000), CRect(500, 1500, 2500, 2500));
}

// The frame is 2880 x 1920 about the centre (2880, 2400). Doubling gives 5760 x 3840, from (0,
// 480) to (5760, 4320); halving the width alone then brings back the old left and right edges.
// Just the frame changes: the image's scale and rectangle are recorded beforehand and must come
// out equal.
TEST(FreeCellRules, ScalingTheCellAboutItsCentreKeepsTheImagesScale)
{
    CTavrinDoc source;
    source.SetSize(CSize(300, 200));
    source.SetResolution(100);
    CLayoutPicture picture(&source);
    picture.PlaceImage(CRect(1440, 1440, 4320, 3360));
    const O2DLtGeneral scale = picture.GetScale();
    const CRect image = picture.GetImageRect();
    FreeCell::ScaleAboutCentre(picture, 2, 2);
    EXPECT_EQ(picture.GetPageFrame(), CRect(0, 480, 5760, 4320)) << "doubled in both directions about the centre";
    EXPECT_TRUE(picture.GetScale() == scale);
    EXPECT_EQ(picture.GetImageRect(), image);
    FreeCell::ScaleAboutCentre(picture, 0.5, 1);
    EXPECT_EQ(picture.GetPageFrame(), CRect(1440, 480, 4320, 4320));
}

// The lists leave out General itself. The order matters, since whole vectors are compared. Print
// Margins belongs to the free layout alone, and the contact sheet has an image options page of its
// own.
TEST(OptionPageRules, EachModeListsItsPagesAfterGeneral)
{
    using enum OptionPage;
    EXPECT_EQ(OptionPagesForMode(PrintLayoutSettings::PrintLayout),
              (std::vector<OptionPage>{FreeLayout, ImageOptions, ViewOptions, PrintMargins, Separations, Prepress}));
    EXPECT_EQ(OptionPagesForMode(PrintLayoutSettings::ContactSheet),
              (std::vector<OptionPage>{ContactSheetLayout, ContactSheetImageOptions, ViewOptions, Separations, Prepress}));
    EXPECT_EQ(OptionPagesForMode(PrintLayoutSettings::SingleImage),
              (std::vector<OptionPage>{SingleImageLayout, ImageOptions, ViewOptions, Separations, Prepress}));
    EXPECT_STREQ(OptionPageCaption(ContactSheetLayout), "Layout");
    EXPECT_STREQ(OptionPageCaption(PrintMargins), "Print Margins");
}

// Two tokens fit none of the single-token entries, so the format reads as Custom. Asking for
// Custom returns the working copy unchanged, whatever it holds: once "Date" has replaced the copy,
// Custom yields that one date token and the earlier pair is gone.
TEST(OptionPageRules, LabelFormatsShowTheirEntryAndCustomKeepsTheWorkingCopy)
{
    CBatchConvertFileNameFormat two;
    two.InsertAt(0, std::make_unique<CDocumentNameToken>());
    two.InsertAt(1, std::make_unique<CSequenceToken>());
    EXPECT_EQ(LabelChoiceOf(two), LabelCustom);
    EXPECT_EQ(LabelChoiceOf(LabelFormatFor(LabelCustom, two)), LabelCustom) << "Custom again keeps it";
    for (LabelChoice choice : {LabelDate, LabelFilename, LabelSequence}) EXPECT_EQ(LabelChoiceOf(LabelFormatFor(choice, two)), choice);
    const CBatchConvertFileNameFormat date = LabelFormatFor(LabelDate, two);
    const CBatchConvertFileNameFormat custom = LabelFormatFor(LabelCustom, date); // the working copy reloaded after "Date"
    ASSERT_EQ(custom.GetCount(), 1);
    EXPECT_EQ(custom.GetAt(0).GetKind(), CToken::Date);
}

TEST(OptionPageRules, GridSpacingAndCurrentPageAreHeldToTheirRanges)
{
    EXPECT_DOUBLE_EQ(ClampGridSpacing(5), 14.4);
    EXPECT_DOUBLE_EQ(ClampGridSpacing(20000), 14400);
    EXPECT_DOUBLE_EQ(ClampGridSpacing(720), 720);

    // Declared before the layout, so the documents are destroyed after it and outlive the images
    // made from them.
    std::vector<std::unique_ptr<CTavrinDoc>> documents;
    CPrintLayoutDoc layout;
    layout.m_mode = CPrintLayoutDoc::ContactSheet;
    layout.SetDistribution(CPrintLayoutDoc::RepeatEachImage);
    for (int i = 0; i < 3; ++i) layout.AddImage(documents.emplace_back(std::make_unique<CTavrinDoc>()).get(), false);
    // Three images repeated 12 times make 36 cells, which fill three pages of 4 x 3.
    layout.m_repeatCount = 12;
    ASSERT_EQ(layout.GetPageCount(), 3);
    layout.m_currentPage = 2;
    // Page index 2 is the last of three, so nothing changes and the function reports false.
    EXPECT_FALSE(ClampCurrentPage(layout));
    layout.m_repeatCount = 5; // 15 cells: two pages
    EXPECT_TRUE(ClampCurrentPage(layout));
    EXPECT_EQ(layout.m_currentPage, 1) << "lowering N times moves the current page to the last page";
}

// Fit Page and Image Print Size are shown whatever the cell measures, so an empty size will do.
// For a custom size the cell is looked up among the presets: 5 x 7 inches is entry 3, and 5 x 6
// matches none.
TEST(OptionPageRules, TheSingleImageSizeShowsThePlacementOrTheMatchingPreset)
{
    PrintLayoutSettings layout;
    layout.m_placement = PrintLayoutSettings::FitPage;
    EXPECT_EQ(SingleImageSizeShown(layout, CSize()), SizeFitPage);
    layout.m_placement = PrintLayoutSettings::ImagePrintSize;
    EXPECT_EQ(SingleImageSizeShown(layout, CSize()), SizeImagePrintSize);
    layout.m_placement = PrintLayoutSettings::CustomSize;
    EXPECT_EQ(SingleImageSizeShown(layout, CSize(5 * kInch, 7 * kInch)), 3);
    EXPECT_EQ(SingleImageSizeShown(layout, CSize(5 * kInch, 6 * kInch)), SizeCustom);

    // The expected flags run position, size, centre, aspect, tiled, overlap. For a custom size,
    // centring locks the position, and tiling locks both position and centring but opens the
    // overlap. Fit Page turns everything off even while tiling is set, and Image Print Size with
    // tiling leaves just the overlap.
    struct Case {
        int placement;
        bool tiled, centre;
        SingleImageEnabling expected;
    } cases[] = {
        {PrintLayoutSettings::CustomSize, false, false, {true, true, true, true, true, false}},
        {PrintLayoutSettings::CustomSize, false, true, {false, true, true, true, true, false}},
        {PrintLayoutSettings::CustomSize, true, false, {false, true, false, true, true, true}},
        {PrintLayoutSettings::FitPage, true, false, {false, false, false, false, false, false}},
        {PrintLayoutSettings::ImagePrintSize, true, false, {false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        const SingleImageEnabling e = SingleImageEnablingFor(c.placement, c.tiled, c.centre);
        EXPECT_EQ(std::make_tuple(e.position, e.size, e.centre, e.aspect, e.tiled, e.overlap),
                  std::make_tuple(c.expected.position, c.expected.size, c.expected.centre, c.expected.aspect, c.expected.tiled,
                                  c.expected.overlap))
            << c.placement << " " << c.tiled << " " << c.centre;
    }
}

} // namespace
