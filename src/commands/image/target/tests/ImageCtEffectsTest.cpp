// The adjustment and effect entries of the image target: which are enabled for a document,
// what they start with, and Last Effect.
#include "src/commands/image/target/ImageCt.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/raster/filters/SpatialParams.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/commands/image/target/EffectLaunch.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/FilterFactory.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The comma expression runs the registration while this constant is initialised, before a test
// body starts; the value true only gives the constant something to hold.
const bool kImageCtRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);

// Each test gets an 8 by 8 document with one filled layer, an accepting filter dialog that counts
// its calls, and a command stack whose size shows how many steps were made. The active document
// source, the effect hooks and the last filter are shared by the whole process, so the destructor
// must put them back.
struct ImageCtEffectsTest : ::testing::Test {
    CTavrinDoc doc;
    CLayer* layer = nullptr;
    CImageCt target;
    int filterDialogs = 0;

    ImageCtEffectsTest()
    {
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        doc.SetSize(CSize(8, 8));
        layer = AddLayer(0x204060);
        // The target's entries find their document through this source, not through the fixture;
        // with the source cleared they are disabled.
        CCmd::SetActiveDocumentSource([this] { return &doc; });
        // The filter dialog says OK to the parameters it was given.
        GetEffectFilterHooks().filterDialog = [this](CTavrinDoc&, const CFilterParams& params) {
            // The count lets a test tell a run that opened the dialog from one that reused stored
            // parameters.
            ++filterDialogs;
            return EffectEditorOutcome{true, params.Clone(), nullptr};
        };
    }
    ~ImageCtEffectsTest() override
    {
        // The source and the filter dialog both capture this fixture, so left in place they would
        // point at a destroyed object when the next test runs.
        CCmd::SetActiveDocumentSource({});
        GetEffectFilterHooks() = {};
        GetFilterFactory().SetLastFilter(nullptr);
    }
    CLayer* AddLayer(COLORREF colour)
    {
        auto owned = std::make_unique<CLayer>();
        owned->CreateBitmap(CSize(8, 8), ColourMode::RGB, 8, true);
        owned->FillColour(colour, 100, nullptr, 7);
        // The plain pointer is taken before the move, because owned is empty afterwards and the
        // document holds the layer.
        CLayer* added = owned.get();
        doc.AddLayer(std::move(owned), true);
        doc.SetCurrentLayer(added);
        return added;
    }
    void InstallAdjustmentDialog(bool accept)
    {
        // The lambda captures accept by value, since it is called long after this function has
        // returned.
        GetEffectFilterHooks().adjustmentDialog = [accept](CTavrinDoc&, const CFilterParams& params) {
            return EffectEditorOutcome{accept, params.Clone(), nullptr};
        };
    }
    bool Enabled(UINT id)
    {
        // A new state object for each query keeps an earlier answer from leaking into the next.
        CCmdUI state(id);
        state.DoUpdate(&target, true);
        return state.IsEnabled();
    }
    // The result is dropped, so a choice that does nothing shows only in an unchanged Steps().
    void Choose(UINT id) { target.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    int Steps() const { return GetCommandStack(&doc)->UndoSize(); }
    // The mask drops the top byte and leaves the 24-bit colour.
    COLORREF Pixel() const { return layer->GetPixelAt(CPoint(3, 3)) & 0xFFFFFF; }
};

} // namespace

