// Whole-document editing: trimming, expanding the edit target, transforms, solo visibility
// and files added as layers.
#include "platform/geom2d/O2DTransform.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/DocumentFileLayer.h"
#include "src/document/doc/tests/DocTestSupport.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameItem.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// A transparent layer of the size at the place with an opaque red block at a document rectangle.
std::unique_ptr<CLayer> LayerWithBlock(CSize size, CPoint place, const CRect& block)
{
    // The block is given in document coordinates and has to lie inside the layer, since the rows
    // are written without a bounds check.
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(size, ColourMode::RGB, 8, true);
    layer->Offset(place);
    LockedBitmap* bitmap = layer->GetBitmap();
    for (int y = block.top; y < block.bottom; ++y)
        for (int x = block.left; x < block.right; ++x) {
            // With the layer at (5, 5), document pixel (11, 12) is row 7, column 6, which starts
            // 24 bytes into the row.
            BYTE* pixel = bitmap->GetRow(y - place.y) + 4 * (x - place.x);
            // Bytes are stored blue, green, red, alpha. GetPixelAt puts red in the lowest byte, so
            // this block reads back as 0xFF0000FF.
            pixel[0] = 0, pixel[1] = 0, pixel[2] = 255, pixel[3] = 255;
        }
    // The pixels were written behind the layer's back, so its content bounds have to be worked out
    // anew.
    layer->InvalidateContentBounds();
    return layer;
}

std::unique_ptr<CRegion> RectRegion(const CRect& rect)
{
    auto region = std::make_unique<CRegion>();
    region->Create(rect, 255, 8);
    return region;
}

// Stands for a layer that cannot follow a transform, so a test can make the transform of a whole
// document fail.
class CRefusingLayer : public CLayer {
public:
    bool Transform(const O2DLtBase&, bool) override { return false; }
};

// Says it is no raster layer even when it has a bitmap, so a test can tell whether that answer or
// the bitmap decides.
class CNoPixelsLayer : public CLayer {
public:
    bool IsRasterLayer() const override { return false; }
};

} // namespace

TEST(DocEditing, TrimKeepsTheContentInPlaceAndOnlyOnce)
{
    CTavrinDoc doc;
    doc.AddLayer(LayerWithBlock({20, 20}, {5, 5}, CRect(11, 12, 15, 15)), true);
    CLayer& layer = *doc.GetTopLayer();

    doc.SetEditTarget(EditTarget::LayerMask);
    EXPECT_FALSE(doc.TrimLayerToContent(layer)) << "only while the pixels are the edit target";
    doc.SetEditTarget(EditTarget::LayerPixels);
    layer.SetTrimToContent(false);
    EXPECT_FALSE(doc.TrimAllLayersToContent()) << "trimming not allowed";
    layer.SetTrimToContent(true);

    ASSERT_TRUE(doc.TrimAllLayersToContent());
    EXPECT_EQ(layer.GetBounds(), CRect(11, 12, 15, 15));
    EXPECT_EQ(layer.GetPixelAt({11, 12}), 0xFF0000FFu);
    // Right and bottom edges are exclusive, so (14, 14) is the last pixel of the block; together
    // with (11, 12) it shows that the content did not shift.
    EXPECT_EQ(layer.GetPixelAt({14, 14}), 0xFF0000FFu);
    EXPECT_FALSE(doc.TrimLayerToContent(layer)) << "the bitmap already equals its content";
}

