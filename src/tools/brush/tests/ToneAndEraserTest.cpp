// The tone tools and the background eraser: what they hand the brush and the stroke layer,
// where they refuse to paint, and the background layer the eraser promotes inside its step.
#include "BrushToolFixture.h"

#include "platform/raster/BlendMode.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BgEraserMt.h"
#include "src/tools/brush/ToneTools.h"
#include "src/util/region/Region.h"

namespace {

BYTE ToneRed(DWORD pixel) { return BYTE(pixel & 0xFF); }

} // namespace

TEST_F(BrushToolTest, DodgeAndBurnTurnExposureAndRangeIntoOpacityAndBlendMode)
{
    // The tools are built directly, with no view or stroke, and PrepareBrush is called by hand to
    // see what it sets.
    CDodgeMt dodge{int(ID_TOOL_DODGE)};
    CBurnMt burn{int(ID_TOOL_BURN)};
    VirUVBrush& brush = *dodge.GetBrush();
    // The expected opacity is a quarter of the exposure with the fraction dropped: 100 gives 25,
    // 50 gives 12 from 12.5, and 3 gives 0.
    const std::pair<int, int> exposures[] = {{100, 25}, {50, 12}, {3, 0}};
    for (const auto& [exposure, opacity] : exposures) {
        dodge.SetExposure(exposure);
        dodge.PrepareBrush(brush);
        EXPECT_EQ(brush.m_opacity, opacity) << "exposure " << exposure;
        EXPECT_EQ(brush.GetColour(), 0xFFFFFFu);
    }
    // The range is added to the first mode of each tool, so the three dodge modes and the three
    // burn modes must each stay consecutive and in range order.
    for (int range = 0; range <= 2; ++range) {
        dodge.SetRange(range);
        dodge.PrepareBrush(*dodge.GetBrush());
        EXPECT_EQ(dodge.GetBlendMode(), BlendMode::DodgeShadows + range);
        burn.SetRange(range);
        burn.PrepareBrush(*burn.GetBrush());
        EXPECT_EQ(burn.GetBlendMode(), BlendMode::BurnShadows + range);
    }
    // The loop left dodge at range 2. Range 5 has no mode of its own, so the mode set for range 2
    // must stand.
    dodge.SetRange(5);
    dodge.PrepareBrush(brush);
    EXPECT_EQ(dodge.GetBlendMode(), BlendMode::DodgeHighlights) << "an unknown range keeps the last mode";

    CSpongeMt sponge{int(ID_TOOL_SPONGE)};
    EXPECT_EQ(sponge.GetRange(), CSpongeMt::kSaturate);
    sponge.PrepareBrush(*sponge.GetBrush());
    EXPECT_EQ(sponge.GetBlendMode(), BlendMode::Saturation);
    // With red in the low byte, 0x0000FF is pure red, a fully saturated colour for the Saturation
    // mode.
    EXPECT_EQ(sponge.GetBrush()->GetColour(), 0x0000FFu);
}

TEST_F(BrushToolTest, DodgeLightensAndBurnDarkensGreyThroughTheView)
{
    // Mid grey leaves room to move both ways; white could not be lightened, nor black darkened.
    CTavrinView& view = AddView({300, 200}, 0x808080);
    CTavrinDoc& doc = Doc(view);
    CLayer& layer = *doc.GetActiveLayer();
    Use<CDodgeMt>(ID_TOOL_DODGE);
    Drag(view, {{50, 50}, {250, 50}});
    EXPECT_GT(ToneRed(layer.GetPixelAt({150, 50})), 0x80);
    EXPECT_EQ(LastStep(doc), "Dodge");
    Use<CBurnMt>(ID_TOOL_BURN);
    Drag(view, {{50, 150}, {250, 150}});
    EXPECT_LT(ToneRed(layer.GetPixelAt({150, 150})), 0x80);
    EXPECT_EQ(LastStep(doc), "Burn");
    // Row 100 lies 50 pixels from both strokes and must keep its grey.
    EXPECT_EQ(ToneRed(layer.GetPixelAt({150, 100})), 0x80);
}

