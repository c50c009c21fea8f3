/*
 * Checks how a picture on a print layout turns the pixels of its source document into a size, a
 * place on the page and a raster. The placement cases put a document into a cell with PlaceImage,
 * change a setting and compare the image rectangle after mapping it to the page, so frame, crop
 * and transform are tested together. The raster cases read pixels whose colour follows from where
 * the layer lies. Page lengths are in 1440ths of an inch.
 */
#include "src/print/LayoutPicture.h"

#include "src/document/flattener/DocumentFlattener.h"
#include "src/print/LayoutGeometry.h"
#include "src/print/tests/LayoutTestDocs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using LayoutTestDocs::MakeDoc;

// The image rectangle in page coordinates.
CRect PageImage(const CLayoutPicture& picture)
{
    return LayoutGeometry::MapRect(picture.GetTransform(), picture.GetImageRect());
}

// A picture of the document whose cell on the page is the rectangle.
std::unique_ptr<CLayoutPicture> PictureInCell(CTavrinDoc* doc, const CRect& cell)
{
    auto picture = std::make_unique<CLayoutPicture>(doc);
    picture->PlaceImage(cell);
    return picture;
}

// A quarter turn leaves the cosine of 90 degrees in M11. Rounding can keep that a little off zero,
// hence the tolerance.
bool IsTurned(const CLayoutPicture& picture) { return std::abs(picture.GetTransform().GetM11()) < 1e-9; }

TEST(LayoutPicture, PrintSizeIsThePixelsAtTheResolution)
{
    auto doc = MakeDoc(CSize(3000, 2000), 300);
    // 3000 pixels at 300 per inch are 10 inches, and 10 x 1440 = 14400; 2000 pixels give 9600 the
    // same way. A picture without a document reports one square inch, not zero.
    EXPECT_EQ(CLayoutPicture(doc.get()).GetPrintSize(), CSize(14400, 9600));
    EXPECT_EQ(CLayoutPicture().GetPrintSize(), CSize(1440, 1440));
    EXPECT_EQ(CLayoutPicture().GetCropSize(), CSize(1440, 1440));
}

TEST(LayoutPicture, FitAndFillPlaceTheImageInTheCell)
{
    auto square = MakeDoc(CSize(100, 100));
    struct Case {
        bool fill;
        CRect image;
    };
    // Fitting makes the square image 1000 x 1000 in the 2000 x 1000 cell and leaves 500 free at
    // each side. Filling makes it 2000 x 2000, which runs 500 over the top and the bottom.
    for (const Case c : {Case{false, {500, 0, 1500, 1000}}, Case{true, {0, -500, 2000, 1500}}}) {
        auto picture = PictureInCell(square.get(), CRect(0, 0, 2000, 1000));
        picture->SetFill(c.fill);
        EXPECT_EQ(PageImage(*picture), c.image) << c.fill;
        EXPECT_EQ(picture->GetPageFrame(), CRect(0, 0, 2000, 1000)) << c.fill; // the cell stays
    }
}

TEST(LayoutPicture, AutoRotateTurnsWhenTheImageThenFitsLarger)
{
    struct Case {
        CSize image;
        CRect cell;
        bool turned;
    };
    // Unturned, the 3000 x 2000 image would cover only 2000 x 1333 of this cell. A square gains
    // nothing by turning, and a tie leaves it as it is.
    const Case cases[] = {
        {{3000, 2000}, {0, 0, 2000, 3000}, true},   // landscape crop, portrait cell
        {{2000, 3000}, {0, 0, 2000, 3000}, false},  // portrait in portrait
        {{1000, 1000}, {0, 0, 2000, 3000}, false},  // square: both areas equal
    };
    for (const Case& c : cases) {
        auto doc = MakeDoc(c.image);
        auto picture = PictureInCell(doc.get(), c.cell);
        picture->SetAutoRotate(true);
        EXPECT_EQ(IsTurned(*picture), c.turned) << c.image.cx << " x " << c.image.cy;
        EXPECT_EQ(picture->GetPageFrame(), c.cell);
        const CRect image = PageImage(*picture);
        // The intersection equals the image only if no edge of the image leaves the cell.
        EXPECT_TRUE((image & c.cell) == image) << c.image.cx;
        if (c.turned) {
            EXPECT_EQ(image, c.cell); // 3000 x 2000 turned fills the 2000 x 3000 cell
        }
    }
}