TEST(DocEditing, ExpandingGrowsPixelsAndMasksToTheCanvas)
{
    CTavrinDoc doc;
    doc.SetSize({40, 30});
    doc.AddLayer(NamedLayer("small", {10, 10}, {5, 5}), true);
    CLayer& layer = *doc.GetTopLayer();
    layer.FillColour(RGB(0, 255, 0), 100, nullptr, 7);

    EXPECT_TRUE(doc.IsEditTargetSmallerThanCanvas(layer));
    ASSERT_TRUE(doc.ExpandEditTargetToCanvas(layer, RGB(0, 0, 255)));
    EXPECT_EQ(layer.GetBounds(), doc.GetCanvasRect());
    EXPECT_EQ(layer.GetPixelAt({5, 5}), 0xFF00FF00u) << "old pixels keep their place";
    // RGB(0, 0, 255) has blue in its third byte, so with full alpha it reads as 0xFFFF0000.
    EXPECT_EQ(layer.GetPixelAt({0, 0}), 0xFFFF0000u) << "new area in the background colour";
    EXPECT_FALSE(doc.IsEditTargetSmallerThanCanvas(layer));
    EXPECT_FALSE(doc.ExpandEditTargetToCanvas(layer, 0));

    layer.SetMask(RectRegion(CRect(10, 10, 20, 20)));
    doc.SetEditTarget(EditTarget::LayerMask);
    EXPECT_TRUE(doc.IsEditTargetSmallerThanCanvas(layer));
    ASSERT_TRUE(doc.ExpandEditTargetToCanvas(layer, 0));
    EXPECT_EQ(layer.GetMask()->GetBounds(), doc.GetCanvasRect());
    EXPECT_EQ(layer.GetMask()->GetValueAt({15, 15}), 255);
    // A mask has no background colour: the area it gains takes the mask's own default value.
    EXPECT_EQ(layer.GetMask()->GetValueAt({0, 0}), layer.GetMask()->GetDefaultValue());

    doc.SetEditTarget(EditTarget::LayerPixels);
    auto noPixels = std::make_unique<CNoPixelsLayer>();
    // At 10 by 10 the bitmap is smaller than the 40 by 30 canvas, so size alone would ask for
    // expanding.
    noPixels->CreateBitmap({10, 10}, ColourMode::RGB, 8, true);
    CLayer& adjustment = *noPixels;
    doc.AddLayer(std::move(noPixels), true);
    EXPECT_FALSE(doc.IsEditTargetSmallerThanCanvas(adjustment));
    EXPECT_FALSE(doc.ExpandEditTargetToCanvas(adjustment, 0)) << "a layer without pixels of its own";
    EXPECT_EQ(adjustment.GetBounds(), CRect(0, 0, 10, 10));
}

TEST(DocEditing, AQuarterTurnWithResizeSwapsTheCanvasAndMovesEverything)
{
    CTavrinDoc doc;
    doc.SetSize({400, 300});
    doc.AddLayer(NamedLayer("Background", {400, 300}), true);
    doc.AddLayer(LayerWithBlock({400, 300}, {0, 0}, CRect(0, 0, 10, 10)), false);
    doc.SetSelectionRegion(RectRegion(CRect(0, 0, 100, 50)));
    doc.AddChannel(std::make_unique<CSelectionChannel>(RectRegion(CRect(0, 0, 100, 50)), "Alpha"));
    doc.GetGuides(false).Positions() = {150, 100};
    doc.GetGuides(true).Positions() = {200, 10};

    ASSERT_TRUE(doc.TransformDocument(O2DLtRotate(std::numbers::pi / 2), true));
    EXPECT_EQ(doc.GetSize(), CSize(300, 400));
    // The turn maps (x, y) to (300 - y, x): vertical guides become horizontal ones at their x,
    // horizontal guides vertical ones at 300 - y.
    EXPECT_EQ(doc.GetGuides(false).Positions(), (std::vector<double>{200, 10}));
    // Horizontal guides at 150 and 100 become vertical ones at 300 - 150 = 150 and 300 - 100 =
    // 200.
    EXPECT_EQ(doc.GetGuides(true).Positions(), (std::vector<double>{150, 200}));
    EXPECT_EQ(doc.GetGuides(true).GetRect(), CRect(0, 0, 300, 400));
    EXPECT_EQ(doc.GetLayer(0)->GetBounds(), CRect(0, 0, 300, 400));
    EXPECT_EQ(doc.GetSelectionRegion()->GetExtent(), CRect(0, 0, 300, 400));
    // The top-left block of the picture lies at the top-right after a clockwise quarter turn.
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(250, 0, 300, 100));
    EXPECT_EQ(doc.GetChannel(0)->GetRegion()->GetBounds(), CRect(250, 0, 300, 100));
    // The red block now covers x 290 to 300 and y 0 to 10, so this pixel lies in its middle.
    EXPECT_EQ(doc.GetLayer(1)->GetPixelAt({295, 5}), 0xFF0000FFu);
}

