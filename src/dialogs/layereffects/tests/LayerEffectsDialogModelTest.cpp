// The Layer Effects dialog's rules on a document of a background and one transparent layer,
// time given by the test.
#include "src/dialogs/layereffects/LayerEffectsDialogModel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/LayerEffects.h"
#include "src/effects/SurfaceEffects.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {
// The tests drive CLayerEffectsDialogModel with times passed in as plain numbers and check both
// the effects on the layer and the undo stack. The fixture builds the document. Each test makes a
// model on it, edits by page and row index, then moves time on with Tick or ends with Ok or
// Cancel. A preview changes the layer without a step, while Ok leaves one step. The registration
// here runs once, before the tests, and the comma expression gives the constant its value.
const bool kEffectsDialogRecords = (RegisterUndoRecords(ProgramUndoRecords()), true);

struct EffectsDialogDoc : ::testing::Test {
    CTavrinDoc doc;
    // Not owned: the document holds the layer once it is added.
    CLayer* layer = nullptr;

    EffectsDialogDoc()
    {
        // Steps and the undo checks read this stack, so it has to be there before a model is made.
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        // The opaque background goes in first and the transparent layer second, so the pointer
        // ends on the transparent one.
        for (bool transparent : {false, true}) {
            auto added = std::make_unique<CLayer>();
            added->CreateBitmap(CSize(20, 20), ColourMode::RGB, 8, transparent);
            // Taken before the move below, which leaves the unique_ptr empty.
            layer = added.get();
            doc.AddLayer(std::move(added), false);
        }
        doc.SetCurrentLayer(layer);
    }
    int Steps() { return GetCommandStack(&doc)->UndoSize(); }
    // Null while the layer has no drop shadow, so tests assert on it before reading a value. The
    // cast relies on the effect being asked for by its own kind.
    const CDropShadowEffect* Shadow() const
    {
        return static_cast<const CDropShadowEffect*>(layer->GetLayerEffects().GetEffect(CLayerEffect::DropShadow));
    }
};

// Page and control rows of the drop shadow's page.
constexpr int kShadowPage = 0, kBlurRow = 1, kDistanceRow = 3;
} // namespace

TEST_F(EffectsDialogDoc, OpensOnTheFirstEnabledPageInPageOrder)
{
    // With 8 and 5 enabled the dialog opens on 8, so page order is not the order of the kind
    // numbers. With nothing enabled it opens on kind 0.
    const struct {
        std::vector<int> enabled;
        int kind;
    } cases[] = {{{}, 0}, {{8, 5}, 8}, {{5}, 5}, {{6, 4}, 4}, {{3, 1}, 1}, {{2}, 2}};
    for (const auto& c : cases) {
        CLayerEffects effects;
        for (int kind : c.enabled) {
            auto effect = CreateLayerEffect(kind);
            effect->SetEnabled(true);
            effects.SetEffect(*effect);
        }
        // Replaces the whole set, so no effect of the case before stays enabled. The model has to
        // be made after this, as it picks its page on opening.
        layer->GetLayerEffects() = effects;
        CLayerEffectsDialogModel model(doc, true);
        ASSERT_EQ(model.GetPageCount(), 19) << "eight effects and the 3-D effect's eleven sub-pages";
        EXPECT_EQ(model.GetPage(model.GetSelected()).kind, c.kind) << c.enabled.size();
    }
}

TEST_F(EffectsDialogDoc, EditsWithinTheDelayPreviewOnceAndOkKeepsTheLastOneAsOneStep)
{
    CLayerEffectsDialogModel model(doc, true);
    // Three edits at 0, 100 and 200. The wait counts from the last, so a tick at 440 comes too
    // early and one at 450 is late enough.
    model.SetValue(kShadowPage, kBlurRow, 3, 0);
    model.SetValue(kShadowPage, kBlurRow, 4, 100);
    model.SetValue(kShadowPage, kBlurRow, 7, 200);
    model.Tick(440);
    EXPECT_EQ(model.GetPreviewCount(), 0) << "each edit restarts the wait";
    model.Tick(450);
    EXPECT_EQ(model.GetPreviewCount(), 1);
    ASSERT_TRUE(Shadow() && Shadow()->IsEnabled()) << "the preview is on the layer";
    EXPECT_EQ(Shadow()->GetRadius(), 7);
    EXPECT_EQ(Steps(), 0) << "previews are no steps";

    // SetValue returns the value it kept, here 1000 for a typed 1200.
    EXPECT_EQ(model.SetValue(kShadowPage, kDistanceRow, 1200, 460), 1000) << "clamped to the range";
    model.Ok(); // before the wait is over
    ASSERT_TRUE(Shadow());
    EXPECT_EQ(Shadow()->GetDistance(), 1000);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(GetCommandStack(&doc)->GetUndo(0)->GetDescription(0), "Layer Effect");
    // One undo goes back to the layer as it was before the dialog, past the preview with radius 7,
    // so no shadow is left.
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(Shadow(), nullptr);
}

