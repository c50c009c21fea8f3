// The host shows the page of the active adjustment layer, follows the document's changes and
// runs its buttons as commands.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/LevelsParams.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/view/gradients/GradientRect.h"
#include "src/filterdialogs/pages/tests/PageTestDoc.h"
#include "src/galleries/presets/AdjustmentGallery.h"

#include <QPointer>

#include <functional>

namespace {
// The control must exist in the dialog, as the result of GetDlgItem is used without a test.
bool Enabled(CDialog& dialog, UINT id) { return dialog.GetDlgItem(id)->GetWidget()->isEnabled(); }
} // namespace

TEST_F(PageTestDoc, EachAdjustmentKindGetsItsPageAndOtherKindsOnlyTheButtons)
{
    // Each case holds a maker instead of an object, because the parameters are handed over to the
    // new layer.
    struct Case {
        std::function<std::unique_ptr<CFilterParams>()> make;
        UINT page; // 0: none
        bool editable;
    };
    // The numbers are written out so that a changed template constant is noticed. Invert has a
    // page but nothing to reset or save; the last two kinds have no page, yet their buttons stay
    // enabled.
    const Case cases[] = {
        {[] { return std::make_unique<CBrightnessContrastParams>(); }, 1439, true},
        {[] { return std::make_unique<CChannelMixerParams>(); }, 1440, true},
        {[] { return std::make_unique<CColourBalanceParams>(); }, 1441, true},
        {[] { return std::make_unique<CGradientMapParams>(); }, 1448, true},
        {[] { return std::make_unique<CInvertParams>(); }, 1473, false},
        {[] { return std::make_unique<CLevelsParams>(FilterType::Levels); }, 1437, true},
        {[] { return std::make_unique<CPosterizeParams>(); }, 1443, true},
        {[] { return std::make_unique<CSelectiveColourParams>(); }, 1445, true},
        {[] { return std::make_unique<CThresholdParams>(); }, 1444, true},
        {[] { return std::make_unique<CBlackAndWhiteFilmParams>(); }, 1442, true},
        {[] { return std::make_unique<CHSLParams>(); }, 1446, true},
        {[] { return std::make_unique<CLensFilterParams>(); }, 1447, true},
        {[] { return std::make_unique<ColourizeParams>(); }, 1467, true},
        {[] { return std::make_unique<VibranceParams>(); }, 1469, true},
        {[] { return std::make_unique<CReplaceColourParams>(); }, 0, true},
        {[] { return std::make_unique<CCalculationsFilterParams>(); }, 0, true},
    };
    for (const Case& c : cases) {
        const int type = AddAdjustment(c.make())->GetParams()->GetType();
        // A missing page counts as 0, which is how the table marks kinds without one.
        EXPECT_EQ(Page() ? Page()->GetTemplateId() : 0, c.page) << type;
        EXPECT_EQ(Enabled(*host, CFilterTabFilterPageDlg::IDC_RESET), c.editable) << type;
        EXPECT_EQ(Enabled(*host, CFilterTabFilterPageDlg::IDC_ADD_PRESET), c.editable) << type;
    }
}

TEST_F(PageTestDoc, AHintThreeReloadsThePageOnlyWhenTheLayerIsOfItsKind)
{
    AddAdjustment(std::make_unique<CThresholdParams>());
    // 1260 is the edit field of the threshold level.
    Type(1260, "200");
    ASSERT_EQ(LayerParams<CThresholdParams>().m_level, 200);
    stack->Undo();
    // Undo restores the layer's parameters, and the hint makes the page read them again: 128 is
    // the level a new CThresholdParams starts with.
    Hint(Hint::LayerChanged);
    EXPECT_EQ(Page()->GetDlgItemText(1260), "128");

    // The current layer turns into another kind without the page being rebuilt.
    auto* layer = static_cast<CAdjustmentLayer*>(doc.GetActiveLayer());
    auto posterize = std::make_unique<CPosterizeParams>();
    // Replacing the parameters directly leaves the Threshold page up over Posterize parameters.
    // The hint must not load them, because the page would treat them as its own kind; template
    // 1444 and the text 128 show that it kept its state.
    layer->SetParams(std::move(posterize));
    Hint(Hint::LayerChanged);
    EXPECT_EQ(Page()->GetTemplateId(), 1444u);
    EXPECT_EQ(Page()->GetDlgItemText(1260), "128");
}

