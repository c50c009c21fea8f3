// The picture below the active layer that histograms and automatic adjustments read.
#include "platform/common/OCProgress.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/base/CompositeBelow.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <gtest/gtest.h>

namespace {

// Counts Step calls, so that a test can compare them with the number of layers drawn.
struct CountingProgress : OCProgress {
    int steps = 0;
    void Step() override { ++steps; }
};

// Adds a 4 by 4 layer filled with one colour. The raw pointer is taken before the move, as the
// unique_ptr is empty afterwards; ownership goes to the document. A COLORREF keeps red in its low
// byte, so 0x0000FF is red and 0xFF0000 is blue.
CLayer* AddFilledLayer(CTavrinDoc& doc, COLORREF colour, bool visible)
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(4, 4), ColourMode::RGB, 8, false);
    layer->FillColour(colour, 100, nullptr, 7);
    layer->SetState(visible ? layer->GetState() | LayerState::Visible : layer->GetState() & ~DWORD(LayerState::Visible));
    CLayer* added = layer.get();
    doc.AddLayer(std::move(layer), true);
    return added;
}

} // namespace

// Of the four layers only the red one is both visible and below the active one, hence a single
// progress step.
TEST(CompositeBelow, HoldsTheVisibleLayersBelowTheActiveOneOnly)
{
    CTavrinDoc doc;
    doc.SetSize(CSize(4, 4));
    AddFilledLayer(doc, 0x0000FF, true);  // red, visible
    AddFilledLayer(doc, 0x00FF00, false); // green, hidden
    CLayer* active = AddFilledLayer(doc, 0xFF0000, true);
    AddFilledLayer(doc, 0xFFFFFF, true); // above: not drawn
    doc.SetCurrentLayer(active);
    CountingProgress progress;
    const Kernel::CPtr<LockedBitmap> below = BuildCompositeBelow(doc, &progress);
    ASSERT_TRUE(below);
    // Pixel (2, 2), with bytes in blue, green, red order: pure red reads 0, 0, 255.
    const BYTE* pixel = below->GetRow(2) + 2 * below->GetBytesPerPixel();
    EXPECT_EQ(pixel[2], 255); // red
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(progress.steps, 1);
}

// With the bottom layer active the walk ends at once, and the result is still a bitmap, not null.
TEST(CompositeBelow, WithNothingBelowIsATransparentCanvasAfterNoSteps)
{
    CTavrinDoc doc;
    doc.SetSize(CSize(4, 4));
    CLayer* bottom = AddFilledLayer(doc, 0x0000FF, true);
    doc.SetCurrentLayer(bottom);
    CountingProgress progress;
    const Kernel::CPtr<LockedBitmap> below = BuildCompositeBelow(doc, &progress);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->Width(), 4);
    EXPECT_EQ(below->Height(), 4);
    ASSERT_EQ(below->GetChannels(), 4);
    // At four bytes per pixel, 4 skips the first pixel and 3 reaches the alpha byte of the second.
    EXPECT_EQ(below->GetRow(1)[3 + 4], 0); // alpha of (1, 1)
    EXPECT_EQ(progress.steps, 0);
}
