// The three-dimensional effect's pages in the Layer Effects dialog's model: its sub-pages in
// the list, their check boxes, the values each page shows and writes, the point lights and
// the texture functions with their own pause; time given by the test.
#include "src/dialogs/layereffects/LayerEffectsDialogModel.h"

#include "platform/kernel/Gradient.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/effects/LayerEffects.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace {
// The tests edit the three-dimensional effect through its twelve pages in the dialog's model and
// compare the model's working copy with the effect on the layer. Most edits change the copy at
// once and reach the layer with a later preview. Most values of a texture function are held back
// even from the copy until a longer pause has passed, or until Ok. Time moves only through the
// numbers passed in. The registration here runs once, before the tests.
const bool kPhongPagesRecords = (RegisterUndoRecords(ProgramUndoRecords()), true);

// Pages of the list under the three-dimensional effect.
enum Page {
    // The values are positions in the dialog's list, so their order must match the page order.
    // Seven two-dimensional pages take 0 to 6, and the twelve here run from 7 to 18, which makes
    // the model's 19 pages.
    kTop = 7, kBump3D, kBumpFunction, kBumpAdvanced, kBump2D, kPattern3D, kPatternFunction, kPatternAdvanced,
    kPattern2D, kReflection, kTransparency, kLighting
};
// Rows of the pages.
constexpr int kTopBlurRow = 0, kTopDepthRow = 1, kLinkRow = 2;
// Row numbers start again on each page, so a row constant is right only with the page it belongs
// to.
constexpr int kDiffuseRow = 0, kLightAngleRow = 6, kElevationRow = 7;
constexpr int kMinimumRow = 0, kMaximumRow = 1;
constexpr int kXCurvatureRow = 1, kYCurvatureRow = 2, kMapLinkRow = 3;
constexpr int kFunctionRow = 0, kXScaleRow = 1, kBiasRow = 3, kGainRow = 4;
constexpr int kWavelengthRow = 0, kSeedRow = 2, kLacunarityRow = 4, kPhaseScaleRow = 8;
constexpr int kSpecularColourRow = 3, kLightColourRow = 8;
constexpr int kRotationRow = 2;
constexpr int kZDepthRow = 0;

// One transparent layer with no effects. Tests that need an effect there call Hold before making
// the model, which reads the layer's effects when it opens.
struct PhongPages : ::testing::Test {
    CTavrinDoc doc;
    CLayer* layer = nullptr;

    PhongPages()
    {
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        auto added = std::make_unique<CLayer>();
        added->CreateBitmap(CSize(20, 20), ColourMode::RGB, 8, true);
        // Kept as a plain pointer because the document takes the layer over on the next line.
        layer = added.get();
        doc.AddLayer(std::move(added), false);
        doc.SetCurrentLayer(layer);
    }
    // The model's working copy, which may be ahead of the layer while a preview waits.
    static const CPhongBevelLayerEffect& Edited(const CLayerEffectsDialogModel& model)
    {
        return static_cast<const CPhongBevelLayerEffect&>(model.GetEffect(kTop));
    }
    // Puts a 3-D effect on the layer, as a file may hold it.
    void Hold(const CPhongBevelLayerEffect& effect) { layer->GetLayerEffects().SetEffect(effect); }
    // The effect on the layer itself, null until a preview, Ok or Hold puts one there.
    const CPhongBevelLayerEffect* OnLayer() const
    {
        return static_cast<const CPhongBevelLayerEffect*>(layer->GetLayerEffects().GetEffect(CLayerEffect::PhongBevel));
    }
};
} // namespace

