// A new fill for the active vector layer: one "Edit Fill" step that gives the old fill back;
// a solid fill on a solid-filled text layer recolours the text instead; other layers refuse.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/prosel/Commands.h"
#include "src/commands/layers/fill/SetLayerFillCmd.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/drawingengine/viruv/Fill.h"

namespace {

// A gradient from opaque black at start to opaque white at end, both points in layer units.
std::unique_ptr<CFill> Linear(CPoint start, CPoint end)
{
    auto fill = std::make_unique<CLinearFill>();
    fill->SetStart(start);
    fill->SetEnd(end);
    const Kernel::CGradientSolid gradient(0xFF000000, 0xFFFFFFFF);
    fill->SetGradient(&gradient);
    return fill;
}

std::unique_ptr<CFill> Solid(COLORREF colour) { return std::make_unique<CSolidFill>(colour, 255); }

struct SetLayerFillTest : LayerDocTest {
    SetLayerFillTest() { doc.SetSize(CSize(40, 24)); }

    // Selecting the new layer matters: the command takes its target from the document's active
    // layer.
    CVectorLayer* AddShape(const CFill& fill)
    {
        auto layer = std::make_unique<CVectorLayer>();
        layer->SetFill(&fill);
        auto* shape = static_cast<CVectorLayer*>(Add(std::move(layer)));
        Select({shape});
        return shape;
    }
    // Gives the layer's fill and its text the same solid colour, so a solid fill that follows
    // meets the condition for recolouring the text.
    CTypeLayer* AddText(COLORREF colour)
    {
        auto text = std::make_unique<CTypeLayer>();
        text->SetDocument(&doc);
        const CSolidFill fill(colour, 255);
        text->SetFill(&fill);
        text->InitProsel(doc.GetTextRoot(), 14 * 32, colour);
        Prosel::CCmdInsertText(text->GetLayout()->GetSelection(), U"Hi").Do();
        auto* layer = static_cast<CTypeLayer*>(Add(std::move(text)));
        Select({layer});
        return layer;
    }
    // Returns -1 where the layer has no CFill, so a check fails with a readable value instead of
    // reading through null.
    static int FillType(const CVectorLayer& layer)
    {
        const auto* fill = dynamic_cast<const CFill*>(layer.GetFill());
        return fill ? fill->GetFillType() : -1;
    }
    // Selects through a probe of its own, leaving the layer's selection as the command left it for
    // the tests to check. The fallback has its top byte set, so it can't equal an RGB() colour.
    static COLORREF TextColour(const CTypeLayer& layer)
    {
        Prosel::CSelection probe(layer.GetLayout());
        probe.SelectAll();
        return probe.GetGlyphAttsRange(nullptr).colour.value_or(0xDEADBEEF);
    }
};

} // namespace

TEST_F(SetLayerFillTest, AGradientReplacesTheShapesFillAsOneEditFillStep)
{
    CVectorLayer* shape = AddShape(CSolidFill(0x0000FF, 255));
    // Steps are compared with this count, so only what the command adds matters.
    const int steps = Steps();
    // Fill points are in the layer's units, 32 to a pixel.
    ASSERT_EQ(Run(new CSetLayerFillCmd(Linear({2 * 32, 3 * 32}, {30 * 32, 3 * 32}))), CmdResult::Done);
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(stack->GetUndo(0)->GetDescription(0), "Edit Fill");
    const auto* linear = dynamic_cast<const CGradientFill*>(shape->GetFill());
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->GetEnd(), CPoint(30 * 32, 3 * 32));
    // Draws the layer with its new fill before pixels are read. The axis runs from 64 / 32 = pixel
    // 2 to 960 / 32 = pixel 30, so pixel 1 lies before it and pixel 35 beyond it, each in a pure
    // end colour.
    shape->Rasterise();
    EXPECT_EQ(shape->GetPixelAt({1, 5}), 0xFF000000u) << "black before the axis";
    EXPECT_EQ(shape->GetPixelAt({35, 5}), 0xFFFFFFFFu) << "white after it";

    Undo();
    // Stops here if the fill isn't solid, since the cast on the next line relies on it.
    ASSERT_EQ(FillType(*shape), FillType::Solid);
    EXPECT_EQ(static_cast<const CSolidFill*>(shape->GetFill())->GetColour(), 0x0000FFu);
    Redo();
    EXPECT_EQ(FillType(*shape), FillType::Linear);
}

