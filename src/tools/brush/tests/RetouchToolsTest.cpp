// The blur, sharpen and smudge tools, which paint straight into the layer: Esc restores it,
// a stroke is one undo step, and Sample Merged takes the pixels of every visible layer.
#include "BrushToolFixture.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/RetouchTools.h"
#include "src/util/region/Region.h"

namespace {

// Vertical stripes, four pixels black and four white.
void StripeLayer(CLayer& layer)
{
    // Only the black half of each eight-pixel period is laid, so the layer has to be white
    // beforehand: columns 48 to 51 turn black while 52 to 55 keep their colour.
    for (int x = 0; x < layer.GetBounds().Width(); x += 8) {
        const CRect stripe(x, 0, x + 4, layer.GetBounds().Height());
        auto region = std::make_unique<CRegion>();
        region->Create(stripe, 255, 8);
        layer.FillColour(0x000000, 100, region.get(), 7);
    }
}

// The range is half open: from 40 to 160 gives the 120 pixels of columns 40 to 159.
std::vector<DWORD> Row(const CLayer& layer, int y, int from, int to)
{
    std::vector<DWORD> row;
    for (int x = from; x < to; ++x) row.push_back(layer.GetPixelAt({x, y}));
    return row;
}

} // namespace

TEST_F(BrushToolTest, EscAfterABlurStrokeLeavesTheLayerAsItWasAndUndoTakesAStrokeBack)
{
    CTavrinView& view = AddView({200, 100});
    CTavrinDoc& doc = Doc(view);
    CLayer& layer = *doc.GetActiveLayer();
    StripeLayer(layer);
    // The columns reach 10 pixels beyond each end of the stroke. The stripes matter too, since
    // blurring an even colour would change nothing.
    const std::vector<DWORD> before = Row(layer, 50, 40, 160);
    auto& blur = Use<CBlurMt>(ID_TOOL_BLUR);
    blur.SetOpacity(100);

    Mouse(view, QEvent::MouseButtonPress, {50, 50});
    Mouse(view, QEvent::MouseMove, {150, 50});
    // This has to hold before Esc is tested, because a stroke that changed nothing would pass the
    // restore check as well.
    ASSERT_NE(Row(layer, 50, 40, 160), before) << "the stroke blurs the layer directly";
    Key(view, QEvent::KeyPress, Qt::Key_Escape);
    Mouse(view, QEvent::MouseButtonRelease, {150, 50});
    manager.OnIdle();
    EXPECT_EQ(Row(layer, 50, 40, 160), before);
    EXPECT_EQ(Stack(doc).UndoSize(), 0);

    // The same stroke is now carried through to its release, so it has to leave a step.
    Drag(view, {{50, 50}, {150, 50}});
    EXPECT_NE(Row(layer, 50, 40, 160), before);
    ASSERT_EQ(Stack(doc).UndoSize(), 1);
    EXPECT_EQ(LastStep(doc), "Blur");
    Stack(doc).Undo();
    EXPECT_EQ(Row(layer, 50, 40, 160), before);
}

TEST_F(BrushToolTest, SampleMergedBlursThePictureBelowIntoAnEmptyLayer)
{
    for (const bool merged : {false, true}) {
        CTavrinView& view = AddView({200, 100});
        CTavrinDoc& doc = Doc(view);
        StripeLayer(*doc.GetActiveLayer());
        auto empty = std::make_unique<CLayer>();
        empty->CreateBitmap({200, 100}, ColourMode::RGB, 8, true);
        CLayer& top = *empty;
        doc.AddLayer(std::move(empty), true);
        // Each pass has its own view and document, so the manager is pointed at the new view
        // before the tool is used.
        manager.SetActiveView(true, &view, nullptr);
        auto& blur = Use<CBlurMt>(ID_TOOL_BLUR);
        blur.SetOpacity(100);
        blur.SetUseAllLayers(merged);

        Drag(view, {{50, 50}, {150, 50}});
        // The new layer starts transparent, so its alpha byte alone tells whether the stroke
        // brought anything in from the striped layer below.
        const DWORD pixel = top.GetPixelAt({100, 50});
        if (merged) EXPECT_GT(pixel >> 24, 0u) << "the stroke holds blurred picture pixels";
        else EXPECT_EQ(pixel >> 24, 0u) << "the layer stays empty";
        manager.RemoveAllTools();
    }
}
