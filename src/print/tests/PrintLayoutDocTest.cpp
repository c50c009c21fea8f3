/*
 * Checks how a layout document divides images over pages and cells and where each cell lies on the
 * page. The mode decides which settings count: a contact sheet uses the grid and the distribution,
 * single image mode the placement, and print layout mode the pictures of the first spread. Pages,
 * cells and images are all indexed from 0. The last tests cover the list of images and the
 * messages to views.
 */
#include "src/print/PrintLayoutDoc.h"

#include "src/print/tests/LayoutTestDocs.h"

#include <gtest/gtest.h>

namespace {

// A layout of a mode holding images of the given documents (not owned).
struct LayoutWithImages {
    CPrintLayoutDoc layout;
    std::vector<std::unique_ptr<CTavrinDoc>> docs;

    // Passing false leaves the documents with this struct, so the layout only refers to them.
    // Image i belongs to docs[i], which the tests rely on when they change or compare a source.
    LayoutWithImages(DWORD mode, int images, CSize imageSize = CSize(300, 200))
    {
        layout.m_mode = mode;
        for (int i = 0; i < images; ++i) {
            docs.push_back(LayoutTestDocs::MakeDoc(imageSize));
            layout.AddImage(docs.back().get(), false);
        }
    }
};

TEST(PrintLayoutDoc, PagesFollowTheModeAndTheDistribution)
{
    struct Case {
        DWORD mode;
        int distribution, repeat, skip, images, pages;
    };
    // The default grid has 12 cells, so the thirteenth image opens a second page. Under
    // distribution 2 skipped cells and repeats count too: 3 + 5 x 2 = 13 cells need two pages, 3 +
    // 4 x 2 = 11 need one. A layout without images still has one page.
    const Case cases[] = {
        {CPrintLayoutDoc::ContactSheet, 1, 1, 0, 0, 1},  {CPrintLayoutDoc::ContactSheet, 1, 1, 0, 12, 1},
        {CPrintLayoutDoc::ContactSheet, 1, 1, 0, 13, 2}, {CPrintLayoutDoc::ContactSheet, 2, 2, 3, 5, 2},
        {CPrintLayoutDoc::ContactSheet, 2, 2, 3, 4, 1},  {CPrintLayoutDoc::ContactSheet, 0, 1, 0, 3, 3},
        {CPrintLayoutDoc::SingleImage, 1, 1, 0, 0, 1},   {CPrintLayoutDoc::SingleImage, 1, 1, 0, 3, 3},
        {CPrintLayoutDoc::PrintLayout, 1, 1, 0, 5, 1},
    };
    for (const Case& c : cases) {
        LayoutWithImages l(c.mode, c.images);
        l.layout.m_distribution = c.distribution;
        l.layout.m_repeatCount = c.repeat;
        l.layout.m_skip = c.skip;
        EXPECT_EQ(l.layout.GetPageCount(), c.pages) << "mode " << c.mode << " distribution " << c.distribution
                                                    << " images " << c.images;
    }
}

TEST(PrintLayoutDoc, CellsReceiveImagesByTheDistribution)
{
    LayoutWithImages l(CPrintLayoutDoc::ContactSheet, 5);
    l.layout.m_distribution = CPrintLayoutDoc::RepeatEachImage;
    l.layout.m_repeatCount = 2;
    l.layout.m_skip = 3;
    for (int cell : {0, 1, 2}) EXPECT_EQ(l.layout.GetCellPicture(0, cell), nullptr) << cell;
    EXPECT_EQ(l.layout.GetCellPicture(0, 3), l.layout.GetImagePicture(0));
    EXPECT_EQ(l.layout.GetCellPicture(0, 4), l.layout.GetImagePicture(0));
    EXPECT_EQ(l.layout.GetCellPicture(0, 5), l.layout.GetImagePicture(1));
    EXPECT_EQ(l.layout.GetCellPicture(1, 0), l.layout.GetImagePicture(4)); // cell 12: (12 - 3) / 2
    // This is cell 13 overall, and (13 - 3) / 2 = 5 lies past the last image, which is 4.
    EXPECT_EQ(l.layout.GetCellPicture(1, 1), nullptr);

    l.layout.m_distribution = CPrintLayoutDoc::OneImagePerPage;
    // The page alone picks the image here, so any cell number on page 2 gives image 2.
    EXPECT_EQ(l.layout.GetCellPicture(2, 7), l.layout.GetImagePicture(2));
    l.layout.m_currentPage = 2;
    // Unlike a plain write to m_distribution, the setter also goes back to the first page, since
    // the new distribution may have fewer pages than the one shown.
    l.layout.SetDistribution(CPrintLayoutDoc::OneImagePerCell);
    EXPECT_EQ(l.layout.m_currentPage, 0);
    // The skip of 3 and the repeat of 2 set above do not shift this distribution: cell 4 takes
    // image 4.
    EXPECT_EQ(l.layout.GetCellPicture(0, 4), l.layout.GetImagePicture(4));

    l.layout.m_mode = CPrintLayoutDoc::SingleImage;
    // Cells are filled from the images only on a contact sheet; in single image mode the result is
    // null although the layout holds five images.
    EXPECT_EQ(l.layout.GetCellPicture(0, 0), nullptr);
}

TEST(PrintLayoutDoc, TheGridFitsBetweenTheMargins)
{
    CPrintLayoutDoc layout;
    layout.m_mode = CPrintLayoutDoc::ContactSheet;
    layout.SetPageSize(CSize(11906, 16838));
    EXPECT_EQ(layout.m_gapX, 913.0); // (11906 - 1440 - 3 x 2880) / 2
    EXPECT_EQ(layout.m_cellWidth, 2880);
    EXPECT_EQ(layout.GetCellRect(0), CRect(720, 720, 3600, 3600));
    // Cell 5 is the third column of the second row, as cells run along the rows. Its right edge
    // lands exactly on the margin: 720 + 2 x 3793 + 2880 = 11186.
    EXPECT_EQ(layout.GetCellRect(5).left, 720 + 2 * (2880 + 913));
    EXPECT_EQ(layout.GetCellRect(5).right, 11906 - 720);

    layout.SetPageSize(CSize(8000, 8000)); // 6560 between the margins: three cells no longer fit
    // The cells shrink to 2186, rounded down, and the gap becomes zero instead of negative.
    EXPECT_EQ(layout.m_cellWidth, 6560 / 3);
    EXPECT_EQ(layout.m_gapX, 0.0);

    // One column and one row are centred.
    layout.m_columns = 1;
    layout.m_rows = 1;
    // The cell size has to be set before the page size, because SetPageSize does the fitting. A
    // cell that fits keeps its 2000 and is not stretched.
    layout.m_cellWidth = layout.m_cellHeight = 2000;
    layout.SetPageSize(CSize(12240, 15840));
    EXPECT_EQ(layout.GetCellRect(0), CRect(720 + (12240 - 1440 - 2000) / 2, 720 + (15840 - 1440 - 2000) / 2,
                                           720 + (12240 - 1440 - 2000) / 2 + 2000, 720 + (15840 - 1440 - 2000) / 2 + 2000));
}

TEST(PrintLayoutDoc, SingleImagePagesArePlaced)
{
    LayoutWithImages l(CPrintLayoutDoc::SingleImage, 1, CSize(300, 150));
    l.docs[0]->SetResolution(150); // print size 2880 x 1440
    l.layout.SetPageSize(CSize(12240, 15840));
    l.layout.m_printableMargins = CRect(100, 200, 300, 400);
    l.layout.m_placement = CPrintLayoutDoc::ImagePrintSize;
    // Centring is on the whole page and ignores the unequal printable margins: (12240 - 2880) / 2
    // = 4680 and (15840 - 1440) / 2 = 7200.
    EXPECT_EQ(l.layout.GetCellRect(0), CRect(4680, 7200, 7560, 8640));
    EXPECT_EQ(l.layout.GetCellRect(1), CRect(0, 0, 12240, 15840)); // no image on page 1: the whole page
    l.layout.m_placement = CPrintLayoutDoc::FitPage;
    // The margins rectangle holds four insets, not corners, so the right edge is 12240 - 300 =
    // 11940. The cell is the full printable area, whatever the proportions of the image.
    EXPECT_EQ(l.layout.GetCellRect(0), CRect(100, 200, 11940, 15440));
    l.layout.m_placement = CPrintLayoutDoc::CustomSize;
    l.layout.m_singleImageSize = CSize(1000, 2000);
    l.layout.m_singleImagePosition = CPoint(50, 60);
    // The stored position has no effect while the image is centred. With centring off, below, it
    // is measured from the page corner without adding the margins.
    EXPECT_EQ(l.layout.GetCellRect(0), CRect(5620, 6920, 6620, 8920));
    l.layout.m_centreImage = false;
    EXPECT_EQ(l.layout.GetCellRect(0), CRect(50, 60, 1050, 2060));
}

TEST(PrintLayoutDoc, PrintLayoutCellsAreThePicturesOfTheFirstSpread)
{
    LayoutWithImages l(CPrintLayoutDoc::PrintLayout, 0);
    auto doc = LayoutTestDocs::MakeDoc(CSize(100, 50));
    CLayoutSpread* spread = l.layout.AddSpread();
    // The spread takes over the picture and returns a pointer to it, so it can be placed after it
    // has been added.
    spread->Add(std::make_unique<CLayoutPicture>(doc.get()))->PlaceImage(CRect(1000, 500, 3000, 1500));
    EXPECT_EQ(l.layout.GetCellCount(), 1);
    EXPECT_EQ(l.layout.GetCellRect(0), CRect(1000, 500, 3000, 1500));
    // A cell index past the end gives an empty rectangle, while the spread itself throws for the
    // same index and for a picture it does not hold.
    EXPECT_EQ(l.layout.GetCellRect(1), CRect());
    EXPECT_THROW(spread->GetAt(1), CInvalidArgException);
    CLayoutPicture stranger;
    EXPECT_THROW(spread->RemovePicture(&stranger), CInvalidArgException);
}

TEST(PrintLayoutDoc, ImagesAreFoundAndRemovedByPointer)
{
    LayoutWithImages l(CPrintLayoutDoc::ContactSheet, 3);
    CImageResourceObject* second = l.layout.GetImage(1);
    EXPECT_EQ(l.layout.FindImage(second), 1);
    EXPECT_EQ(l.layout.GetImage(3), nullptr);
    EXPECT_EQ(l.layout.GetImagePicture(-1), nullptr);
    l.layout.RemoveImage(second);
    EXPECT_EQ(l.layout.GetImageCount(), 2);
    // The pointer serves only as a key from here on. Looking it up gives -1 and removing it again
    // has no effect.
    EXPECT_EQ(l.layout.FindImage(second), -1);
    l.layout.RemoveImage(second); // absent: nothing
    // The third image moves down into the free place, so an index kept across a removal can mean
    // another image.
    EXPECT_EQ(l.layout.GetImage(1)->GetDocument(), l.docs[2].get());

    // The picture of an image has no outline and follows its crop.
    CImageResourceObject* image = l.layout.GetImage(0);
    image->SetCropRect(CRect(10, 20, 110, 70));
    CLayoutPicture* picture = image->GetPicture();
    EXPECT_FALSE(picture->GetShowOutline());
    EXPECT_EQ(picture->GetCropRect(), CRect(10, 20, 110, 70));
    // The picture fetched earlier must follow this change too, not just take over the crop it
    // found when it was made.
    image->SetCropRect(CRect(0, 0, 50, 50));
    EXPECT_EQ(picture->GetCropRect(), CRect(0, 0, 50, 50));
}

TEST(PrintLayoutDoc, ViewsHearHintsAndSomeMarkTheLayoutModified)
{
    struct Listener : IDocumentView {
        std::vector<LPARAM> hints;
        void OnUpdate(IDocumentView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    } view;
    // A new layout for each hint starts unmodified, so one hint cannot hide the effect of another.
    // The view outlives them all and collects the hints.
    for (LPARAM hint : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        CPrintLayoutDoc layout;
        layout.AddView(&view);
        layout.NotifyViews(hint);
        EXPECT_EQ(layout.IsModified(), hint == 1 || hint == 5) << hint;
        layout.RemoveView(&view);
    }
    // Each of the 11 hints arrived exactly once, including those that leave the layout unmodified.
    EXPECT_EQ(view.hints.size(), 11u);
}

} // namespace