TEST_F(PhongPages, TheSubPagesFollowTheEffectIndentedWithTheirCheckBoxes)
{
    CLayerEffectsDialogModel model(doc, true);
    const struct {
        const char* name;
        int indent;
        bool check;
    } expected[] = {{"3D Effect", 0, true},      {"3D Bump Map", 1, true},    {"Function", 2, false},
                    {"Advanced", 3, false},      {"2D Bump Map", 1, true},    {"3D Pattern Map", 1, true},
                    {"Function", 2, false},      {"Advanced", 3, false},      {"2D Pattern Map", 1, true},
                    {"Reflection Map", 1, true}, {"Transparency", 1, true},   {"3D Lighting", 1, true}};
    // Seven pages before the effect and twelve from it on make 19.
    ASSERT_EQ(model.GetPageCount(), kTop + int(std::size(expected)));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        const CEffectListItem item = model.GetListItem(kTop + i);
        EXPECT_EQ(item.text, expected[i].name) << i;
        EXPECT_EQ(item.indent, expected[i].indent) << i;
        EXPECT_EQ(item.hasCheck, expected[i].check) << i;
        EXPECT_EQ(&model.GetEffect(kTop + i), &model.GetEffect(kTop)) << "every sub-page edits the one effect";
    }
}

TEST_F(PhongPages, TurningASubPageOnTurnsItsEffectOnAndAnUncheckedEffectGreysItsSubPages)
{
    CLayerEffectsDialogModel model(doc, true);
    ASSERT_FALSE(model.IsPageEnabled(kTop));
    // The effect is off at this point, so checking a sub-page has to switch on its parent too.
    model.SetPageEnabled(kReflection, true, 0);
    EXPECT_TRUE(model.IsPageEnabled(kTop));
    EXPECT_TRUE(Edited(model).reflectionEnabled);
    EXPECT_EQ(model.GetPreviewCount(), 1) << "a check box previews at once";

    model.SetPageEnabled(kTop, false, 10);
    std::vector<CEffectListItem> items;
    // IsAncestorUnchecked works on a list of items and finds the ancestors from their order and
    // indent, so the whole list is gathered.
    for (int page = 0; page < model.GetPageCount(); ++page) items.push_back(model.GetListItem(page));
    EXPECT_TRUE(items[kReflection].checked) << "the sub-page keeps its own state";
    EXPECT_TRUE(IsAncestorUnchecked(items, kReflection));
    EXPECT_TRUE(IsAncestorUnchecked(items, kBumpAdvanced)) << "three levels down";
    EXPECT_FALSE(IsAncestorUnchecked(items, kTop));
    EXPECT_FALSE(IsAncestorUnchecked(items, 2)) << "a two-dimensional page has no ancestor";

    // An edit on a texture page switches on the map above it and the effect.
    model.SetValue(kBumpFunction, kBiasRow, 30, 20);
    EXPECT_TRUE(model.IsPageEnabled(kBump3D));
    EXPECT_TRUE(model.IsPageEnabled(kTop));
    // The gathered items are a snapshot and do not follow the model. They are changed by hand to
    // test an unchecked map under a checked effect.
    items[kTop].checked = true;
    items[kBump3D].checked = false;
    EXPECT_TRUE(IsAncestorUnchecked(items, kBumpAdvanced)) << "the map between greys it";
}

TEST_F(PhongPages, TheTwoBumpMapsExcludeEachOther)
{
    CLayerEffectsDialogModel model(doc, true);
    model.SetPageEnabled(kBump2D, true, 0);
    // The second map turned on wins and switches the first one off.
    model.SetPageEnabled(kBump3D, true, 0);
    EXPECT_FALSE(model.IsPageEnabled(kBump2D));
    model.SetValue(kBump2D, kXCurvatureRow, 10, 0); // an edit turns it on as well
    EXPECT_TRUE(model.IsPageEnabled(kBump2D));
    EXPECT_FALSE(model.IsPageEnabled(kBump3D));
}

