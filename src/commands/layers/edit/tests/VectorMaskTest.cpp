// Vector masks: made from a path, rasterized into the raster mask, undone by the commands.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/edit/VectorMaskCmds.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/document/vector/tests/PathItems.h"
#include "src/util/region/Region.h"

#include <cstring>

namespace {

// The members are set up in the order they are declared, so the background is added first and lies
// beneath the layer. Each test starts with the upper layer selected.
struct VectorMaskTest : LayerDocTest {
    CLayer* background = Add(MakeOpaqueLayer("Background", CRect(0, 0, 40, 20)));
    CLayer* layer = Add(MakeLayer("Layer", CRect(0, 0, 40, 20)));
    VectorMaskTest()
    {
        doc.SetSize(CSize(40, 20));
        Select({layer});
    }
    // A document path over the pixel rectangle, made the active path.
    void ActivePath(const CRect& pixels)
    {
        auto path = std::make_unique<CPath>();
        path->AddItem(PathItems::Square(pixels));
        doc.AddPath(std::make_unique<CPathObject>(std::move(path)));
    }
    // Flattens afresh on every call, so a picture taken earlier can be compared with the
    // document's present look.
    Kernel::CPtr<LockedBitmap> Composite() { return CDocumentFlattener(&doc).FlattenToBitmap(); }
};

// Takes its height and row length from a alone, so b must be at least as large with the same pixel
// depth. The two pictures here come from flattening the same document.
bool SamePixels(const LockedBitmap& a, const LockedBitmap& b)
{
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), size_t(a.Width() * a.GetBytesPerPixel())) != 0) return false;
    return true;
}

} // namespace

TEST_F(VectorMaskTest, AMaskFromAPathOnAMovedLayerKeepsThePathsPlaceOnTheCanvas)
{
    // Moves the layer 30 pixels right while the path stays at 4 to 10 on the canvas. Were the
    // layer's offset added to the path, the mask would land at 34 to 40.
    layer->Offset(CPoint(30, 0));
    ActivePath(CRect(4, 4, 10, 10));
    // Measured before the command runs, because afterwards the active path is the layer's own.
    const CRect pathPlace = doc.GetActivePath()->CreateRegion(true, 0, 8, 0)->GetBounds();
    Select({layer});
    EXPECT_EQ(Run(new CreateVectorMaskFromPathCmd), CmdResult::Done);
    ASSERT_TRUE(layer->GetPath());
    EXPECT_EQ(doc.GetActivePathOwner(), layer);
    ASSERT_TRUE(layer->GetVectorMaskRegion());
    EXPECT_EQ(layer->GetVectorMaskRegion()->GetBounds(), pathPlace);
    Undo();
    EXPECT_EQ(layer->GetPath(), nullptr);
    // Redo has to give the mask the same place again, not just the path back.
    Redo();
    ASSERT_TRUE(layer->GetVectorMaskRegion());
    EXPECT_EQ(layer->GetVectorMaskRegion()->GetBounds(), pathPlace);
}

TEST_F(VectorMaskTest, RasterizingOntoAnEnabledMaskKeepsTheLookAndUndoRestoresBothMasks)
{
    auto mask = std::make_unique<CRegion>();
    ASSERT_TRUE(mask->Create(CRect(0, 0, 20, 20), 255, 8));
    layer->SetMask(std::move(mask));
    // The raster mask covers x from 0 to 20 and the path 10 to 30, so only 10 to 20 shows while
    // both are on. The rasterized mask has to hold that overlap for the look to stay the same.
    ActivePath(CRect(10, 0, 30, 20));
    Select({layer});
    ASSERT_EQ(Run(new CreateVectorMaskFromPathCmd), CmdResult::Done);
    const Kernel::CPtr<LockedBitmap> before = Composite();

    EXPECT_EQ(Run(new RasterizeVectorMaskCmd), CmdResult::Done);
    EXPECT_EQ(layer->GetPath(), nullptr);
    EXPECT_TRUE(layer->IsMaskEnabled());
    EXPECT_TRUE(SamePixels(*before, *Composite()));

    Undo();
    ASSERT_TRUE(layer->GetPath());
    EXPECT_TRUE(layer->IsVectorMaskEnabled());
    ASSERT_TRUE(layer->GetMask());
    // Undo returns the raster mask as it was made: x = 25 lies outside it and reads 0, x = 15 lies
    // inside and reads 255.
    EXPECT_EQ(layer->GetMask()->GetValueAt(CPoint(25, 5)), 0);
    EXPECT_EQ(layer->GetMask()->GetValueAt(CPoint(15, 5)), 255);
}

TEST_F(VectorMaskTest, CreateDeleteAndEnableUndoThemselvesAndRefuseWhatIsNotThere)
{
    // Without a vector mask there is nothing to switch off, and further down a second mask is
    // refused while one exists.
    EXPECT_EQ(Run(new EnableVectorMaskCmd(false)), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CreateVectorMaskCmd(true)), CmdResult::Done);
    EXPECT_TRUE(layer->GetVectorMaskDefaultState());
    EXPECT_EQ(doc.GetActivePathOwner(), layer);
    EXPECT_EQ(Run(new CreateVectorMaskCmd(false)), CmdResult::NothingDone);
    EXPECT_EQ(Run(new EnableVectorMaskCmd(false)), CmdResult::Done);
    EXPECT_FALSE(layer->IsVectorMaskEnabled());
    // Takes back only the switching off; the mask stays, so the delete that follows has something
    // to remove.
    Undo();
    EXPECT_TRUE(layer->IsVectorMaskEnabled());
    EXPECT_EQ(Run(new DeleteVectorMaskCmd), CmdResult::Done);
    EXPECT_EQ(layer->GetPath(), nullptr);
    Undo();
    EXPECT_NE(layer->GetPath(), nullptr);
    // The background has no vector mask yet, but it can't be given one.
    Select({background});
    EXPECT_EQ(Run(new CreateVectorMaskCmd(true)), CmdResult::NothingDone);
}