TEST_F(ImageCtEffectsTest, EachEntryIsEnabledExactlyWhenItsFilterTakesTheEditFormat)
{
    // Without this dialog the hue and saturation entry would be disabled for want of an editor,
    // whatever the format.
    InstallAdjustmentDialog(true);
    struct Case {
        UINT id;
        bool cmyk8;     // on the layer pixels of a CMYK 8-bit document
        bool cmyk8Mask; // on a layer mask of the same document, edited as greyscale
        bool grey16;
    };
    const Case cases[] = {
        {ID_IMAGE_BLUR_GAUSSIANBLUR, false, true, true},
        {ID_IMAGE_DISTORT_TWIRL, true, true, true},
        {ID_IMAGE_ADJUST_HUESATURATION, true, false, false},
        {ID_FILLFLASH, false, true, true},
        {ID_IMAGE_RENDER_LIGHTINGEFFECTS, false, false, false},
        {ID_AVERAGE_COLOUR, true, true, true},
        {ID_IMAGE_GREYSCALE, false, false, false},
    };
    // The mask must exist before the loop makes it the edit target. Gaussian blur shows why both
    // targets are tested: it is refused on the CMYK pixels but offered on the mask of the same
    // document.
    auto mask = std::make_unique<CRegion>(8);
    mask->Create(CRect(0, 0, 8, 8), 255, 8);
    layer->SetMask(std::move(mask));
    for (const Case& c : cases) {
        // Mode and depth are set again for every row, because the row before left the document in
        // 16-bit greyscale.
        doc.SetColourMode(int(ColourMode::CMYK));
        doc.SetBitsPerChannel(8);
        doc.SetEditTarget(EditTarget::LayerPixels);
        EXPECT_EQ(Enabled(c.id), c.cmyk8) << c.id;
        doc.SetEditTarget(EditTarget::LayerMask);
        EXPECT_EQ(Enabled(c.id), c.cmyk8Mask) << c.id;
        doc.SetColourMode(int(ColourMode::Greyscale));
        doc.SetBitsPerChannel(16);
        doc.SetEditTarget(EditTarget::LayerPixels);
        EXPECT_EQ(Enabled(c.id), c.grey16) << c.id;
    }
}

TEST_F(ImageCtEffectsTest, EntriesWithoutTheirEditorOrOnAnUneditableTargetAreDisabled)
{
    // This is the starting point for the checks below: with nothing in the way the blur is
    // enabled, so each later refusal comes from the one thing changed.
    EXPECT_TRUE(Enabled(ID_IMAGE_BLUR_GAUSSIANBLUR));
    EXPECT_FALSE(Enabled(ID_IMAGE_ADJUST_CURVES)) << "no adjustment dialog installed";
    EXPECT_FALSE(Enabled(ID_ARTISTIC_OIL)) << "edited in a photo workspace session";
    EXPECT_FALSE(Enabled(ID_SHEAR));
    InstallAdjustmentDialog(true);
    EXPECT_TRUE(Enabled(ID_IMAGE_ADJUST_CURVES));

    doc.SetAnimationPlaying(true);
    EXPECT_FALSE(Enabled(ID_IMAGE_BLUR_GAUSSIANBLUR));
    doc.SetAnimationPlaying(false);
    layer->SetState(layer->GetState() | LayerState::LockPixels);
    EXPECT_FALSE(Enabled(ID_IMAGE_BLUR_GAUSSIANBLUR));
    // The lock is taken off again so that the last check fails only for the missing document.
    layer->SetState(layer->GetState() & ~DWORD(LayerState::LockPixels));
    CCmd::SetActiveDocumentSource({});
    EXPECT_FALSE(Enabled(ID_IMAGE_BLUR_GAUSSIANBLUR));
}

TEST_F(ImageCtEffectsTest, RemoveMatteNeedsATransparentLayerAndNoSelection)
{
    EXPECT_TRUE(Enabled(ID_REMOVE_WHITE_MATTE));
    auto selection = std::make_unique<CRegion>(8);
    selection->Create(CRect(0, 0, 4, 4), 255, 8);
    doc.SetSelectionRegion(std::move(selection));
    EXPECT_FALSE(Enabled(ID_REMOVE_WHITE_MATTE));
    // Clearing the selection leaves the background layer as the only reason for the refusal below.
    doc.SetSelectionRegion(nullptr);
    layer->SetState(layer->GetState() & ~DWORD(LayerState::Transparent));
    // Without the Transparent flag the layer counts as the background; the assertion confirms this
    // before the entry is asked.
    ASSERT_TRUE(doc.IsBackgroundLayer(layer));
    EXPECT_FALSE(Enabled(ID_REMOVE_BLACK_MATTE));
}