TEST_F(PhongPages, LinkedValuesAndTheTransparencyBoundsMoveTogether)
{
    CLayerEffectsDialogModel model(doc, true);
    ASSERT_EQ(model.GetValue(kTop, kLinkRow), 1) << "blur and depth start equal";
    model.SetValue(kTop, kTopBlurRow, 30, 0);
    EXPECT_EQ(model.GetValue(kTop, kTopDepthRow), 30);
    model.SetValue(kTop, kTopDepthRow, 12, 0);
    EXPECT_EQ(model.GetValue(kTop, kLinkRow), 0) << "a typed depth breaks the link";
    model.SetValue(kTop, kTopBlurRow, 40, 0);
    EXPECT_EQ(model.GetValue(kTop, kTopDepthRow), 12);

    // The link is broken first so that the two curvatures can differ. Linking again sets both to
    // their mean, (20 + 60) / 2 = 40.
    model.SetValue(kPattern2D, kMapLinkRow, 0, 0);
    model.SetValue(kPattern2D, kXCurvatureRow, 20, 0);
    model.SetValue(kPattern2D, kYCurvatureRow, 60, 0);
    model.SetValue(kPattern2D, kMapLinkRow, 1, 0);
    EXPECT_EQ(model.GetValue(kPattern2D, kXCurvatureRow), 40);
    EXPECT_EQ(model.GetValue(kPattern2D, kYCurvatureRow), 40);
    // The page shows percent and the effect stores a fraction, so 70 becomes 0.7.
    model.SetValue(kPattern2D, kYCurvatureRow, 70, 0);
    EXPECT_DOUBLE_EQ(Edited(model).patternMap.xCurvature, 0.7) << "either curvature drives the other";

    // The moves build on each other. From 0 to 50, a minimum of 80 pushes the maximum up to 80, a
    // maximum of 30 then pulls the minimum down to 30, and a minimum of 10 leaves the maximum
    // alone.
    const struct {
        int row, value, minimum, maximum;
    } moves[] = {{kMaximumRow, 50, 0, 50}, {kMinimumRow, 80, 80, 80}, {kMaximumRow, 30, 30, 30}, {kMinimumRow, 10, 10, 30}};
    for (const auto& m : moves) {
        model.SetValue(kTransparency, m.row, m.value, 0);
        EXPECT_EQ(model.GetValue(kTransparency, kMinimumRow), m.minimum) << m.row << " " << m.value;
        EXPECT_EQ(model.GetValue(kTransparency, kMaximumRow), m.maximum) << m.row << " " << m.value;
    }
}

TEST_F(PhongPages, TrackbarsStepAsTheirRangesSay)
{
    CLayerEffectsDialogModel model(doc, true);
    // The steps can grow along a trackbar. Blur position 50 is 50 but 51 is already 55, and from
    // 71 to 105 the value rises by 340 in 34 positions, ten for each. The depth row moves by 2 a
    // position.
    const struct {
        int page, row, position, value;
    } cases[] = {{kTop, kTopBlurRow, 50, 50},          {kTop, kTopBlurRow, 51, 55},       {kTop, kTopBlurRow, 71, 160},
                 {kTop, kTopBlurRow, 105, 500},        {kBump3D, kZDepthRow, 49, 98},  {kBump3D, kZDepthRow, 50, 100},
                 {kLighting, kDiffuseRow, 37, 37},  {kReflection, 1, 0, 1},         {kReflection, 1, 51, 118}};
    for (const auto& c : cases) {
        EXPECT_EQ(model.SetSliderPosition(c.page, c.row, c.position, 0), c.value) << c.page << " " << c.position;
        // Reading the position back must give the one set, or the thumb would jump after a drag.
        EXPECT_EQ(model.GetSliderPosition(c.page, c.row), c.position) << c.page << " " << c.position;
    }
    EXPECT_EQ(model.GetSliderLast(kTop, kLinkRow), 0) << "a check box has no trackbar";
}

