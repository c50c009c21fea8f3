// Layers > Effects in the running program, offscreen: a drop shadow switched on in the
// dialog shows in the view as one undo step, and with Automatic on it shows on the layer by
// itself a pause after the last change.
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/dialogs/layereffects/LayerEffectsDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"

namespace {

struct LayerEffectsEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(60, 40), qRgb(255, 255, 255)); }
};

void Type(CDialog& dialog, int row, const char* text)
{
    dialog.GetDlgItem(CLayerEffectsDlg::IDC_FIRST_EDIT + row)->SetWindowText(text);
}

} // namespace

TEST_F(LayerEffectsEndToEnd, ADropShadowTurnedOnInTheDialogShowsAndUndoes)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer* square = doc.GetTopLayer();
    ASSERT_TRUE(square->IsTransparent());
    square->GetBitmap()->Clear(0x00FFFFFF);
    const CRect inside(10, 10, 30, 30);
    square->GetBitmap()->Clear(0xFF0000FF, &inside);

    bool shown = false;
    CDialog::SetRunHook([&shown](CDialog& d) {
        if (!dynamic_cast<CLayerEffectsDlg*>(&d)) return;
        shown = true;
        dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_ENABLED)).click();
        Type(d, 0, "100"); // opacity
        Type(d, 1, "0");   // blur
        Type(d, 3, "6");   // distance
        Type(d, 4, "0");   // angle: to the right
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_LAYER_EFFECTS);
    CDialog::SetRunHook({});
    ASSERT_TRUE(shown);
    EXPECT_EQ(Shown(CPoint(33, 20)), 0x000000u) << "the shadow right of the square";
    EXPECT_EQ(Shown(CPoint(20, 20)), 0xFF0000u) << "the square";
    EXPECT_EQ(Shown(CPoint(40, 20)), 0xFFFFFFu);

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(CPoint(33, 20)), 0xFFFFFFu);
    EXPECT_EQ(square->GetLayerEffects().GetEffect(CLayerEffect::DropShadow), nullptr);
}

TEST_F(LayerEffectsEndToEnd, AGradientStrokeChosenOnTheStrokePageShowsInTheView)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer* square = doc.GetTopLayer();
    square->GetBitmap()->Clear(0x00FFFFFF);
    const CRect inside(10, 10, 30, 30);
    square->GetBitmap()->Clear(0xFF0000FF, &inside);

    CDialog::SetRunHook([](CDialog& d) {
        if (!dynamic_cast<CLayerEffectsDlg*>(&d)) return;
        constexpr int kStrokePage = 6;
        dynamic_cast<CListBox&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_LIST)).SetCurSel(kStrokePage);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CLayerEffectsDlg::IDC_LIST, LBN_SELCHANGE), 0);
        EXPECT_TRUE(d.GetDlgItem(CLayerEffectsDlg::IDC_GRADIENT)->GetWidget()->isVisibleTo(&d));
        dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_ENABLED)).click();
        Type(d, 1, "4"); // width
        Type(d, 4, "1"); // fill: linear, black to white across the layer
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_LAYER_EFFECTS);
    CDialog::SetRunHook({});
    const CLayerEffect* stroke = square->GetLayerEffects().GetEffect(CLayerEffect::Stroke);
    ASSERT_NE(stroke, nullptr);
    const QRgb left = Shown(CPoint(8, 20)), right = Shown(CPoint(31, 20));
    EXPECT_EQ(qRed(left), qBlue(left)) << "grey from the gradient, not the stroke's colour";
    EXPECT_LT(qRed(left) + 40, qRed(right)) << "darker towards the gradient's start";
    EXPECT_EQ(Shown(CPoint(20, 20)), 0xFF0000u) << "the square";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(CPoint(8, 20)), 0xFFFFFFu);
}

TEST_F(LayerEffectsEndToEnd, WithAutomaticOnATypedChangeShowsAfterThePauseAndCancelTakesItBack)
{
    CTavrinDoc& doc = *app.GetDocumentWindows()->GetActiveDocument();
    CommandAccepted(ID_LAYER_DUPLICATE);
    CLayer* square = doc.GetTopLayer();
    // The distance of the shadow the layer shows; -1 without one.
    const auto distance = [square] {
        const auto* shadow = dynamic_cast<const CShadowEffect*>(square->GetLayerEffects().GetEffect(CLayerEffect::DropShadow));
        return shadow ? shadow->GetDistance() : -1.0;
    };
    double atOnce = -1, afterThePause = -1;
    CDialog::SetRunHook([&](CDialog& d) {
        if (!dynamic_cast<CLayerEffectsDlg*>(&d)) return;
        auto& automatic = dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_AUTOMATIC));
        if (automatic.GetCheck() != BST_CHECKED) automatic.click();
        dynamic_cast<CButton&>(*d.GetDlgItem(CLayerEffectsDlg::IDC_ENABLED)).click();
        ProcessEventsUntil([&] { return distance() >= 0; });
        Type(d, 3, "17"); // distance
        atOnce = distance();
        ProcessEventsUntil([&] { return distance() == 17; });
        afterThePause = distance();
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_LAYER_EFFECTS);
    CDialog::SetRunHook({});
    EXPECT_GE(atOnce, 0) << "the shadow switched on shows";
    EXPECT_NE(atOnce, 17) << "a typed value waits for the pause";
    EXPECT_EQ(afterThePause, 17);
    EXPECT_EQ(distance(), -1) << "Cancel takes the shadow back";
}
