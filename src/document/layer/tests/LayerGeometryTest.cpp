/*
 * Moves, resizes, turns and crops layers, and drags selected pixels, checking that everything tied
 * to a layer stays in step with it. Positions are document coordinates for bounds, masks and
 * GetPixelAt, while writes through the bitmap use the bitmap's own coordinates. Samples are
 * written blue first, and GetPixelAt returns 0xAABBGGRR. Direct writes to a bitmap have to be
 * reported to the layer before its content bounds are read again. The selection tests attach a
 * CLayerSelection to a document's layer and move pixels or mask values with the outline.
 */
#include "src/document/layer/LayerSelection.h"
#include "src/document/layer/tests/LayerTestSupport.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {
// A path holding a square item of side 4 with its top-left at the point (the layer's
// coordinates, which a raster layer keeps in pixels).
std::unique_ptr<CPath> SquarePath(CPoint at)
{
    // The caller receives ownership and hands it on to a layer. For the point (2, 2) the item
    // covers columns and rows 2 to 5, so (3, 3) is inside it.
    auto path = std::make_unique<CPath>();
    path->AddItem(std::make_unique<CQuickShapeItem>(O2DQuickShapesLibrary::Instance().CreateQuickShape(0),
                                                    CRect(at, CSize(4, 4))));
    return path;
}
} // namespace

// Gives the layer an unlinked mask and a height map over the same rectangle, so one move shows
// which of them follows.
TEST(LayerGeometry, OffsetMovesTheLayerAndWhatIsLinked)
{
    auto layer = MakeLayer(CSize(100, 50), false);
    layer->SetTransform(O2DLtTranslate(10, 20));
    EXPECT_EQ(layer->GetBounds(), CRect(10, 20, 110, 70));
    layer->SetMask(MakeRegion(CRect(10, 20, 20, 30), 255));
    layer->SetMaskLinked(false);
    layer->SetHeightMap(MakeRegion(CRect(10, 20, 20, 30), 0));
    // Asked for before the move, so that a paint context exists when Offset runs.
    ASSERT_NE(layer->GetPaintContext(), nullptr);

    layer->Offset(CPoint(5, 5));
    EXPECT_EQ(layer->GetBounds(), CRect(15, 25, 115, 75));
    EXPECT_EQ(layer->GetFXOrigin(), CPoint(1019, 1019));
    EXPECT_EQ(layer->GetMask()->GetBounds(), CRect(10, 20, 20, 30)) << "an unlinked mask stays";
    EXPECT_EQ(layer->GetHeightMap()->GetBounds(), CRect(15, 25, 25, 35)) << "the height map always follows";
    // The context maps document coordinates to the bitmap, the inverse of the layer's own
    // transform: with the layer at (15, 25) it subtracts those amounts.
    EXPECT_EQ(layer->GetPaintContext()->GetTransform(), O2DLtGeneral(O2DLtTranslate(-15, -25)));
    EXPECT_EQ(layer->GetContentBounds(), CRect(15, 25, 115, 75));

    const O2DLtPlanar before = layer->GetTransform();
    layer->Offset(CPoint(0, 0));
    EXPECT_EQ(layer->GetTransform(), before);
    EXPECT_EQ(layer->GetFXOrigin(), CPoint(1019, 1019));
}

// Reads the mask region at the path's old and new places after a move of 10 columns. An unlinked
// mask still has its value at (3, 3), even though the layer itself has moved on to columns 10 to
// 29.
TEST(LayerGeometry, VectorMaskStaysOrMovesAsItIsLinked)
{
    CTestDocument document;
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "unlinked");
        CLayer* layer = document.Add(MakeLayer(CSize(20, 20), true));
        layer->SetPath(SquarePath(CPoint(2, 2)));
        layer->SetVectorMaskLinked(linked);
        ASSERT_NE(layer->GetVectorMaskRegion(), nullptr);
        EXPECT_EQ(layer->GetVectorMaskRegion()->GetValueAt(CPoint(3, 3)), 255);

        layer->Offset(CPoint(10, 0));
        // Reports a path change after the move, so the region fetched next has to agree with where
        // the path now is. The region pointer is asked for again and not kept from before.
        layer->OnPathChanged();
        const CRegion* region = layer->GetVectorMaskRegion();
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->GetValueAt(CPoint(13, 3)), linked ? 255 : 0);
        EXPECT_EQ(region->GetValueAt(CPoint(3, 3)), linked ? 0 : 255);
    }
}

