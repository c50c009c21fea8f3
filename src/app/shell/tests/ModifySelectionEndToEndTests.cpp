// Select > Modify > Contract in the running program, offscreen: the "Number of pixels" dialog
// previews, OK contracts the selection as one undo step and undo brings it back. The paint-to-
// select options, from the Select menu and from the Options button of Modify Selection's
// overlay preview, change how the view draws the overlay and take no undo step.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/modifyselection/ModifySelectionDlg.h"
#include "src/dialogs/modifyselection/PaintToSelectOptionsDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/tests/ScopedPreference.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/DocumentWindows.h"

#include <gtest/gtest.h>

namespace {

// Runs the program on a 40 by 40 picture of one dark grey, 0x090909, so a pixel that differs from
// that value has overlay on it. The three preference members are constructed before SetUp starts
// the program and destroyed after TearDown.
struct ModifySelectionEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(40, 40), qRgb(9, 9, 9)); }
    CTavrinDoc* Doc() { return app.GetDocumentWindows()->GetActiveDocument(); }
    // The left half selected.
    void SelectLeftHalf()
    {
        // The right edge of a CRect is exclusive, so columns 0 to 19 are selected and 20 to 39 are
        // not. The tests sample x = 5 for the selected half and x = 30 for the other.
        auto region = std::make_unique<CRegion>();
        region->Create(CRect(0, 0, 20, 40), 255, 8);
        Doc()->SetSelectionRegion(std::move(region));
    }
    int Steps() { return GetCommandStack(Doc())->UndoSize(); }
    // The overlay as the preferences start it here: red at half strength over the selected areas.
    ScopedPreference mode{&CPreferences::GetPaintToSelectMode, &CPreferences::SetPaintToSelectMode, 0};
    ScopedPreference opacity{&CPreferences::GetPaintToSelectOpacity, &CPreferences::SetPaintToSelectOpacity, 50};
    // The preference holds red in its lowest byte, while QRgb holds it in the highest: 0x0000FF
    // here is the red that a drawn pixel reports as 0xFF0000.
    ScopedPreference colour{&CPreferences::GetPaintToSelectColour, &CPreferences::SetPaintToSelectColour, 0x0000FF};
};

// Answers the Paint to Select Options dialog with the unselected areas marked in opaque blue,
// after checking that it shows the preferences it was filled from.
void MarkUnselectedInOpaqueBlue(CPaintToSelectOptionsDlg& dialog)
{
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Paint to Select Options");
    // The cast yields null both for a missing control and for one of another type, so the single
    // assertion below covers both cases.
    auto* selected = dynamic_cast<CButton*>(dialog.GetDlgItem(CPaintToSelectOptionsDlg::IDC_SELECTED_AREAS));
    auto* unselected = dynamic_cast<CButton*>(dialog.GetDlgItem(CPaintToSelectOptionsDlg::IDC_UNSELECTED_AREAS));
    // A failure leaves this helper alone and not the calling test, with the dialog still
    // unanswered.
    ASSERT_TRUE(selected && unselected);
    EXPECT_EQ(selected->GetCheck(), BST_CHECKED);
    EXPECT_EQ(dialog.GetDlgItemText(CPaintToSelectOptionsDlg::IDC_OPACITY), "50");
    CColourRect& well = *dialog.GetWell();
    const QImage drawn = well.grab().toImage();
    // The mask drops the alpha byte, which QImage::pixel sets to 0xFF for an opaque pixel. The
    // centre is sampled to stay clear of a border.
    EXPECT_EQ(drawn.pixel(drawn.width() / 2, drawn.height() / 2) & 0xFFFFFF, 0xFF0000u) << "the well shows red";

    unselected->click();
    dialog.SetDlgItemText(CPaintToSelectOptionsDlg::IDC_OPACITY, "100");
    // Blue in the preference's byte order. The tests later find 0xFF0000 in the preference and
    // 0x0000FF in the drawn pixel.
    well.SetColour(0xFF0000, true);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
}

} // namespace

