// The Edit Fill dialog's rules: each change shows on the layer at once; the layer ends with
// its old fill whichever way the dialog closes, and OK hands the chosen fill over.
#include "src/dialogs/vectorfill/VectorFillDialogModel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/VectorLayer.h"
#include "src/drawingengine/viruv/Fill.h"

#include <gtest/gtest.h>

namespace {

// A COLORREF holds blue in its high colour byte and red in its low one, so 0xFF0000 is blue.
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;

// Each test starts with a fresh document whose vector layer is filled solid blue, the fill that
// closing the dialog has to bring back.
struct VectorFillDialogModelTest : ::testing::Test {
    CTavrinDoc doc;
    CVectorLayer* layer = nullptr;

    VectorFillDialogModelTest()
    {
        doc.SetSize(CSize(40, 24));
        auto made = std::make_unique<CVectorLayer>();
        const CSolidFill blue(kBlue, 255);
        made->SetFill(&blue);
        // The plain pointer is taken before the move, which empties made and hands the layer to
        // the document.
        layer = made.get();
        doc.AddLayer(std::move(made), false);
    }
    // Asks the layer at each call, since the model puts changed clones on it and a pointer kept
    // from before a change could be stale.
    const CFill* Fill() const { return dynamic_cast<const CFill*>(layer->GetFill()); }
    const CGradientFill* Gradient() const { return dynamic_cast<const CGradientFill*>(layer->GetFill()); }
};

TEST_F(VectorFillDialogModelTest, GradientTypesOnASolidFillRunBlackToWhiteAcrossTheShapesMiddle)
{
    const CRect local = layer->GetLocalRect();
    // With an empty rectangle the start and end points could coincide and the checks below would
    // prove little.
    ASSERT_FALSE(local.IsRectEmpty());
    // Integer division gives the middle row: a top of 0 and a bottom of 24 give 12.
    const int middle = (local.top + local.bottom) / 2;
    struct Case {
        int type;
        CPoint start;
    };
    // A linear gradient starts at the left edge, the other two at the centre; all three end at the
    // right edge on the middle row.
    for (const Case& c : {Case{FillType::Linear, {local.left, middle}},
                          Case{FillType::Radial, {(local.left + local.right) / 2, middle}},
                          Case{FillType::Square, {(local.left + local.right) / 2, middle}}}) {
        // Each case gets its own model on the same layer. This works because Cancel brings the
        // solid fill back before the next case starts.
        CVectorFillDialogModel model(doc, *layer);
        model.Begin(nullptr);
        model.ChooseType(c.type, kGreen);
        ASSERT_TRUE(Gradient()) << c.type;
        EXPECT_EQ(Fill()->GetFillType(), c.type);
        EXPECT_EQ(Gradient()->GetStart(), c.start) << c.type;
        EXPECT_EQ(Gradient()->GetEnd(), CPoint(local.right, middle)) << c.type;
        const Kernel::CGradient* gradient = Gradient()->GetGradient();
        ASSERT_TRUE(gradient);
        EXPECT_EQ(gradient->GetQuadValueDword(0.0), 0xFF000000u);
        EXPECT_EQ(gradient->GetQuadValueDword(1.0), 0xFFFFFFFFu);
        model.Cancel();
        EXPECT_EQ(Fill()->GetFillType(), FillType::Solid) << "Cancel restores the solid fill";
    }
}

TEST_F(VectorFillDialogModelTest, AnotherGradientTypeKeepsTheAxisAndTheFlagsFollowTheSwitches)
{
    CVectorFillDialogModel model(doc, *layer);
    model.Begin(nullptr);
    EXPECT_FALSE(model.IsGradient());
    model.ChooseType(FillType::Linear, kGreen);
    // These are copies of the points, so they outlive the fill that the next changes replace.
    const CPoint start = Gradient()->GetStart(), end = Gradient()->GetEnd();
    // Both flags are set to the opposite of the model's initial values, so the conical fill can't
    // pass the checks with defaults.
    model.SetReverse(true);
    model.SetTransparency(false);
    model.ChooseType(FillType::Conical, kGreen);
    ASSERT_EQ(Fill()->GetFillType(), FillType::Conical);
    EXPECT_EQ(Gradient()->GetStart(), start);
    EXPECT_EQ(Gradient()->GetEnd(), end);
    EXPECT_TRUE(Gradient()->GetReverse());
    EXPECT_FALSE(Gradient()->GetTransparencyEnabled());

    model.ChooseType(FillType::Solid, kGreen);
    const auto* solid = dynamic_cast<const CSolidFill*>(Fill());
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->GetColour(), kGreen) << "solid takes the foreground colour";
    model.SetColour(kBlue);
    EXPECT_EQ(static_cast<const CSolidFill*>(Fill())->GetColour(), kBlue);
}

TEST_F(VectorFillDialogModelTest, OkHandsTheChosenFillOverAndLeavesTheLayersOwn)
{
    CVectorFillDialogModel model(doc, *layer);
    model.Begin(nullptr);
    model.ChooseType(FillType::Radial, kGreen);
    std::unique_ptr<CFill> chosen = model.Accept();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->GetFillType(), FillType::Radial);
    // Accept alone has to restore the blue fill; Cancel isn't called here.
    const auto* own = dynamic_cast<const CSolidFill*>(Fill());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetColour(), kBlue);
}

} // namespace
