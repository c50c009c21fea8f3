// The Colour Range dialog over a small document: its lists by colour mode, smoothness only
// for sampled colours, picks that grow the range, the preview that settles after one push,
// and the dialog's own view that alone follows "Show Selection".
#include "src/filterdialogs/replacecolour/ColourRangeDialog.h"

#include "platform/kernel/Colour.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/replacecolour/ReplaceColourView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A document of one layer in the colour mode and the dialog opened over it.
struct CrDialogOver {
    CTavrinDoc doc;
    CReplaceColourParams target;
    // The dialog holds pointers to the document and the target, so it is declared after them: it
    // is then destroyed first, while both still exist.
    CColourRangeDialog dialog;

    // Call it once per object, before the other helpers, which look up controls of the created
    // dialog. The document has its size, mode and current layer before Create runs, so what the
    // dialog reads from it while being built is already final.
    void Open(int colourMode)
    {
        CColourRangeDialog::InstallTemplate();
        doc.SetSize(CSize(8, 8));
        doc.SetColourMode(colourMode);
        auto layer = std::make_unique<CLayer>();
        // The bitmap is RGB whatever colourMode says; between modes only the document's own
        // setting differs.
        ASSERT_TRUE(layer->CreateBitmap(CSize(8, 8), ColourMode::RGB, 8, false));
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        CLayer* added = layer.get();
        doc.AddLayer(std::move(layer), false);
        doc.SetCurrentLayer(added);
        dialog.m_document = &doc;
        dialog.SetTarget(&target);
        ASSERT_TRUE(dialog.Create(CColourRangeDialog::IDD, nullptr));
    }
    // The id must be that of a combo box: the result of the cast is dereferenced unchecked.
    CComboBox& List(UINT id) { return *dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }
    const CReplaceColourParams& Params() { return static_cast<const CReplaceColourParams&>(*dialog.GetParams()); }
    bool SmoothnessEnabled() { return dialog.GetDlgItem(CColourRangeDialog::IDC_SMOOTHNESS)->GetWidget()->isEnabled(); }
    // Acts as a user's choice would. Setting the selection from code does not notify the parent in
    // Win32 manner, so the CBN_SELCHANGE is sent by hand after the index is in place.
    void Choose(UINT id, int index)
    {
        List(id).SetCurSel(index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }
};

// Each test gets its own document, target and dialog, but has to call Open itself, since the
// colour mode is its choice.
struct ColourRangeDialogTest : ::testing::Test, CrDialogOver {};

// Packs a colour with red in the lowest byte, as COLORREF does: (200, 30, 30) becomes 0x1E1EC8.
DWORD CrTestColour(int red, int green, int blue) { return DWORD(red | green << 8 | blue << 16); }

} // namespace

TEST_F(ColourRangeDialogTest, RgbListsEveryRangeAndOtherModesOnlySampledAndTones)
{
    for (int mode : {ColourMode::RGB, ColourMode::CMYK, ColourMode::Greyscale}) {
        // A dialog is created only once in its life, so each mode gets a new one instead of the
        // fixture's.
        CrDialogOver fresh;
        fresh.Open(mode);
        const CComboBox& select = fresh.List(CColourRangeDialog::IDC_SELECT);
        ASSERT_EQ(select.GetCount(), mode == ColourMode::RGB ? 10 : 4) << mode;
        EXPECT_EQ(select.GetLBText(0), "Sampled Colours");
        // The last entry is index 9 in RGB and index 3 in the other two modes, yet has the same
        // text.
        EXPECT_EQ(select.GetLBText(select.GetCount() - 1), "Shadows");
        EXPECT_EQ(select.GetCurSel(), 0);
    }
}

TEST_F(ColourRangeDialogTest, NewParametersShowNoPreviewStyleUntilOneIsChosen)
{
    Open(ColourMode::RGB);
    EXPECT_EQ(List(CColourRangeDialog::IDC_PREVIEW_STYLE).GetCount(), 5);
    // -1 is the combo box's answer for no selection, so the five styles are listed but none is
    // marked.
    EXPECT_EQ(List(CColourRangeDialog::IDC_PREVIEW_STYLE).GetCurSel(), -1);
    Choose(CColourRangeDialog::IDC_PREVIEW_STYLE, 2);
    EXPECT_EQ(Params().m_mode, 2);
}