TEST_F(PhongPages, PointLightsAreAddedAndDeletedButNeverTheLast)
{
    CLayerEffectsDialogModel model(doc, true);
    ASSERT_EQ(model.GetLightCount(kLighting), 1);
    EXPECT_FALSE(model.CanDeleteLight(kLighting));
    // With one light left the call changes nothing, so the page keeps a light to edit.
    model.DeleteLight(kLighting, 0);
    EXPECT_EQ(model.GetLightCount(kLighting), 1);
    // Two more lights make three, with indices 0 to 2.
    model.AddLight(kLighting, 0);
    model.AddLight(kLighting, 0);
    EXPECT_EQ(model.GetSelectedLight(kLighting), 2) << "a new light is selected";
    model.SetValue(kLighting, kLightAngleRow, 90, 0);
    EXPECT_NEAR(Edited(model).lights[2].angle, std::numbers::pi / 2, 1e-9) << "stored as pi minus the angle shown";
    // A right angle is the same on both sides of pi minus the angle, so 30 degrees is tried too:
    // pi - pi / 6 = 5 pi / 6.
    model.SetValue(kLighting, kLightAngleRow, 30, 0);
    EXPECT_NEAR(Edited(model).lights[2].angle, std::numbers::pi * 5 / 6, 1e-9);
    // The angle is clamped and not wrapped; wrapping 400 would give 40.
    EXPECT_EQ(model.SetValue(kLighting, kLightAngleRow, 400, 0), 359);
    // A typed elevation may go down to 1, while the light position control stops at 2.
    EXPECT_EQ(model.SetValue(kLighting, kElevationRow, 0, 0), 1);
    // Removes the selected light, index 2, so the selection has to move to an index that still
    // exists.
    model.DeleteLight(kLighting, 0);
    EXPECT_EQ(model.GetLightCount(kLighting), 2);
    EXPECT_EQ(model.GetSelectedLight(kLighting), 1) << "deleting the last selects the one before";

    model.SetLightPosition(kLighting, std::numbers::pi / 2, 1.0, false, 0);
    EXPECT_EQ(model.GetValue(kLighting, kElevationRow), 2) << "the rim stops at 2 degrees";
    EXPECT_EQ(model.GetValue(kLighting, kLightAngleRow), 90);
    // The centre means straight above, hence 90 degrees.
    model.SetLightPosition(kLighting, 0, 0.0, true, 0);
    EXPECT_EQ(model.GetValue(kLighting, kElevationRow), 90);
}

TEST_F(PhongPages, ALightIsAddedOnlyWhenTheLightingPageIsShown)
{
    // An effect without lights, as a file may hold. The default effect has one.
    CPhongBevelLayerEffect dark;
    dark.lights.clear();
    Hold(dark);
    {
        // The inner scope ends this model before the layer's effect is replaced for the second
        // half.
        CLayerEffectsDialogModel model(doc, true);
        EXPECT_EQ(model.GetLightCount(kLighting), 0);
        EXPECT_EQ(model.GetValue(kLighting, kLightAngleRow), 135) << "a default light's angle until there is one";
        // The typed value comes back, yet with no light to hold it nothing is stored, as the empty
        // list after Ok shows.
        EXPECT_EQ(model.SetValue(kLighting, kElevationRow, 30, 0), 30);
        model.SetLightPosition(kLighting, 0, 0.5, true, 0);
        // A value that does not belong to a light, so it is kept even while there are none.
        model.SetValue(kLighting, kDiffuseRow, 35, 10);
        model.Ok();
        ASSERT_TRUE(OnLayer());
        EXPECT_TRUE(OnLayer()->lights.empty()) << "never visited, no light is added";
        EXPECT_DOUBLE_EQ(OnLayer()->diffuse, 0.35);
    }
    // Puts the effect without lights back, as the first Ok wrote its own version to the layer.
    Hold(dark);
    CLayerEffectsDialogModel model(doc, true);
    // Showing the page is what adds the light. Leaving and coming back must find it there and add
    // no second one.
    model.Select(kLighting, 0);
    ASSERT_EQ(model.GetLightCount(kLighting), 1);
    model.Select(kTop, 0);
    model.Select(kLighting, 0);
    EXPECT_EQ(model.GetLightCount(kLighting), 1) << "added once";
    model.Ok();
    EXPECT_EQ(OnLayer()->lights.size(), 1u);
}

TEST_F(PhongPages, ColourRowsKeepTheLowThreeBytes)
{
    CLayerEffectsDialogModel model(doc, true);
    for (int row : {kSpecularColourRow, kLightColourRow}) {
        // The top byte 0xFF is dropped, and the value returned is already the masked one.
        EXPECT_EQ(model.SetValue(kLighting, row, int(0xFF123456u), 0), 0x123456) << row;
        EXPECT_EQ(model.GetValue(kLighting, row), 0x123456) << row;
    }
}