TEST_F(PageTestDoc, ClipIsOffForAGroupAndForTheBottomLayerAndPressedForAClippedOne)
{
    AddAdjustment(std::make_unique<CThresholdParams>());
    auto* clip = dynamic_cast<CButton*>(host->GetDlgItem(CFilterTabFilterPageDlg::IDC_CLIP));
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isEnabled());
    host->SendMessage(WM_COMMAND, MAKEWPARAM(CFilterTabFilterPageDlg::IDC_CLIP, BN_CLICKED), LPARAM(clip));
    EXPECT_TRUE(doc.GetActiveLayer()->GetClipToLayerBelow());
    // The click changes the layer; the pressed state of the button is checked once the host has
    // been told of the change.
    Hint(Hint::LayerChanged);
    EXPECT_EQ(clip->GetCheck(), BST_CHECKED);

    // The grey layer is the bottom one, so there is nothing beneath it to clip to.
    doc.SetCurrentLayer(grey);
    Hint(Hint::LayerSelectionChanged);
    EXPECT_FALSE(clip->isEnabled());

    auto group = std::make_unique<CCompositeLayer>();
    // The plain pointer is taken before the move, since the document owns the group afterwards and
    // the unique_ptr is empty.
    CLayer* added = group.get();
    doc.AddLayer(std::move(group), true);
    doc.SetCurrentLayer(added);
    Hint(Hint::LayerSelectionChanged);
    EXPECT_FALSE(clip->isEnabled());
}

TEST_F(PageTestDoc, AddPresetWithoutAGroupCreatesItAndSelectsTheNewPreset)
{
    CAdjustmentManager& gallery = GetAdjustmentManager();
    gallery.AddObserver(nullptr);
    // A group left in the gallery would hide the case under test, so it is deleted and the button
    // has to create it.
    const int existing = gallery.FindGroupByName("Vibrance");
    if (existing >= 0) gallery.DeleteGroup(existing, nullptr);
    auto params = std::make_unique<VibranceParams>();
    params->m_vibrance = 30;
    AddAdjustment(std::move(params));
    std::string proposed;
    // Replaces the name prompt: the argument arrives holding the proposed name and leaves holding
    // the chosen one, and true accepts it.
    CFilterTabFilterPageDlg::SetPresetNamePrompt([&](std::string& name) {
        proposed = name;
        name = "Vivid";
        return true;
    });
    host->SendMessage(WM_COMMAND, MAKEWPARAM(CFilterTabFilterPageDlg::IDC_ADD_PRESET, BN_CLICKED),
                      LPARAM(host->GetDlgItem(CFilterTabFilterPageDlg::IDC_ADD_PRESET)));
    // The prompt is static and captures a local by reference, so it is cleared before the test can
    // end.
    CFilterTabFilterPageDlg::SetPresetNamePrompt({});
    EXPECT_EQ(proposed, "Vibrance");
    const int group = gallery.FindGroupByName("Vibrance");
    ASSERT_GE(group, 0);
    EXPECT_EQ(gallery.GetGroup(group)->GetItemCount(), 1);
    // The group was created anew, so index 0 can only be the preset just added, and its parameters
    // match those of the page.
    EXPECT_EQ(CFTFilterDlg::FindPresetIndex(*Page()->GetParams()), 0);
    gallery.RemoveObserver(nullptr);
}

TEST_F(PageTestDoc, AnOpenGradientDialogKeepsThePageWhenAViewBecomesActive)
{
    AddAdjustment(std::make_unique<CGradientMapParams>());
    // A QPointer turns null when its object is destroyed, which tells a page that was kept from
    // one that was rebuilt.
    const QPointer<CFTFilterDlg> shown(Page());
    GradientDialogOpen = true;
    Hint(Hint::ViewActivated);
    GradientDialogOpen = false;
    EXPECT_EQ(Page(), shown.data());
    Hint(Hint::ViewActivated);
    EXPECT_TRUE(shown.isNull());
}