TEST_F(SetLayerFillTest, ASolidFillOnASolidTextLayerRecoloursTheTextInOneStep)
{
    CTypeLayer* text = AddText(RGB(0, 0, 0));
    const int steps = Steps();
    ASSERT_EQ(Run(new CSetLayerFillCmd(Solid(RGB(255, 0, 0)))), CmdResult::Done);
    EXPECT_EQ(TextColour(*text), RGB(255, 0, 0));
    EXPECT_TRUE(text->GetLayout()->GetSelection()->IsEmpty()) << "the selection is collapsed again";
    // The outer command and its nested text step must show up as one step, or a single undo
    // wouldn't bring the black back.
    ASSERT_EQ(Steps(), steps + 1);
    Undo();
    EXPECT_EQ(TextColour(*text), RGB(0, 0, 0));
}

TEST_F(SetLayerFillTest, AGradientOnATextLayerGoesThroughTheFillAndBackToSolidRecolours)
{
    CTypeLayer* text = AddText(RGB(0, 0, 0));
    ASSERT_EQ(Run(new CSetLayerFillCmd(Linear({0, 0}, {10, 0}))), CmdResult::Done);
    EXPECT_EQ(FillType(*text), FillType::Linear);
    // A gradient has no single colour to give the letters, so the text's own colour stays black
    // beneath it.
    EXPECT_EQ(TextColour(*text), RGB(0, 0, 0));
    // From a gradient to solid: the layer's fill and the text's colour both change.
    ASSERT_EQ(Run(new CSetLayerFillCmd(Solid(RGB(0, 0, 255)))), CmdResult::Done);
    EXPECT_EQ(FillType(*text), FillType::Solid);
    EXPECT_EQ(TextColour(*text), RGB(0, 0, 255));
    // The present fill was a gradient, so this change went through the vector fill record; undoing
    // it gives the gradient back.
    Undo();
    EXPECT_EQ(FillType(*text), FillType::Linear);
}

TEST_F(SetLayerFillTest, OnlyAVectorLayerTakesAFillAndTheDialogMayCancel)
{
    // A raster layer isn't a CVectorLayer, so the command stops before it records anything.
    Select({Add(MakeLayer("Raster"))});
    EXPECT_EQ(Run(new CSetLayerFillCmd(Solid(0))), CmdResult::NothingDone);

    CVectorLayer* shape = AddShape(CSolidFill(0x00FF00, 255));
    LayerCommandHooks& hooks = GetLayerCommandHooks();
    bool confirm = false;
    // The hook holds references to this test's locals, so it has to be emptied before they go out
    // of scope.
    hooks.vectorFillDialog = [&](CTavrinDoc&, CVectorLayer& layer, std::unique_ptr<CFill>& fill) {
        EXPECT_EQ(&layer, shape);
        EXPECT_EQ(fill, nullptr) << "the menu's command brings no fill";
        // Filled in even when the answer is cancel, to show that the dialog's choice is then
        // thrown away.
        fill = Linear({0, 0}, {5, 5});
        return confirm;
    };
    const int steps = Steps();
    // The default constructor leaves the command interactive, so the dialog is asked; cancelling
    // must add no step.
    EXPECT_EQ(Run(new CSetLayerFillCmd), CmdResult::Cancelled);
    EXPECT_EQ(FillType(*shape), FillType::Solid);
    EXPECT_EQ(Steps(), steps);
    confirm = true;
    EXPECT_EQ(Run(new CSetLayerFillCmd), CmdResult::Done);
    hooks.vectorFillDialog = {};
    EXPECT_EQ(FillType(*shape), FillType::Linear);
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(SetLayerFillTest, TheStoredCommandKeepsItsFillAndACloneCopiesIt)
{
    CSetLayerFillCmd command(Linear({4, 5}, {6, 7}));
    CMemFile file;
    {
        // The inner block ends the archive before the file is rewound, so everything it buffered
        // has been written by then.
        CArchive out(&file, CArchive::store);
        command.Serialize(out);
    }
    file.Seek(0, CFile::begin);
    CSetLayerFillCmd loaded;
    {
        CArchive in(&file, CArchive::load);
        loaded.Serialize(in);
    }
    const auto* fill = dynamic_cast<const CGradientFill*>(loaded.GetFill());
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->GetFillType(), FillType::Linear);
    EXPECT_EQ(fill->GetStart(), CPoint(4, 5));
    // loaded began as an interactive command, so this flag can only have come from the stored base
    // part.
    EXPECT_FALSE(loaded.IsInteractive());

    const Kernel::CPtr<CCmd> clone = command.Clone();
    const auto* copy = dynamic_cast<const CSetLayerFillCmd*>(clone.get());
    ASSERT_TRUE(copy && copy->GetFill());
    // The clone must own a separate fill: each command deletes its own, and sharing one would free
    // it twice.
    EXPECT_NE(copy->GetFill(), command.GetFill());
    EXPECT_EQ(static_cast<const CGradientFill*>(copy->GetFill())->GetEnd(), CPoint(6, 7));
}