TEST_F(PhongPages, TheReflectionsRotationWaitsWhileDraggedAndOffersEveryBlendMode)
{
    CLayerEffectsDialogModel model(doc, true);
    ASSERT_EQ(model.GetAngleControl(kReflection), kRotationRow);
    // The control counts the other way, so 270 is shown as 360 - 270 = 90. Unlike the drop
    // shadow's angle, a drag here does not preview at once.
    model.SetAngleFromControl(kReflection, 270, true, 0);
    EXPECT_EQ(model.GetValue(kReflection, kRotationRow), 90);
    EXPECT_EQ(model.GetPreviewCount(), 0) << "a drag waits";
    model.Tick(CLayerEffectsDialogModel::kPreviewDelay);
    EXPECT_EQ(model.GetPreviewCount(), 1);

    EXPECT_TRUE(model.GetBlendModeOptions(kReflection).showPaintModes);
    EXPECT_EQ(model.GetBlendModeOptions(kReflection).colourMode, BlendModeOptions().colourMode);
    // The casts give the list one element type, as the plain 0 and the page constants differ in
    // type.
    for (int page : {0, int(kPattern3D), int(kPattern2D)}) EXPECT_FALSE(model.GetBlendModeOptions(page).showPaintModes) << page;
}

TEST_F(PhongPages, EachFunctionKeepsItsValuesWhileAnotherIsChosen)
{
    CLayerEffectsDialogModel model(doc, true);
    // Read from the model and not written as a number, so that the test can return to whichever
    // function is the default.
    const int first = model.GetValue(kPatternFunction, kFunctionRow);
    // Still waiting for its pause when the function changes at 10. The value must go with the
    // function it was typed for and not be lost or handed to the new one.
    model.SetValue(kPatternAdvanced, kWavelengthRow, 50, 0);
    model.SetValue(kPatternFunction, kFunctionRow, 5, 10);
    EXPECT_EQ(Edited(model).pattern.function.kind, 5);
    EXPECT_TRUE(model.HasLightPosition(kPatternAdvanced)) << "stripes have a plane to turn";
    EXPECT_FALSE(model.IsControlShown(kPatternAdvanced, kSeedRow)) << "stripes have no seed";
    // Goes to function 5 alone. The first function still has its 50.
    model.SetValue(kPatternAdvanced, kWavelengthRow, 70, 20);
    model.SetValue(kPatternFunction, kFunctionRow, first, 30);
    EXPECT_EQ(model.GetValue(kPatternAdvanced, kWavelengthRow), 50);
    // No tick has run, so choosing a function puts its kept values into the texture at once,
    // including those whose pause was not over.
    EXPECT_EQ(Edited(model).pattern.function.wavelength, 50) << "the kept function is the texture's again";
    EXPECT_EQ(Edited(model).pattern.function.kind, first);
    model.SetValue(kPatternFunction, kFunctionRow, 5, 40);
    EXPECT_EQ(Edited(model).pattern.function.wavelength, 70);
    EXPECT_EQ(Edited(model).surface.function, CTextureFunctionParams()) << "the other texture is left alone";
}

TEST_F(PhongPages, TexturesAndFunctionsKeepTheirValuesInRange)
{
    CLayerEffectsDialogModel model(doc, true);
    // Clamped to 32767. The seed skips the pause that other values on the page wait for.
    EXPECT_EQ(model.SetValue(kBumpAdvanced, kSeedRow, 40000, 0), 32767);
    EXPECT_EQ(Edited(model).surface.function.seed, 32767) << "the seed reaches the texture at once";
    // Bias and gain are typed in percent and stored as fractions held between 0.001 and 0.999, so
    // 0 and 100 never become exactly 0 or 1, while 40 is stored as 0.4.
    const struct {
        int row, typed;
        double stored;
    } shapes[] = {{kGainRow, 0, 0.001}, {kGainRow, 100, 0.999}, {kBiasRow, 0, 0.001}, {kBiasRow, 100, 0.999}, {kBiasRow, 40, 0.4}};
    for (const auto& c : shapes) {
        model.SetValue(kBumpFunction, c.row, c.typed, 0);
        EXPECT_DOUBLE_EQ(c.row == kGainRow ? Edited(model).surface.gain : Edited(model).surface.bias, c.stored) << c.typed;
    }
    // The typed range reaches further down than the trackbar. A typed 0 shows at position 0, but
    // moving the trackbar to position 0 gives 1, stored as 0.01.
    model.SetValue(kBumpFunction, kXScaleRow, 0, 0);
    EXPECT_EQ(Edited(model).surface.xScale, 0.0) << "a typed 0 is kept";
    EXPECT_EQ(model.GetSliderPosition(kBumpFunction, kXScaleRow), 0);
    EXPECT_EQ(model.SetSliderPosition(kBumpFunction, kXScaleRow, 0, 0), 1) << "the trackbar's 0 is 0.01";
    EXPECT_DOUBLE_EQ(Edited(model).surface.xScale, 0.01);
    EXPECT_EQ(model.SetSliderPosition(kBumpFunction, kXScaleRow, 100, 0), 1000);

    // The next check rests on this default: 100 / 2.0 = 50.
    ASSERT_EQ(Edited(model).surface.function.lacunarity, 2.0);
    EXPECT_EQ(model.GetValue(kBumpAdvanced, kLacunarityRow), 50) << "shown as 100 / lacunarity";
}