TEST_F(ImageCtEffectsTest, LaunchParametersStartFromTheCanvasAndThePreferences)
{
    GetPreferences().SetForeColour(0x123456, EditTarget::LayerPixels);
    // The odd sides show that the light's centre is halved downwards: 501 gives 250 and 301 gives
    // 150.
    const auto lighting = MakeEffectLaunchParams(ID_IMAGE_RENDER_LIGHTINGEFFECTS, CSize(501, 301));
    auto& lights = static_cast<CLightingFilterParams&>(*lighting);
    EXPECT_EQ(lights.GetLight(0).x, 250);
    EXPECT_EQ(lights.GetLight(0).y, 150);
    const auto vignette = MakeEffectLaunchParams(ID_VIGNETTE_FILTER, CSize());
    EXPECT_EQ(static_cast<const CVignetteParams&>(*vignette).m_colour, 0x123456u);
    const auto radial = MakeEffectLaunchParams(ID_RADIAL_BLUR, CSize());
    EXPECT_EQ(static_cast<const CRadialBlurParams&>(*radial).m_intensity, 10);
    EXPECT_EQ(MakeEffectLaunchParams(ID_IMAGE_EDGE_FINDVERTICAL, CSize())->GetType(), FilterType::FindEdgesVertical);
    EXPECT_EQ(MakeEffectLaunchParams(ID_IMAGE_EDGE_FINDHORIZONTAL, CSize())->GetType(), FilterType::FindEdgesHorizontal);
    // An id that is no effect yields null instead of default parameters.
    EXPECT_EQ(MakeEffectLaunchParams(ID_IMAGE_RESIZE, CSize()), nullptr);
}

TEST_F(ImageCtEffectsTest, LastEffectRepeatsTheBlurWithoutADialogAndIgnoresLaterAdjustments)
{
    // The offset 3 * 4 skips three pixels of four bytes, and the three bytes set are the colour of
    // pixel (3, 3), the one Pixel() reads; its fourth byte is kept.
    std::fill_n(layer->GetBitmap()->GetRow(3) + 3 * 4, 3, BYTE(0xFF)); // one white pixel to blur
    Choose(ID_IMAGE_BLUR_GAUSSIANBLUR);
    ASSERT_EQ(filterDialogs, 1);
    ASSERT_EQ(Steps(), 1);
    const COLORREF once = Pixel();
    EXPECT_NE(once, 0xFFFFFFu);

    CCmdUI item(ID_LAST_EFFECT_FILTER);
    item.DoUpdate(&target, true);
    EXPECT_TRUE(item.IsEnabled());
    EXPECT_EQ(item.GetText(), GetFilterFactory().GetFilterName(FilterType::GaussianBlur));
    Choose(ID_LAST_EFFECT_FILTER);
    // The dialog count stays at 1 while the steps grow to 2, so the repeat used the stored
    // parameters. The pixel changes again because the blur acts on the already blurred layer.
    EXPECT_EQ(filterDialogs, 1);
    EXPECT_EQ(Steps(), 2);
    EXPECT_NE(Pixel(), once);

    InstallAdjustmentDialog(true);
    Choose(ID_IMAGE_ADJUST_CURVES);
    EXPECT_EQ(Steps(), 3);
    // The curves adjustment added a step of its own but did not replace the blur as the last
    // effect.
    EXPECT_EQ(GetFilterFactory().GetLastFilter()->GetType(), FilterType::GaussianBlur);
}

TEST_F(ImageCtEffectsTest, LastEffectAfterLensFlareIsOfferedOnlyOnTheLayerPixels)
{
    CCmdUI none(ID_LAST_EFFECT_FILTER);
    none.DoUpdate(&target, true);
    EXPECT_FALSE(none.IsEnabled());
    EXPECT_FALSE(none.GetText());

    GetFilterFactory().SetLastFilter(new CLensFlaresParams);
    auto mask = std::make_unique<CRegion>(8);
    mask->Create(CRect(0, 0, 8, 8), 255, 8);
    layer->SetMask(std::move(mask));
    // The loop variable hides the fixture's member target here, but Enabled still asks the member.
    for (const int target : {EditTarget::LayerPixels, EditTarget::LayerMask}) {
        doc.SetEditTarget(target);
        EXPECT_EQ(Enabled(ID_LAST_EFFECT_FILTER), target == EditTarget::LayerPixels) << target;
    }
}

TEST(ImageCtRotateCustom, AMeasuredAngleFoldsToTheNearestQuarterTurn)
{
    // Angles are in hundredths of a degree, with 36000 a full turn. 4000 lies within 45 degrees of
    // level and stays; 5000 is nearer to the quarter turn, so 5000 - 9000 = -4000, written as
    // 32000. Exact quarter turns leave nothing to correct and give 0.
    const std::pair<int, int> cases[] = {{300, 300}, {35700, 35700}, {4000, 4000}, {5000, 32000}, {9000, 0}, {18000, 0}};
    for (const auto& [measured, proposed] : cases) EXPECT_EQ(CImageCt::FoldMeasuredAngle(measured), proposed) << measured;
}