// The bounds are asked for between the edits, so each edit meets a value that is already known and
// has to be corrected through the rectangle reported for it.
TEST(LayerGeometry, ContentBoundsFollowEditsThroughTheDirtyList)
{
    auto layer = MakeLayer(CSize(20, 20), true);
    LockedBitmap* bitmap = layer->GetBitmap();
    EXPECT_TRUE(layer->GetContentBounds().IsRectEmpty()) << "a new transparent layer has no content";

    SetSamples(*bitmap, CPoint(5, 5), {0, 0, 0, 255});
    SetSamples(*bitmap, CPoint(9, 12), {0, 0, 0, 255});
    layer->AddDirtyRect(CRect(0, 0, 20, 20));
    // The pixels (5, 5) and (9, 12) give right and bottom edges of 10 and 13, one past the last
    // pixel.
    EXPECT_EQ(layer->GetContentBounds(), CRect(5, 5, 10, 13));

    // A stroke inside the content leaves the bounds; one outside grows them.
    SetSamples(*bitmap, CPoint(7, 7), {0, 0, 0, 255});
    layer->AddDirtyRect(CRect(6, 6, 8, 8));
    EXPECT_EQ(layer->GetContentBounds(), CRect(5, 5, 10, 13));
    SetSamples(*bitmap, CPoint(15, 2), {0, 0, 0, 255});
    layer->AddDirtyRect(CRect(15, 2, 16, 3));
    // The new pixel at (15, 2) moves the top edge up to 2 and the right edge out to 16, while left
    // 5 and bottom 13 come from the earlier content.
    EXPECT_EQ(layer->GetContentBounds(), CRect(5, 2, 16, 13));

    // Erasing everything and marking it gives empty bounds.
    FillSamples(*bitmap, {0, 0, 0, 0});
    layer->InvalidateContentBounds();
    EXPECT_TRUE(layer->GetContentBounds().IsRectEmpty());
    O2DDblQuad quad;
    // With no content there is no quad to give, which the return value reports.
    EXPECT_FALSE(layer->GetQuad(quad));
}

// Covers cutting down, an empty size, growing and scaling. Without scaling, the layer's origin
// moves together with the cut so that the remaining pixels do not shift in the document.
TEST(LayerGeometry, ResizeWithoutScalingKeepsPixelsInPlace)
{
    auto layer = MakeLayer(CSize(30, 30), false);
    SetSamples(*layer->GetBitmap(), CPoint(12, 14), {1, 2, 3, 255});
    ASSERT_TRUE(layer->Resize(CSize(10, 10), false, CPoint(0, 0), CPoint(10, 10), 0xFFFFFF));
    EXPECT_EQ(layer->GetBounds(), CRect(10, 10, 20, 20));
    // The pixel now sits at (2, 4) in a bitmap whose layer starts at (10, 10), which is (12, 14)
    // again.
    EXPECT_EQ(layer->GetPixelAt(CPoint(12, 14)), 0xFF010203u) << "the pixel keeps its document position";

    // An empty size becomes one pixel by one for the layer and its bitmap alike.
    ASSERT_TRUE(layer->Resize(CSize(0, 0), false, CPoint(0, 0), CPoint(0, 0), 0xFFFFFF));
    EXPECT_EQ(layer->GetSize(), CSize(1, 1));
    EXPECT_EQ(layer->GetBitmap()->GetSize(), CSize(1, 1));

    // Growing an opaque layer fills the new area with the background.
    auto grown = MakeLayer(CSize(2, 2), false);
    FillSamples(*grown->GetBitmap(), {0, 0, 0, 255});
    // The old pixels go to (1, 1) in the larger bitmap and the layer's corner moves to (-1, -1),
    // so the old corner stays at (0, 0). The new border takes the background, red in 0xBBGGRR.
    ASSERT_TRUE(grown->Resize(CSize(4, 4), false, CPoint(1, 1), CPoint(0, 0), 0x0000FF));
    EXPECT_EQ(grown->GetBounds(), CRect(-1, -1, 3, 3));
    EXPECT_EQ(grown->GetPixelAt(CPoint(0, 0)), 0xFF000000u);
    EXPECT_EQ(grown->GetPixelAt(CPoint(-1, -1)), 0xFF0000FFu);

    ASSERT_TRUE(grown->Resize(CSize(8, 6), true, CPoint(0, 0), CPoint(0, 0), 0));
    EXPECT_EQ(grown->GetSize(), CSize(8, 6)) << "scaling gives the layer the new size";
}