TEST_F(PhongPages, APhaseScaleReadFromAFileShowsWithinItsRange)
{
    // The page shows pi / 5 divided by the stored scale, so pi / 5 / 20 gives 20. A stored 0 would
    // divide by zero, -1 would come out negative and 1e-12 far too large for the row, and each of
    // them shows as 100.
    const struct {
        double stored;
        int shown;
    } cases[] = {{0.0, 100}, {-1.0, 100}, {1e-12, 100}, {std::numbers::pi / 5 / 20, 20}};
    for (const auto& c : cases) {
        CPhongBevelLayerEffect effect;
        effect.pattern.function.kind = 3; // marble: the only function with a phase
        effect.pattern.function.phaseScale = c.stored;
        // Must come before the model, which takes its copy of the effect on opening.
        Hold(effect);
        CLayerEffectsDialogModel model(doc, true);
        ASSERT_TRUE(model.IsControlShown(kPatternAdvanced, kPhaseScaleRow));
        EXPECT_EQ(model.GetValue(kPatternAdvanced, kPhaseScaleRow), c.shown) << c.stored;
    }
}

TEST_F(PhongPages, FunctionEditsWithinThePauseReachTheTextureOnceAndPreviewThen)
{
    CLayerEffectsDialogModel model(doc, true);
    const double before = Edited(model).surface.function.wavelength;
    // Edits at 0, 200 and 400, the middle one by trackbar. Each restarts the pause, so it ends at
    // 900 and only the last value, 90, arrives.
    model.SetValue(kBumpAdvanced, kWavelengthRow, 40, 0);
    model.SetSliderPosition(kBumpAdvanced, kWavelengthRow, 40, 200);
    model.SetValue(kBumpAdvanced, kWavelengthRow, 90, 400);
    ASSERT_EQ(model.GetPreviewDue(), 400 + CLayerEffectsDialogModel::kFunctionDelay);
    model.Tick(899);
    // Even the working copy stays as it was during the pause, unlike an ordinary edit, which
    // changes it at once.
    EXPECT_EQ(Edited(model).surface.function.wavelength, before) << "each edit restarts the pause";
    EXPECT_EQ(model.GetPreviewCount(), 0);
    model.Tick(900);
    EXPECT_EQ(Edited(model).surface.function.wavelength, 90);
    // The preview comes with the same tick, with no further preview delay after the pause.
    EXPECT_EQ(model.GetPreviewCount(), 1) << "the texture's update previews at once";
    ASSERT_TRUE(OnLayer());
    EXPECT_EQ(OnLayer()->surface.function.wavelength, 90);
    EXPECT_TRUE(OnLayer()->bump3DEnabled && OnLayer()->IsEnabled());
}