TEST(DocEditing, FramesKeepTheirOwnLayerPositionsThroughATransform)
{
    CTavrinDoc doc;
    doc.AddLayer(NamedLayer("A", {10, 10}, {2, 3}), true);
    auto frame = std::make_unique<CFrame>();
    // The frame places the layer at (20, 30) while the layer itself is at (2, 3), so the two
    // results cannot be mistaken for each other.
    frame->AddItem(*doc.GetLayer(0), 20, 30, 100, 0, nullptr, false, false, CPoint());
    CFrame* f = frame.get();
    doc.AddFrame(std::move(frame));

    ASSERT_TRUE(doc.TransformDocument(O2DLtScale(2, 2), false));
    // The layer covered (2, 3) to (12, 13), and doubling gives (4, 6) to (24, 26).
    EXPECT_EQ(doc.GetLayer(0)->GetBounds(), CRect(4, 6, 24, 26));
    EXPECT_EQ(f->GetItem(*doc.GetLayer(0))->m_position, CPoint(40, 60)) << "the frame's own place, transformed";
    EXPECT_EQ(doc.GetSize(), CSize(CTavrinDoc::kDefaultSize, CTavrinDoc::kDefaultSize)) << "canvas kept";
}

TEST(DocEditing, ALayerThatRefusesATransformLeavesTheDocumentAsItWas)
{
    LayeredDoc d;
    d.doc.SetSize({40, 30});
    d.a->FillColour(RGB(0, 255, 0), 100, nullptr, 7);
    d.doc.AddLayer(std::make_unique<CRefusingLayer>(), false);
    d.doc.GetTopLayer()->CreateBitmap({5, 5}, ColourMode::RGB, 8, false);
    d.doc.SetSelectionRegion(RectRegion(CRect(0, 0, 4, 4)));
    d.doc.SetCurrentLayer(d.g1);
    // The bounds are copied before the attempt, because the layers themselves may change during
    // it.
    const CRect aBounds = d.a->GetBounds(), g1Bounds = d.g1->GetBounds();
    d.doc.GetGuides(false).Positions() = {12};

    // Had it worked, the canvas would be 80 by 90 and the guide at 36. The checks cover size,
    // pixels, grouping, current layer, selection and guides, since a partial change to one of them
    // would leave the document inconsistent.
    EXPECT_FALSE(d.doc.TransformDocument(O2DLtScale(2, 3), true));
    EXPECT_EQ(d.doc.GetSize(), CSize(40, 30));
    EXPECT_EQ(d.a->GetBounds(), aBounds);
    EXPECT_EQ(d.a->GetPixelAt({9, 9}), 0xFF00FF00u);
    EXPECT_EQ(d.g->GetLayer(0), d.g1) << "the group keeps its layers";
    EXPECT_EQ(d.g1->GetBounds(), g1Bounds);
    EXPECT_EQ(d.doc.GetCurrentLayer(), d.g1);
    EXPECT_EQ(d.doc.GetSelectionRegion()->GetBounds(), CRect(0, 0, 4, 4));
    EXPECT_EQ(d.doc.GetSelectionRegion()->GetExtent(), CRect(0, 0, 40, 30));
    EXPECT_EQ(d.doc.GetGuides(false).Positions(), std::vector<double>{12});
}

TEST(DocEditing, ASecondSoloToggleShowsExactlyWhatTheFirstHid)
{
    LayeredDoc d;
    // Hidden before the first toggle, this layer must not be remembered, or the second toggle
    // would wrongly show it.
    d.b->SetState(d.b->GetState() & ~DWORD(LayerState::Visible));

    std::vector<CLayer*> hidden;
    d.doc.ToggleSoloVisibility(*d.g1, &hidden);
    EXPECT_EQ(hidden, (std::vector<CLayer*>{d.a, d.g2})) << "neither its group nor what was hidden already";
    EXPECT_TRUE(d.g->IsVisible());
    EXPECT_TRUE(d.g1->IsVisible());

    // The group was not hidden by the toggle, so the second toggle has to leave it hidden.
    d.g->SetState(d.g->GetState() & ~DWORD(LayerState::Visible)); // hidden in between
    std::vector<CLayer*> shown;
    d.doc.ToggleSoloVisibility(*d.g1, &shown);
    EXPECT_EQ(shown, (std::vector<CLayer*>{d.a, d.g2}));
    EXPECT_TRUE(d.a->IsVisible());
    EXPECT_TRUE(d.g2->IsVisible());
    EXPECT_FALSE(d.b->IsVisible());
    EXPECT_FALSE(d.g->IsVisible());

    // Adding a layer forgets the memory: the next toggle hides instead of showing.
    d.doc.ToggleSoloVisibility(*d.g1, nullptr);
    // The toggle before this hid the others, so without the new layer the next one would show
    // them. Instead it hides the new layer too, and the first layer stays hidden.
    d.doc.AddLayer(NamedLayer("C"), false);
    d.doc.ToggleSoloVisibility(*d.g1, nullptr);
    EXPECT_FALSE(d.doc.GetTopLayer()->IsVisible());
    EXPECT_FALSE(d.a->IsVisible());
}