// A turn is worked into the bitmap, which swaps 40 x 20 to 20 x 40, and the layer's transform is
// left a plain translation.
TEST(LayerGeometry, RotationBakesIntoThePixels)
{
    auto layer = MakeLayer(CSize(40, 20), false, ColourMode::RGB, 8, CPoint(100, 100));
    layer->SetMask(MakeRegion(CRect(100, 100, 140, 120), 255));
    ASSERT_TRUE(layer->Transform(O2DLtRotate(std::numbers::pi / 2), false));
    EXPECT_TRUE(layer->GetTransform().IsTranslate());
    EXPECT_EQ(layer->GetSize(), CSize(20, 40));
    EXPECT_EQ(layer->GetBitmap()->GetSize(), CSize(20, 40));
    EXPECT_EQ(layer->GetBounds(), layer->GetMask()->GetBounds()) << "the linked mask turns with the pixels";

    const CRect before = layer->GetBounds();
    ASSERT_TRUE(layer->Transform(O2DLtTranslate(3, -4), false));
    EXPECT_EQ(layer->GetBounds(), before + CPoint(3, -4));

    // Corners outside the turned pixels are white, not some other colour.
    auto black = MakeLayer(CSize(10, 10), false);
    FillSamples(*black->GetBitmap(), {0, 0, 0, 255});
    // Turned by 45 degrees, a square of 10 needs a box of about 14 a side, so the box's corners
    // hold no pixel of the original.
    ASSERT_TRUE(black->Transform(O2DLtRotate(std::numbers::pi / 4), false));
    // Masks off alpha, so the check is on the corner's colour alone.
    EXPECT_EQ(black->GetPixelAt(black->GetTopLeft()) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(LayerGeometry, CropCutsTheLayerToTheCanvas)
{
    auto layer = MakeLayer(CSize(20, 20), false, ColourMode::RGB, 8, CPoint(10, 10));
    SetSamples(*layer->GetBitmap(), CPoint(5, 5), {9, 9, 9, 255});
    layer->SetMask(MakeRegion(CRect(10, 10, 30, 30), 255));
    // The layer ends at row 30, before the crop's 40, so 10 x 15 pixels remain. The crop's corner
    // becomes the new origin: the bitmap's pixel (5, 5), at (15, 15) in the document, ends up at
    // (0, 0).
    layer->Crop(CRect(15, 15, 25, 40), true);
    EXPECT_EQ(layer->GetBounds(), CRect(0, 0, 10, 15));
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 0)), 0xFF090909u);
    EXPECT_EQ(layer->GetMask()->GetBounds(), CRect(0, 0, 10, 15));

    auto missed = MakeLayer(CSize(20, 20), false);
    // The crop misses the layer altogether, which leaves a layer of one pixel and not an empty
    // one.
    missed->Crop(CRect(100, 100, 110, 110), true);
    EXPECT_EQ(missed->GetSize(), CSize(1, 1));

    auto shifted = MakeLayer(CSize(4, 4), false, ColourMode::RGB, 8, CPoint(10, 10));
    // With false nothing is cut. The layer keeps its 4 x 4 pixels and is just shifted from (10,
    // 10) by the crop's corner (5, 5).
    shifted->Crop(CRect(5, 5, 8, 8), false);
    EXPECT_EQ(shifted->GetBounds(), CRect(5, 5, 9, 9));
}

