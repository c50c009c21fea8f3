// The Fill dialog offscreen: pages by type, the colour each choice returns, the pattern from
// the pattern page, Behind and "Preserve Transparency", and an opacity out of range.
#include "src/dialogs/fill/FillDlg.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/galleries/testing/GalleryTestSupport.h"
#include "src/util/bitmap/LockedLTB.h"

#include <gtest/gtest.h>

namespace {

// Holds a dialog whose three colours differ, so a returned colour tells which source it came from.
// The dialog member is constructed before RegisterFillDialog runs in the body, so its constructor
// must not depend on the templates.
struct FillDlgTest : ::testing::Test {
    GalleryFolders folders;
    CFillDlg dialog;

    FillDlgTest()
    {
        RegisterFillDialog();
        dialog.m_fill.foreground = 0x0000FF;
        dialog.m_fill.background = 0x00FF00;
        dialog.m_fill.fillColour = 0x123456;
    }
    // The run hook is static and its step may refer to a test's local variables, so it must not
    // outlive the test.
    ~FillDlgTest() override { CDialog::SetRunHook({}); }
    // Drives the modal dialog from inside: the hook gets the running dialog, and the step acts on
    // it and closes it with IDOK or IDCANCEL. Dialogs of other types are passed over by the cast.
    int Run(std::function<void(CFillDlg&)> step)
    {
        CDialog::SetRunHook([step](CDialog& d) {
            if (auto* fill = dynamic_cast<CFillDlg*>(&d)) step(*fill);
        });
        return dialog.DoModal();
    }
    static CComboBox& Combo(CFillDlg& d, UINT id) { return dynamic_cast<CComboBox&>(*d.GetDlgItem(id)); }
    // Selecting an entry in code sends no notification, so CBN_SELCHANGE is sent by hand, as a
    // user's pick would cause it.
    static void Choose(CFillDlg& d, UINT id, int index)
    {
        Combo(d, id).SetCurSel(index);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CBN_SELCHANGE), LPARAM(&Combo(d, id)));
    }
    static bool PreserveEnabled(CFillDlg& d) { return d.GetDlgItem(CFillDlg::IDC_PRESERVE)->GetWidget()->isEnabled(); }
    // ReadChoice takes the first checked button, so a check on Background or Custom counts only if
    // it also clears Foreground, which is checked at the start.
    static void Check(CDialog& page, UINT id) { dynamic_cast<CButton&>(*page.GetDlgItem(id)).SetCheck(BST_CHECKED); }
};

} // namespace

// Switches the blend mode to Behind and back to 0, expecting the box to follow at once through the
// change handler and not just after OK.
TEST_F(FillDlgTest, BehindDisablesPreserveTransparency)
{
    EXPECT_EQ(Run([](CFillDlg& d) {
                  EXPECT_TRUE(PreserveEnabled(d));
                  auto& modes = dynamic_cast<CBlendModeCb&>(*d.GetDlgItem(CFillDlg::IDC_BLEND_MODE));
                  modes.SelectBlendMode(CFillDialogModel::kBehindBlendMode);
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CFillDlg::IDC_BLEND_MODE), CBN_SELCHANGE), LPARAM(&modes));
                  EXPECT_FALSE(PreserveEnabled(d));
                  modes.SelectBlendMode(0);
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CFillDlg::IDC_BLEND_MODE), CBN_SELCHANGE), LPARAM(&modes));
                  EXPECT_TRUE(PreserveEnabled(d));
                  // Writes the pattern type into the model right away, which gives Cancel
                  // something to undo.
                  Choose(d, CFillDlg::IDC_TYPE, CFillDialogModel::kPatternFill);
                  d.SendMessage(WM_COMMAND, IDCANCEL, 0);
              }),
              IDCANCEL);
    EXPECT_EQ(dialog.m_fill.fillType, CFillDialogModel::kColourFill) << "Cancel gives back what was given";
    // The second dialog keeps blend mode 0, so the box can be disabled here only by the target's
    // own flag.
    CFillDlg notAllowed;
    notAllowed.m_fill.preserveTransparencyAllowed = false;
    CDialog::SetRunHook([](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(CFillDlg::IDC_PRESERVE)->GetWidget()->isEnabled());
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    notAllowed.DoModal();
}

// Each case opens on the pattern page and then switches to the colour page, so the change of pages
// is tested as well.
TEST_F(FillDlgTest, EachColourChoiceReturnsItsColour)
{
    struct Case {
        UINT radio;
        COLORREF expected;
    } cases[] = {{CClrFillDlg::IDC_FOREGROUND, 0x0000FF}, {CClrFillDlg::IDC_BACKGROUND, 0x00FF00}, {CClrFillDlg::IDC_CUSTOM, 0x654321}};
    for (const Case& c : cases) {
        CFillDlg fill;
        fill.m_fill = dialog.m_fill;
        fill.m_fill.fillType = CFillDialogModel::kPatternFill;
        CDialog::SetRunHook([&](CDialog& d) {
            auto& f = dynamic_cast<CFillDlg&>(d);
            EXPECT_TRUE(f.GetPatternPage()->isVisible());
            EXPECT_FALSE(f.GetColourPage()->isVisible());
            Choose(f, CFillDlg::IDC_TYPE, CFillDialogModel::kColourFill);
            EXPECT_TRUE(f.GetColourPage()->isVisible());
            Check(*f.GetColourPage(), c.radio);
            // The well is set in every case. Foreground and Background must ignore it, and Custom
            // must return this colour rather than the 0x123456 the dialog was given.
            f.GetColourPage()->GetWell()->SetColour(0x654321); // as the colour selector would
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(fill.DoModal(), IDOK);
        EXPECT_EQ(fill.m_fill.fillType, CFillDialogModel::kColourFill);
        EXPECT_EQ(fill.m_fill.fillColour, c.expected);
    }
}

// Compares pointers, not pixels: the page must show the very pattern it was given, and OK must
// hand back the very one the swatch holds at that moment.
TEST_F(FillDlgTest, ThePatternPageGivesItsSwatchsPattern)
{
    Kernel::CPtr<LockedBitmap> offered = new LockedLTB, chosen = new LockedLTB;
    offered->CreateBitmap(2, 2, 32, 1, 0, true, 0xFF000000);
    chosen->CreateBitmap(3, 3, 32, 1, 0, true, 0xFFFFFFFF);
    dialog.m_fill.fillType = CFillDialogModel::kPatternFill;
    dialog.m_fill.pattern = offered;
    ASSERT_EQ(Run([&](CFillDlg& d) {
                  EXPECT_EQ(d.GetPatternPage()->GetSwatch()->GetBitmap().get(), offered.get());
                  d.GetPatternPage()->GetSwatch()->SetBitmap(chosen); // as the chooser leaves it
                  d.SendMessage(WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_EQ(dialog.m_fill.pattern.get(), chosen.get());
}

// The same step tries OK twice. With 150 the exchange fails, one message is recorded and the
// dialog stays visible; with 40 it closes and the model holds 40.
TEST_F(FillDlgTest, AnOpacityOutOfRangeKeepsTheDialogOpen)
{
    bool stayedOpen = false;
    ASSERT_EQ(Run([&](CFillDlg& d) {
                  d.SetDlgItemText(CFillDlg::IDC_OPACITY, "150");
                  d.SendMessage(WM_COMMAND, IDOK, 0);
                  stayedOpen = d.isVisible();
                  EXPECT_EQ(folders.messages.size(), 1u);
                  d.SetDlgItemText(CFillDlg::IDC_OPACITY, "40");
                  d.SendMessage(WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.m_fill.opacity, 40);
}