TEST(LayoutPicture, LabelAndBorderTakeTheirSpaceFromTheCell)
{
    auto doc = MakeDoc(CSize(1000, 1000));
    auto picture = PictureInCell(doc.get(), CRect(0, 0, 2880, 2880));
    picture->SetLabel(true);
    EXPECT_EQ(picture->GetLabelBand(), 320); // default height -16
    // The band leaves 2880 x 2560, so the square image becomes 2560 wide and is centred across:
    // (2880 - 2560) / 2 = 160.
    EXPECT_EQ(PageImage(*picture), CRect(160, 0, 2720, 2560));
    picture->SetLabel(false);
    picture->SetBorder(true);
    // Switching the label off gives its band back. The border then takes 180 from each side, and
    // 2880 - 360 = 2520.
    EXPECT_EQ(PageImage(*picture), CRect(180, 180, 2700, 2700));

    // The same border width does not refit; a crop always does.
    picture->SetFrame(CRect(0, 0, 10, 10));
    // The 10 x 10 frame is a marker that a new fit would overwrite. 180 is the width already in
    // force, as the inset above shows.
    picture->SetBorderWidth(180);
    EXPECT_EQ(picture->GetFrame(true), CRect(0, 0, 10, 10));
    picture->SetTransform(O2DLtGeneral());
    picture->SetFrame(CRect(0, 0, 2880, 2880));
    // This crop is the whole image, so the fit runs even though no pixels are cut off.
    picture->SetCropRect(CRect(0, 0, 1000, 1000));
    EXPECT_EQ(PageImage(*picture), CRect(180, 180, 2700, 2700));
}

TEST(LayoutPicture, CopiesKeepPlacementAndCropButNotTheLabelFont)
{
    auto doc = MakeDoc(CSize(400, 200));
    auto picture = PictureInCell(doc.get(), CRect(100, 100, 900, 500));
    picture->SetCropRect(CRect(0, 0, 200, 200));
    picture->SetLabel(true);
    const CLayoutPicture copy(*picture);
    // The copy points at the same document and does not duplicate it. The label flag comes along
    // while font and format stay blank, so a copy cannot be relied on for the original's label
    // style.
    EXPECT_EQ(copy.GetSource(), doc.get());
    EXPECT_EQ(copy.GetCropRect(), CRect(0, 0, 200, 200));
    EXPECT_EQ(copy.GetPageFrame(), picture->GetPageFrame());
    EXPECT_EQ(PageImage(copy), PageImage(*picture));
    EXPECT_TRUE(copy.GetLabel());
    EXPECT_EQ(copy.GetLabelFont().lfHeight, 0);
    EXPECT_EQ(copy.GetLabelFormat().GetCount(), 0);
}

TEST(LayoutPicture, TheRasterShowsTheCroppedPartInEveryColourMode)
{
    struct Case {
        int mode;
        DWORD colour;   // of the layer over the crop, in the mode's order
        DWORD expected; // 0xAABBGGRR after flattening on white
    };
    const Case cases[] = {
        {ColourMode::RGB, 0xFFFF0000, 0xFFFF0000},
        {ColourMode::CMYK, 0xFF0000FF, 0xFF0000FF}, // magenta and yellow ink print red
    };
    for (const Case& c : cases) {
        // White canvas, a coloured layer on the right half only.
        auto doc = MakeDoc(CSize(8, 4), 96, c.mode, c.colour, CSize(4, 4), CPoint(4, 0));
        CLayoutPicture picture(doc.get());
        // The crop matches the layer's place exactly, so opposite corners of the raster must both
        // have the layer's colour.
        picture.SetCropRect(CRect(4, 0, 8, 4));
        Kernel::CPtr<LockedBitmap> raster = picture.GetBitmap();
        ASSERT_NE(raster, nullptr) << c.mode;
        EXPECT_EQ(raster->Width(), 4);
        for (CPoint p : {CPoint(0, 0), CPoint(3, 3)}) EXPECT_EQ(raster->GetPixelColour(p), c.expected) << c.mode;
        EXPECT_EQ(picture.GetBitmap(), raster); // kept
        // A new crop must drop the raster kept above; otherwise pixel (1, 1) would still have the
        // layer's colour and not the white of the canvas.
        picture.SetCropRect(CRect(0, 0, 4, 4));
        raster = picture.GetBitmap();
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(raster->GetPixelColour(CPoint(1, 1)), 0xFFFFFFFFu) << c.mode;
    }
    EXPECT_EQ(CLayoutPicture().GetBitmap(), nullptr);
}