TEST_F(PhongPages, OkKeepsEverySubPagesEditAsOneStep)
{
    // Manual mode, so the waiting edits below have only Ok to bring them to the layer.
    CLayerEffectsDialogModel model(doc, false);
    model.SetValue(kLighting, kDiffuseRow, 35, 0);
    // Changing the page previews the diffuse edit, which must not add a step of its own.
    model.Select(kReflection, 5);
    model.SetBlendMode(kReflection, 4, 10);
    // Turned on only so that the 3-D bump map can switch it off again when Ok applies the waiting
    // wavelength.
    model.SetPageEnabled(kBump2D, true, 15);
    // Both still waiting for their pause: OK turns their maps on as the pause would.
    model.SetValue(kPatternAdvanced, kWavelengthRow, 77, 20);
    model.SetValue(kBumpAdvanced, kWavelengthRow, 55, 20);
    model.Ok();
    ASSERT_TRUE(OnLayer());
    EXPECT_TRUE(OnLayer()->IsEnabled());
    EXPECT_DOUBLE_EQ(OnLayer()->diffuse, 0.35);
    EXPECT_EQ(OnLayer()->GetBlendMode(), 4);
    EXPECT_EQ(OnLayer()->pattern.function.wavelength, 77);
    EXPECT_TRUE(OnLayer()->pattern3DEnabled);
    EXPECT_EQ(OnLayer()->surface.function.wavelength, 55);
    EXPECT_TRUE(OnLayer()->bump3DEnabled);
    EXPECT_FALSE(OnLayer()->bumpMap.enabled) << "the 3-D bump map turns the 2-D one off";
    EXPECT_EQ(GetCommandStack(&doc)->UndoSize(), 1);
    // The layer had no effect before the dialog, so undoing the single step leaves none, not an
    // earlier preview.
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(OnLayer(), nullptr);
}

TEST_F(PhongPages, MapPagesTakeTheirPatternsAndThePatternsColoursWaitWithoutTurningItOn)
{
    using Well = CLayerEffectsDialogModel::Well;
    CLayerEffectsDialogModel model(doc, true);
    Kernel::CMemoryBaseBitmap pattern;
    ASSERT_TRUE(pattern.Create(2, 1, 32, Kernel::ColourOrder::BGR, 0));
    // Two pixels with the bytes blue, green, red, alpha: opaque red, then blue with alpha 128.
    const BYTE pixels[8] = {0, 0, 255, 255, 255, 0, 0, 128};
    std::copy(pixels, pixels + 8, pattern.GetRow(0));
    // Pointers to members let one loop check the three maps, each against its own bitmap.
    const struct {
        int page;
        const CFXTextureBitmap CPhongBevelLayerEffect::*bitmap;
    } maps[] = {{kBump2D, &CPhongBevelLayerEffect::bumpBitmap},
                {kPattern2D, &CPhongBevelLayerEffect::patternBitmap},
                {kReflection, &CPhongBevelLayerEffect::reflectionBitmap}};
    for (const auto& m : maps) {
        EXPECT_TRUE(model.IsWellShown(m.page, Well::Pattern)) << m.page;
        EXPECT_FALSE(model.IsWellShown(m.page, Well::Gradient)) << m.page;
        model.SetPattern(m.page, pattern, 0);
        EXPECT_TRUE(model.IsPageEnabled(m.page)) << m.page;
        EXPECT_EQ(Edited(model).*m.bitmap, CFXTextureBitmap::FromBitmap(pattern)) << m.page;
        // Compares addresses, so GetPattern must return the effect's own bitmap and not a copy.
        EXPECT_EQ(&model.GetPattern(m.page), &(Edited(model).*m.bitmap)) << m.page;
    }
    // The second pixel as alpha, red, green, blue: 128 is 0x80 and blue lands in the low byte.
    EXPECT_EQ(Edited(model).bumpBitmap.At(1, 0), 0x800000FFu) << "half-transparent blue";

    ASSERT_TRUE(model.IsWellShown(kPattern3D, Well::Gradient));
    // Lets the previews still waiting from the pattern edits run, so the count taken next starts
    // from rest.
    model.Tick(1000);
    const int previews = model.GetPreviewCount();
    // The colours count from 1000 with the function pause, so a tick after the shorter preview
    // delay must change nothing.
    model.SetGradient(kPattern3D, Kernel::CGradientSolid(0xFF0000FFu, 0xFFFF0000u), 1000);
    ASSERT_NE(model.GetGradient(kPattern3D), nullptr);
    EXPECT_EQ(model.GetGradient(kPattern3D)->GetQuadValueDword(1.0), 0xFFFF0000u);
    model.Tick(1000 + CLayerEffectsDialogModel::kPreviewDelay);
    EXPECT_EQ(model.GetPreviewCount(), previews) << "the colours wait longer than a typed value";
    model.Tick(1000 + CLayerEffectsDialogModel::kFunctionDelay);
    EXPECT_EQ(model.GetPreviewCount(), previews + 1);
    // Setting the colours previews but leaves the map off, whereas giving a map page its pattern
    // turns it on.
    EXPECT_FALSE(model.IsPageEnabled(kPattern3D));
}