TEST_F(ModifySelectionEndToEnd, ContractFromTheMenuShrinksTheSelectionAndUndoRestoresIt)
{
    CTavrinDoc* doc = app.GetDocumentWindows()->GetActiveDocument();
    auto region = std::make_unique<CRegion>();
    region->Create(CRect(10, 10, 30, 30), 255, 8);
    doc->SetSelectionRegion(std::move(region));
    // The hook must be set before the command, because the dialog opens and closes inside Command
    // and nothing after that call could answer it.
    CDialog::SetRunHook([](CDialog& d) {
        // A cast to a reference throws on a mismatch, so another dialog opening here fails the
        // test instead of being answered by mistake.
        auto& amount = dynamic_cast<CNumPixelsDlg&>(d);
        EXPECT_EQ(amount.windowTitle().toStdString(), "Contract Selection");
        auto& slider = dynamic_cast<CSliderCtrl&>(*d.GetDlgItem(CNumPixelsDlg::IDC_AMOUNT_SLIDER));
        slider.SetPos(4);
        // Setting a slider's position from code does not notify its parent, as on Windows, so the
        // scroll message a drag would cause is sent by hand with the slider as its source.
        d.SendMessage(WM_HSCROLL, 0, LPARAM(&slider));
        // Calls the timer's handler directly, so the preview runs before OK without waiting for
        // the timer.
        amount.OnPreviewTimer();
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_SELECTION_CONTRACT);
    // Contracting by 4 moves each edge inwards: 10 + 4 = 14 and 30 - 4 = 26, so the 20 pixel
    // square becomes 12 wide.
    EXPECT_EQ(doc->GetSelectionRegion()->GetBounds(), CRect(14, 14, 26, 26));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(doc->GetSelectionRegion()->GetBounds(), CRect(10, 10, 30, 30));
}

TEST_F(ModifySelectionEndToEnd, PaintToSelectOptionsFromTheMenuRecolourTheOverlayTheViewDrawsWithoutAStep)
{
    SelectLeftHalf();
    Command(ID_PAINT_ON_SELECTION);
    ASSERT_TRUE(Doc()->IsQuickMask());
    // Counted after the selection is set and the overlay is turned on, so the comparison at the
    // end covers the options dialog alone.
    const int steps = Steps();
    const QRgb selectedBefore = Shown(CPoint(5, 20));
    EXPECT_NE(selectedBefore, 0x090909u) << "half-strength red over the selected half";
    // Mode 0 marks the selected areas, so the unselected half still shows the bare picture.
    EXPECT_EQ(Shown(CPoint(30, 20)), 0x090909u);

    int opened = 0;
    CDialog::SetRunHook([&opened](CDialog& dialog) {
        ++opened;
        if (auto* options = dynamic_cast<CPaintToSelectOptionsDlg*>(&dialog)) MarkUnselectedInOpaqueBlue(*options);
        // Closes a dialog that the helper did not answer, which would otherwise keep Command from
        // returning.
        if (dialog.isVisible()) dialog.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(Enabled(ID_PAINT_TO_SELECT_OPTIONS));
    Command(ID_PAINT_TO_SELECT_OPTIONS);
    EXPECT_EQ(opened, 1);
    // Mode 1 marks the unselected areas, the choice the helper clicked.
    EXPECT_EQ(GetPreferences().GetPaintToSelectMode(), 1);
    EXPECT_EQ(GetPreferences().GetPaintToSelectOpacity(), 100);
    EXPECT_EQ(GetPreferences().GetPaintToSelectColour(), 0xFF0000u);
    // At 100 percent the overlay hides the grey completely, so the pixel is exactly the chosen
    // blue. The two halves have changed roles: the selected one is bare now.
    EXPECT_EQ(Shown(CPoint(30, 20)), 0x0000FFu) << "the unselected half in opaque blue";
    EXPECT_EQ(Shown(CPoint(5, 20)), 0x090909u);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(ModifySelectionEndToEnd, TheOverlayPreviewsOptionsButtonOpensThePaintToSelectOptions)
{
    SelectLeftHalf();
    int opened = 0;
    bool offWithMarquee = false, onWithOverlay = false;
    QRgb unselectedShown = 0;
    // This hook runs twice, nested: first for the Modify Selection dialog, then for the options
    // dialog that its Options button opens. Results go into locals of the test and are checked
    // after both have closed.
    CDialog::SetRunHook([&](CDialog& dialog) {
        if (auto* options = dynamic_cast<CPaintToSelectOptionsDlg*>(&dialog)) {
            ++opened;
            MarkUnselectedInOpaqueBlue(*options);
            // Returns before the code below, which looks up controls that belong to the outer
            // dialog.
            return;
        }
        const QWidget& button = *dialog.GetDlgItem(CModifySelectionDlgBase::IDC_OPTIONS)->GetWidget();
        offWithMarquee = !button.isEnabled();
        auto* styles = dynamic_cast<CComboBox*>(dialog.GetDlgItem(CModifySelectionDlgBase::IDC_PREVIEW_STYLE));
        styles->SetCurSel(1);
        // Selecting an entry from code sends no change notice, as on Windows, so it is sent here
        // to let the dialog react and enable the button.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CModifySelectionDlgBase::IDC_PREVIEW_STYLE, CBN_SELCHANGE),
                           LPARAM(styles));
        onWithOverlay = button.isEnabled();
        // Returns once the nested options dialog has been answered, so the next line already sees
        // its result.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CModifySelectionDlgBase::IDC_OPTIONS, BN_CLICKED), 0);
        // Sampled while the outer dialog is still open, since the overlay being tested is that
        // dialog's preview.
        unselectedShown = Shown(CPoint(30, 20));
        // Cancelling drops the selection change but not the options: the preferences checked below
        // keep what the nested dialog's OK stored.
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_SELECTION_MODIFY);
    EXPECT_TRUE(offWithMarquee);
    EXPECT_TRUE(onWithOverlay);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(GetPreferences().GetPaintToSelectMode(), 1);
    EXPECT_EQ(GetPreferences().GetPaintToSelectOpacity(), 100);
    EXPECT_EQ(GetPreferences().GetPaintToSelectColour(), 0xFF0000u);
    EXPECT_EQ(unselectedShown, 0x0000FFu) << "the overlay preview takes the new look at once";
}