TEST(LayoutPicture, ARasterBeyondThePixelLimitIsSampledDownKeepingItsProportions)
{
    struct Case {
        CSize crop;
        std::int64_t limit;
        CSize expected;
    };
    const Case cases[] = {
        {CSize(8, 4), 32, CSize(8, 4)},                       // within the limit: as it is
        {CSize(16384, 16384), 1'000'000, CSize(1000, 1000)},   // a huge square source
        {CSize(30000, 8000), 1'500'000, CSize(2371, 632)},     // proportions kept
        {CSize(100'000'000, 1), 36'000'000, CSize(36'000'000, 1)}, // a thin strip stays one pixel high
    };
    for (const Case& c : cases) {
        // Both sides shrink by the square root of limit over pixels and are rounded down: 30000 x
        // 8000 is 240 million, the factor is about 0.0791, and 2371 x 632 results. The strip's
        // height would fall below one pixel, so it is held at 1 and the width alone is cut to the
        // limit.
        const CSize size = CLayoutPicture::RasterSize(c.crop, c.limit);
        EXPECT_EQ(size, c.expected) << c.crop.cx << "x" << c.crop.cy;
        EXPECT_LE(std::int64_t(size.cx) * size.cy, c.limit);
    }
}

TEST(LayoutPicture, ASampledDownRasterStillShowsTheCroppedPart)
{
    // Red on the left half of a 40 x 20 canvas, white on the right; the crop is its middle.
    auto doc = MakeDoc(CSize(40, 20), 96, ColourMode::RGB, 0xFF0000FF, CSize(20, 20));
    const Kernel::CPtr<LockedBitmap> raster =
        CDocumentFlattener(doc.get()).FlattenAreaOnWhite(CRect(10, 0, 30, 20), CSize(10, 10));
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->Width(), 10);
    EXPECT_EQ(raster->Height(), 10);
    // The crop holds canvas columns 10 to 29, red up to 19, so the edge falls at column 5 of 10.
    // Columns 1 and 8 keep clear of any blending there.
    EXPECT_EQ(raster->GetPixelColour(CPoint(1, 5)), 0xFF0000FFu);
    EXPECT_EQ(raster->GetPixelColour(CPoint(8, 5)), 0xFFFFFFFFu);
}

TEST(LayoutPicture, AppliedTransformsMoveScaleIntoTheScale)
{
    CLayoutPicture picture;
    picture.SetFrame(CRect(0, 0, 100, 50));
    picture.ApplyTransform(O2DLtGeneral(2, 0, 0, 3, 10, 20)); // scale, then move
    // This frame includes the scale but not the move. The page frame below has both: 200 + 10 =
    // 210 and 150 + 20 = 170.
    EXPECT_EQ(picture.GetFrame(true), CRect(0, 0, 200, 150));
    EXPECT_EQ(picture.GetScale().GetM11(), 2);
    EXPECT_EQ(picture.GetScale().GetM22(), 3);
    EXPECT_EQ(picture.GetPageFrame(), CRect(10, 20, 210, 170));
    picture.ApplyTransform(O2DLtGeneral(0.5, 0, 0, 0.5, 0, 0)); // the translation scales too
    EXPECT_EQ(picture.GetPageFrame(), CRect(5, 10, 105, 85));
    const CRect before = picture.GetPageFrame();
    picture.ApplyTransform(O2DLtGeneral());
    EXPECT_EQ(picture.GetPageFrame(), before);
}

} // namespace