TEST(DocEditing, AFileThatCannotBeAddedChangesNothing)
{
    CTavrinDoc doc;
    doc.AddLayer(NamedLayer("Background"), true);
    SetDocumentFileLayerServices({});
    EXPECT_FALSE(doc.AddFileAsLayer("/tmp/none.png", {0, 0})) << "no way to read files";

    int added = 0;
    // The reader gives back no bitmap and the second function counts its calls, so a count of 0
    // shows that it is not reached after a failed read.
    SetDocumentFileLayerServices({[](const std::filesystem::path&) { return Kernel::CPtr<LockedBitmap>(); },
                                  [&](CTavrinDoc&, std::unique_ptr<CLayer>) { return ++added > 0; }});
    EXPECT_FALSE(doc.AddFileAsLayer("/tmp/none.png", {0, 0}));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(doc.GetLayerCount(), 1);
    // The installed function refers to the local counter, so the services are cleared before it
    // goes out of scope.
    SetDocumentFileLayerServices({});
}

TEST(DocEditing, QuickMaskGivesBackTheSelectionWithWhatWasPaintedIntoItsMask)
{
    CTavrinDoc doc;
    doc.SetSize({40, 30});
    doc.SetSelectionRegion(RectRegion(CRect(10, 10, 20, 20)));
    ASSERT_TRUE(doc.SetQuickMask(true, {}));
    ASSERT_TRUE(doc.SetQuickMask(false, {}));
    ASSERT_NE(doc.GetSelectionRegion(), nullptr);
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(10, 10, 20, 20)) << "on and off: cropped to its content";

    ASSERT_TRUE(doc.SetQuickMask(true, {RGB(255, 0, 0), 50, false}));
    EXPECT_TRUE(doc.GetSelectionRegion() == nullptr || doc.GetSelectionRegion()->IsEmpty());
    // The overlay is found under the document's own id, though it is not one of the listed layers.
    EXPECT_EQ(doc.FindLayerById(doc.GetDocumentId()), doc.GetQuickMaskLayer());
    // The overlay paints its colour at its opacity over the selected part only.
    CLayer white;
    ASSERT_TRUE(white.CreateBitmap({40, 30}, ColourMode::RGB, 8, false));
    white.FillColour(RGB(255, 255, 255), 100, nullptr, 7);
    doc.GetQuickMaskLayer()->RenderIntoLayer(white);
    const DWORD marked = white.GetPixelAt({15, 15});
    EXPECT_EQ(marked & 0xFF, 0xFFu);
    // Red at 50 percent over white keeps the red byte at 255 and brings green and blue to about
    // 127.5, hence 128 with a tolerance of 1.
    EXPECT_NEAR(int((marked >> 8) & 0xFF), 128, 1);
    EXPECT_NEAR(int((marked >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(white.GetPixelAt({25, 15}), 0xFFFFFFFFu);
    CRegion* mask = doc.GetQuickMaskLayer()->GetMask();
    ASSERT_NE(mask, nullptr);
    // Painting goes straight into the overlay's mask, away from the old selection, so the result
    // must hold both parts.
    mask->FillValue(RectRegion(CRect(30, 5, 36, 9)).get(), 255);
    ASSERT_TRUE(doc.SetQuickMask(false, {}));
    const CRegion* selection = doc.GetSelectionRegion();
    ASSERT_NE(selection, nullptr);
    // The smallest rectangle around (10, 10, 20, 20) and (30, 5, 36, 9).
    EXPECT_EQ(selection->GetBounds(), CRect(10, 5, 36, 20));
    EXPECT_EQ(selection->GetValueAt({32, 6}), 255) << "the painted part";
    EXPECT_EQ(selection->GetValueAt({15, 15}), 255);
    // Inside that rectangle but between the two parts, so it must stay unselected.
    EXPECT_EQ(selection->GetValueAt({25, 15}), 0);
}