TEST_F(PhongPages, TheBumpMapsContourIsTheSurfaceTexturesSplineGradient)
{
    constexpr int kLinearRow = 2;
    CLayerEffectsDialogModel model(doc, true);
    ASSERT_TRUE(model.HasContour(kBump3D));
    EXPECT_FALSE(model.HasContour(kPattern3D));
    ASSERT_EQ(model.GetContour(kBump3D).size(), 1u);
    EXPECT_EQ(model.GetContour(kBump3D)[0].GetKnots().size(), 2u) << "the straight line until there is a contour";
    Kernel::CSpline contour;
    // Added between the two end knots of a fresh spline, which lifts the middle of the curve to
    // 0.9.
    contour.AddKnot(0.5, 0.9);
    model.SetContour(kBump3D, {contour}, 0);
    EXPECT_TRUE(model.IsPageEnabled(kBump3D));
    // The cast gives null for another kind of gradient, so this also proves that the contour is
    // stored as a spline gradient.
    const auto* gradient = dynamic_cast<const Kernel::CGradientSpline*>(Edited(model).surface.GetGradient());
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GetSpline().GetKnots(), contour.GetKnots());
    EXPECT_NEAR(gradient->GetSpline().Evaluate(0.5), 0.9, 1e-9);
    // Linear changes how the curve runs between its knots, so turning it off again can bring the
    // old curve back.
    model.SetValue(kBump3D, kLinearRow, 1, 10);
    EXPECT_TRUE(model.GetContour(kBump3D)[0].m_linear);
    EXPECT_EQ(model.GetContour(kBump3D)[0].GetKnots(), contour.GetKnots()) << "the knots stay";
}

TEST_F(PhongPages, AContourInColoursKeepsThreeCurvesAndLinearFollowsTheEditedChannel)
{
    // Channel 0 is RGB as a whole and the colours follow from 1, so green is channel 2 but the
    // curve at index 1.
    constexpr int kLinearRow = 2, kGreen = 2;
    CLayerEffectsDialogModel model(doc, true);
    Kernel::CSpline raised;
    raised.AddKnot(0.5, 0.8);
    // Three curves make a gradient with three channels, and only the middle one is raised, so a
    // mix-up of the channels would show.
    model.SetContour(kBump3D, {Kernel::CSpline(), raised, Kernel::CSpline()}, 0);
    const auto* gradient = dynamic_cast<const Kernel::CGradientSpline*>(Edited(model).surface.GetGradient());
    ASSERT_NE(gradient, nullptr);
    ASSERT_EQ(gradient->GetChannelCount(), 3);
    EXPECT_NEAR(gradient->GetSpline(1).Evaluate(0.5), 0.8, 1e-9);

    // The Linear row reads and writes the curve of the chosen channel, so the channel is set
    // before the edit.
    model.SetContourChannel(kBump3D, kGreen);
    model.SetValue(kBump3D, kLinearRow, 1, 10);
    const auto curves = model.GetContour(kBump3D);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_FALSE(curves[0].m_linear);
    EXPECT_TRUE(curves[1].m_linear) << "only the green curve is edited";
    EXPECT_FALSE(curves[2].m_linear);
    EXPECT_EQ(model.GetValue(kBump3D, kLinearRow), 1);
    // The edit is not lost: the row now shows the first curve, which was never made linear.
    model.SetContourChannel(kBump3D, 0);
    EXPECT_EQ(model.GetValue(kBump3D, kLinearRow), 0) << "under RGB the first curve shows it";
}