// Marks one red pixel inside the selection on a black layer, so that moved, vacated and untouched
// pixels have three different colours.
TEST(CLayerSelection, MovesSelectedPixelsWithTheOutline)
{
    CTestDocument document;
    CLayer* layer = document.Add(MakeLayer(CSize(20, 4), false));
    FillSamples(*layer->GetBitmap(), {0, 0, 0, 255});
    SetSamples(*layer->GetBitmap(), CPoint(1, 1), {0, 0, 255, 255});
    document.selection = MakeRegion(CRect(0, 0, 4, 4), 255);

    CLayerSelection selection;
    // Names the pixel plane outright, so the document's edit target plays no part here.
    selection.Attach(&document, layer, LayerPlane::Pixels);
    EXPECT_EQ(selection.GetBounds(), CRect(0, 0, 4, 4));
    selection.Offset(CPoint(10, 0));
    EXPECT_EQ(document.selection->GetBounds(), CRect(10, 0, 14, 4));
    EXPECT_EQ(layer->GetPixelAt(CPoint(11, 1)), 0xFF0000FFu) << "the red pixel moved with the selection";
    EXPECT_EQ(layer->GetPixelAt(CPoint(1, 1)), 0xFFFFFFFFu) << "what is left behind is the background";
    EXPECT_EQ(layer->GetPixelAt(CPoint(6, 1)), 0xFF000000u) << "unselected pixels stay";
}

// Checks that the move lands on the mask when the document edits the mask, and that a clone made
// beforehand shares neither layer nor selection with its source.
TEST(CLayerSelection, EditTargetChoosesThePlaneAndClonesOwnTheirParts)
{
    CTestDocument document;
    CLayer* layer = document.Add(MakeLayer(CSize(10, 10), false));
    layer->SetMask(MakeRegion(CRect(0, 0, 10, 10), 0));
    SetSamples(*layer->GetMask()->GetBitmap(), CPoint(1, 1), {200});
    document.selection = MakeRegion(CRect(0, 0, 3, 3), 255);
    document.editTarget = LayerPlane::Mask;
    const DWORD pixel = layer->GetPixelAt(CPoint(1, 1));

    CLayerSelection selection;
    // With -1 the plane is taken from the document's edit target, set to the mask above.
    selection.Attach(&document, layer, -1);
    EXPECT_EQ(selection.GetTargetRegion(), layer->GetMask());
    // Cloned before the move and held through its base class, which is why the cast below is
    // needed to reach the selection's own methods.
    std::unique_ptr<CDrawObject> clone(selection.Clone());
    selection.Offset(CPoint(5, 0));
    EXPECT_EQ(layer->GetMask()->GetValueAt(CPoint(6, 1)), 200);
    EXPECT_EQ(layer->GetMask()->GetValueAt(CPoint(1, 1)), 0) << "left behind: the mask's default value";
    EXPECT_EQ(layer->GetPixelAt(CPoint(1, 1)), pixel) << "the pixels are not moved";

    auto* copy = static_cast<CLayerSelection*>(clone.get());
    EXPECT_NE(copy->GetLayer(), layer);
    EXPECT_NE(copy->GetSelection(), document.selection.get());
    // Leaves copy dangling, so nothing may use it from here on. The source's selection is read
    // after this to show that it did not go with the clone.
    clone.reset();
    EXPECT_EQ(document.selection->GetBounds(), CRect(5, 0, 8, 3)) << "destroying the clone leaves the source";
}