TEST_F(BrushToolTest, SpongeAndBackgroundEraserRefuseGreyCmykAndMasks)
{
    struct Case {
        int mode;
        bool mask;
    };
    // The last case has a colour mode that is otherwise accepted, so there the refusal can only
    // come from the mask being the edit target.
    const Case cases[] = {{ColourMode::Greyscale, false}, {ColourMode::CMYK, false}, {ColourMode::RGB, true}};
    for (const UINT tool : {ID_TOOL_SPONGE, ID_TOOL_BGERASER}) {
        for (const Case& c : cases) {
            CTavrinView& view = AddView({100, 100}, 0x808080, false, c.mode);
            CTavrinDoc& doc = Doc(view);
            if (c.mask) {
                auto mask = std::make_unique<CRegion>();
                mask->Create(CRect(0, 0, 100, 100), 255, 8);
                doc.GetActiveLayer()->SetMask(std::move(mask));
                doc.SetEditTarget(EditTarget::LayerMask);
            }
            manager.SetActiveView(true, &view, nullptr);
            CBrushMt& brush = tool == ID_TOOL_SPONGE ? static_cast<CBrushMt&>(Use<CSpongeMt>(tool))
                                                     : static_cast<CBrushMt&>(Use<CBgEraserMt>(tool));
            Mouse(view, QEvent::MouseMove, {50, 50});
            // The cursor starts as the arrow, so a GetCursor call that leaves it unset fails the
            // check.
            Qt::CursorShape cursor = Qt::ArrowCursor;
            brush.GetCursor(cursor);
            EXPECT_EQ(cursor, Qt::ForbiddenCursor) << tool << " mode " << c.mode << " mask " << c.mask;
            // The cursor only tells the user. The drag checks that the press is refused as well
            // and leaves no step.
            Drag(view, {{20, 50}, {80, 50}});
            EXPECT_EQ(Stack(doc).UndoSize(), 0);
            // The tools are removed before the next case sets up another document and tool.
            manager.RemoveAllTools();
        }
    }
}

TEST_F(BrushToolTest, TheBackgroundEraserPromotesTheBackgroundLayerInsideItsUndoStep)
{
    CTavrinView& view = AddView({300, 200});
    CTavrinDoc& doc = Doc(view);
    CLayer& layer = *doc.GetActiveLayer();
    // The test means nothing unless the layer starts out as the background layer.
    ASSERT_TRUE(doc.IsBackgroundLayer(&layer));
    // The name is kept as a copy, because the stroke is expected to rename the layer as it
    // promotes it.
    const std::string name = layer.GetName();
    Use<CBgEraserMt>(ID_TOOL_BGERASER);

    Drag(view, {{50, 100}, {250, 100}});
    EXPECT_EQ(layer.GetPixelAt({150, 100}) >> 24, 0u) << "erased to transparency";
    EXPECT_FALSE(doc.IsBackgroundLayer(&layer));
    EXPECT_NE(layer.GetName(), name);
    // Erased pixels, new name and lost background state must share a single step, or one Undo
    // could not bring all of them back.
    ASSERT_EQ(Stack(doc).UndoSize(), 1);
    EXPECT_EQ(LastStep(doc), "Background Eraser");

    Stack(doc).Undo();
    EXPECT_EQ(layer.GetPixelAt({150, 100}), 0xFFFFFFFFu);
    EXPECT_TRUE(doc.IsBackgroundLayer(&layer)) << "one undo restores pixels and background layer";
    EXPECT_EQ(layer.GetName(), name);

    // Esc takes back both as well.
    manager.OnIdle();
    // This stroke runs along row 150, away from the one undone above, and is cancelled before the
    // release.
    Mouse(view, QEvent::MouseButtonPress, {50, 150});
    Mouse(view, QEvent::MouseMove, {250, 150});
    Key(view, QEvent::KeyPress, Qt::Key_Escape);
    Mouse(view, QEvent::MouseButtonRelease, {250, 150});
    EXPECT_EQ(layer.GetPixelAt({150, 150}), 0xFFFFFFFFu);
    EXPECT_TRUE(doc.IsBackgroundLayer(&layer));
    // The Undo emptied the stack, so a count above 0 here would come from the cancelled stroke.
    EXPECT_EQ(Stack(doc).UndoSize(), 0);
}