TEST_F(EffectsDialogDoc, CancelRestoresTheEffectsWithNoStep)
{
    CStrokeEffect stroke;
    stroke.SetEnabled(true);
    layer->GetLayerEffects().SetEffect(stroke);
    // A copy from before the model exists, as previews change the layer's own set.
    const CLayerEffects before = layer->GetLayerEffects();
    CLayerEffectsDialogModel model(doc, true);
    // The stroke is the only enabled effect, so its page is the one selected on opening.
    model.SetPageEnabled(model.GetSelected(), false, 0);
    model.SetValue(kShadowPage, kBlurRow, 9, 0);
    // Lets a preview reach the layer. Without it Cancel would have nothing to restore.
    model.Tick(300);
    EXPECT_FALSE(layer->GetLayerEffects() == before);
    model.Cancel();
    EXPECT_TRUE(layer->GetLayerEffects() == before);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(EffectsDialogDoc, ManualPreviewsWhenAskedOrWhenThePageChanges)
{
    // The second argument turns automatic previews off, so an edit gets no due time and waits for
    // a request.
    CLayerEffectsDialogModel model(doc, false);
    model.SetValue(kShadowPage, kBlurRow, 6, 0);
    EXPECT_TRUE(model.IsManualEnabled());
    EXPECT_FALSE(model.GetPreviewDue());
    model.Select(2, 10);
    EXPECT_EQ(model.GetPreviewCount(), 1) << "the edit of the page left behind reaches the layer";
    EXPECT_FALSE(model.IsManualEnabled());
    ASSERT_TRUE(Shadow());
    EXPECT_EQ(Shadow()->GetRadius(), 6);
    // A second manual edit, left waiting so that turning Automatic on has something to preview.
    model.SetValue(2, kBlurRow, 4, 20);
    model.SetAutomatic(true, 30);
    EXPECT_EQ(model.GetPreviewCount(), 2) << "turning Automatic on previews what waits";
}

TEST_F(EffectsDialogDoc, ColoursAndFillChoicesWaitBlendModesPreviewAtOnce)
{
    CLayerEffectsDialogModel model(doc, true);
    // RGB keeps red in the low byte, 0x0000FF, while the effect holds 0xFF0000, so the colour is
    // converted on the way in and back again in GetColour.
    model.SetColour(kShadowPage, RGB(255, 0, 0), 0);
    EXPECT_EQ(model.GetPreviewCount(), 0) << "a colour waits like a typed value";
    model.Tick(CLayerEffectsDialogModel::kPreviewDelay);
    ASSERT_TRUE(Shadow());
    EXPECT_EQ(Shadow()->GetColour(), 0xFF0000u) << "red moves to the effect's high byte";
    EXPECT_EQ(model.GetColour(kShadowPage), RGB(255, 0, 0));

    model.SetBlendMode(kShadowPage, 5, 300);
    EXPECT_EQ(model.GetPreviewCount(), 2) << "a blend mode previews at once";
    EXPECT_EQ(Shadow()->GetBlendMode(), 5);

    const int strokePage = 6, fillRow = 4;
    ASSERT_TRUE(model.IsStrokePage(strokePage));
    EXPECT_FALSE(model.HasColour(7)) << "the three-dimensional page has no colour well";
    // Set at 400 and followed by the fill choice at 410, which restarts the wait, so both arrive
    // in one preview.
    model.SetGradient(strokePage, Kernel::CGradientSolid(0xFF0000FFu, 0xFFFF0000u), 400);
    model.SetValue(strokePage, fillRow, CStrokeFillPlace::Radial, 410);
    EXPECT_EQ(model.GetPreviewCount(), 2) << "the fill choice waits like a typed value";
    model.Tick(410 + CLayerEffectsDialogModel::kPreviewDelay);
    EXPECT_EQ(model.GetPreviewCount(), 3) << "the fill choice previews with the waiting gradient";
    const auto* stroke = static_cast<const CStrokeEffect*>(layer->GetLayerEffects().GetEffect(CLayerEffect::Stroke));
    ASSERT_TRUE(stroke && stroke->IsEnabled());
    EXPECT_EQ(stroke->GetFillType(), CStrokeFillPlace::Radial);
    EXPECT_EQ(stroke->GetGradient().GetQuadValueDword(1.0), 0xFFFF0000u);
    model.Ok();
    EXPECT_EQ(Steps(), 1);
}

TEST_F(EffectsDialogDoc, TheAngleControlCountsTheOtherWayAndPreviewsWhileDragged)
{
    CLayerEffectsDialogModel model(doc, true);
    const int angleRow = model.GetAngleControl(kShadowPage);
    ASSERT_GE(angleRow, 0);
    EXPECT_EQ(model.GetAngleControl(5), -1) << "the colour fill has no angle";
    // The shown angle is 360 less the reported one, with 0 staying 0. For 270.6 the result is 90,
    // as if the fraction were dropped first; rounding 89.4 would give 89.
    const struct {
        double reported;
        int shown;
    } cases[] = {{90, 270}, {0, 0}, {359, 1}, {270.6, 90}};
    for (const auto& c : cases) {
        model.SetAngleFromControl(kShadowPage, c.reported, true, 0);
        EXPECT_EQ(model.GetValue(kShadowPage, angleRow), c.shown) << c.reported;
    }
    EXPECT_EQ(model.GetPreviewCount(), 4) << "each step of a drag previews at once";
    // The flag is true while dragging and false on release. Half a turn is the same in both
    // directions, so 180 is stored as pi.
    model.SetAngleFromControl(kShadowPage, 180, false, 10);
    EXPECT_EQ(model.GetPreviewCount(), 4) << "the release waits";
    model.Tick(10 + CLayerEffectsDialogModel::kPreviewDelay);
    ASSERT_TRUE(Shadow());
    EXPECT_NEAR(Shadow()->GetAngle(), std::numbers::pi, 1e-9);
}

TEST_F(EffectsDialogDoc, TheBevelsLightPositionSetsAngleAndElevation)
{
    constexpr int kBevelPage = 4, kAngleRow = 5, kElevationRow = 6;
    CLayerEffectsDialogModel model(doc, true);
    ASSERT_TRUE(model.HasLightPosition(kBevelPage));
    EXPECT_FALSE(model.HasLightPosition(kShadowPage));
    // A distance of 1 is the rim and 0 the centre. The flag here is true on release, the reverse
    // of SetAngleFromControl's.
    model.SetLightPosition(kBevelPage, std::numbers::pi / 2, 1.0, false, 0);
    EXPECT_EQ(model.GetValue(kBevelPage, kAngleRow), 90);
    EXPECT_EQ(model.GetValue(kBevelPage, kElevationRow), 2) << "the rim stops at 2 degrees";
    EXPECT_EQ(model.GetPreviewCount(), 0) << "dragging waits";
    model.SetLightPosition(kBevelPage, 0, 0.0, true, 5);
    EXPECT_EQ(model.GetPreviewCount(), 1) << "the release previews at once";
    EXPECT_EQ(model.GetValue(kBevelPage, kElevationRow), 90);
    EXPECT_NEAR(model.GetLightPlace(kBevelPage).distance, 0.0, 1e-9) << "straight above sits at the centre";
}

TEST_F(EffectsDialogDoc, TheStrokesFillTypeDecidesWhichWellsAndRowsShow)
{
    constexpr int kStrokePage = 6, kScaleRow = 3, kFillRow = 4, kAngleRow = 5, kReverseRow = 6;
    using Well = CLayerEffectsDialogModel::Well;
    CLayerEffectsDialogModel model(doc, true);
    const CEffectPageControl& fill = model.GetPage(kStrokePage).controls[kFillRow];
    ASSERT_EQ(fill.kind, EffectControlKind::Choice);
    EXPECT_EQ(fill.choices.size(), 7u);
    // Placed stands for the rows that only a gradient laid at an angle uses. Contour has a
    // gradient and its reverse box but neither angle nor scale.
    const struct {
        int type;
        bool colour, gradient, pattern, placed;
    } cases[] = {{CStrokeFillPlace::Solid, true, false, false, false},
                 {CStrokeFillPlace::Linear, false, true, false, true},
                 {CStrokeFillPlace::Contour, false, true, false, false},
                 {CStrokeFillPlace::Pattern, false, false, true, false}};
    for (const auto& c : cases) {
        // No tick follows, so the wells and rows must change with the edited value and not with
        // the preview.
        model.SetValue(kStrokePage, kFillRow, c.type, 0);
        EXPECT_EQ(model.IsWellShown(kStrokePage, Well::Colour), c.colour) << c.type;
        EXPECT_EQ(model.IsWellShown(kStrokePage, Well::Gradient), c.gradient) << c.type;
        EXPECT_EQ(model.IsWellShown(kStrokePage, Well::Pattern), c.pattern) << c.type;
        EXPECT_EQ(model.IsControlShown(kStrokePage, kReverseRow), c.gradient) << c.type;
        EXPECT_EQ(model.IsControlShown(kStrokePage, kAngleRow), c.placed) << c.type;
        EXPECT_EQ(model.IsControlShown(kStrokePage, kScaleRow), c.placed) << c.type;
    }
    EXPECT_TRUE(model.IsWellShown(kShadowPage, Well::Colour));
    EXPECT_FALSE(model.IsWellShown(kShadowPage, Well::Pattern));
}