TEST_F(ColourRangeDialogTest, OnlySampledColoursTakeASmoothness)
{
    Open(ColourMode::RGB);
    EXPECT_TRUE(SmoothnessEnabled());
    // Index 8 of the ten RGB entries, the one before Shadows, serves as a choice other than
    // sampled colours.
    Choose(CColourRangeDialog::IDC_SELECT, 8);
    EXPECT_EQ(Params().m_selectedColour, 8);
    EXPECT_FALSE(SmoothnessEnabled());
    Choose(CColourRangeDialog::IDC_SELECT, 0);
    EXPECT_TRUE(SmoothnessEnabled());
    // The typed 140 is above the range and must reach the parameters as 100.
    dialog.SetDlgItemText(CColourRangeDialog::IDC_SMOOTHNESS, "140");
    EXPECT_EQ(Params().m_smoothness, 100);

    // A style is chosen first so that the reset has something to keep; smoothness stands at 100 by
    // now and must fall to 0.
    Choose(CColourRangeDialog::IDC_PREVIEW_STYLE, 3);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CAdjustmentFilterDlg::IDC_RESTORE, BN_CLICKED), 0);
    EXPECT_EQ(Params().m_smoothness, 0);
    EXPECT_EQ(Params().m_mode, 3) << "reset keeps the preview style";
    EXPECT_EQ(dialog.GetDlgItemText(CColourRangeDialog::IDC_SMOOTHNESS), "0");
}

TEST_F(ColourRangeDialogTest, ThreeAddedPicksCoverAllThree)
{
    Open(ColourMode::RGB);
    const DWORD colours[] = {CrTestColour(200, 30, 30), CrTestColour(30, 200, 30), CrTestColour(30, 30, 200)};
    dialog.OnPickColour(colours[0]);
    dialog.OnAddColour(colours[1]);
    dialog.OnAddColour(colours[2]);
    // One box in Lab has to hold the three colours at once, ends included. A range that followed
    // only the latest pick would fail for the earlier ones.
    for (DWORD colour : colours) {
        float l, a, b;
        Kernel::RGBToLab(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF), l, a, b);
        EXPECT_TRUE(Params().m_lMin <= l && l <= Params().m_lMax) << colour;
        EXPECT_TRUE(Params().m_aMin <= a && a <= Params().m_aMax) << colour;
        EXPECT_TRUE(Params().m_bMin <= b && b <= Params().m_bMax) << colour;
    }
}

// After one push into the document's preview nothing renders again without input.
TEST_F(ColourRangeDialogTest, APickPreviewsOnceAndThePreviewThenRests)
{
    Open(ColourMode::RGB);
    dialog.OnPickColour(CrTestColour(255, 0, 0));
    EXPECT_TRUE(dialog.IsPreviewPending());
    // qWait keeps the event loop running, so the preview timer can fire; a plain sleep would hold
    // it back. The 700 ms have to outlast the delay of the preview.
    QTest::qWait(700);
    // The target now equals the dialog's parameters, which shows that the push took place, and no
    // further one is waiting.
    EXPECT_TRUE(target.IsEqual(Params()));
    EXPECT_FALSE(dialog.IsPreviewPending());
}

TEST_F(ColourRangeDialogTest, ShowSelectionTurnsOnlyTheDialogsViewToTheMatch)
{
    Open(ColourMode::RGB);
    dialog.OnPickColour(CrTestColour(255, 0, 0));
    QTest::qWait(700);
    // A copy, not a reference: it has to keep the state from before the click for the comparison
    // at the end.
    const CReplaceColourParams shown = target;
    dynamic_cast<CButton*>(dialog.GetDlgItem(CColourRangeDialog::IDC_SHOW_SELECTION))->click();
    EXPECT_EQ(dialog.GetView()->GetMode(), CReplaceColourView::kShowSelection);
    // Neither a waiting preview nor a changed target may follow from the click, since the switch
    // concerns the dialog's own view alone.
    EXPECT_FALSE(dialog.IsPreviewPending());
    EXPECT_TRUE(target.IsEqual(shown));
}
