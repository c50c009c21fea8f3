// The Outline dialog offscreen: Behind and Clear switch "Preserve Transparency" off, a colour
// picked in the well makes the colour "Custom", and out-of-range values keep it open.
#include "src/dialogs/stroke/StrokeDlg.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/settings/Preferences.h"

#include <gtest/gtest.h>

namespace {

// The dialog is a member, so a test can set its model before Run and read it after the dialog has
// closed.
struct StrokeDlgTest : ::testing::Test {
    CStrokeDlg dialog;
    std::vector<std::string> messages;

    StrokeDlgTest()
    {
        RegisterStrokeDialog();
        // Foreground, background and the model's own colour all differ, so each check of the well
        // tells which source it came from.
        GetPreferences().SetForeColour(0x0000AA, -1);
        GetPreferences().SetBackColour(0x00BB00, -1);
        dialog.m_stroke.colour = 0x123456;
        dialog.m_stroke.preserveTransparency = true;
        // Collects messages in a list instead of showing them, which lets a test count how often
        // the dialog complained.
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    ~StrokeDlgTest() override
    {
        // Both handlers are global, and the message handler holds this, so they are removed before
        // the fixture goes.
        CDialog::SetRunHook({});
        OCSetMessageHandler({});
    }
    // Runs the dialog with step in place of the user. Each step ends by sending OK or Cancel, and
    // that gives DoModal its result.
    int Run(std::function<void(CStrokeDlg&)> step)
    {
        CDialog::SetRunHook([step](CDialog& d) { step(dynamic_cast<CStrokeDlg&>(d)); });
        return dialog.DoModal();
    }
    // Selecting in code is followed by the notification a user's choice would send, so that
    // OnBlendModeChanged runs.
    static void SelectMode(CStrokeDlg& d, int mode)
    {
        auto& modes = dynamic_cast<CBlendModeCb&>(*d.GetDlgItem(CStrokeDlg::IDC_BLEND_MODE));
        modes.SelectBlendMode(mode);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CStrokeDlg::IDC_BLEND_MODE), CBN_SELCHANGE), LPARAM(&modes));
    }
    static CButton& Preserve(CStrokeDlg& d) { return dynamic_cast<CButton&>(*d.GetDlgItem(CStrokeDlg::IDC_PRESERVE)); }
    static CComboBox& Source(CStrokeDlg& d) { return dynamic_cast<CComboBox&>(*d.GetDlgItem(CStrokeDlg::IDC_COLOUR_SOURCE)); }
};

} // namespace

TEST_F(StrokeDlgTest, BehindAndClearUncheckAndDisablePreserveTransparency)
{
    ASSERT_EQ(Run([](CStrokeDlg& d) {
                  EXPECT_EQ(Preserve(d).GetCheck(), BST_CHECKED);
                  // Two modes in a row check that going from one to the other does not bring the
                  // box back.
                  for (int mode : {CStrokeDialogModel::kClearBlendMode, CStrokeDialogModel::kBehindBlendMode}) {
                      SelectMode(d, mode);
                      EXPECT_FALSE(Preserve(d).isEnabled());
                      EXPECT_EQ(Preserve(d).GetCheck(), BST_UNCHECKED);
                  }
                  SelectMode(d, 0);
                  EXPECT_TRUE(Preserve(d).isEnabled());
                  EXPECT_EQ(Preserve(d).GetCheck(), BST_CHECKED) << "the stored value comes back";
                  // Ends on Behind on purpose: the model still holds true here while the box shows
                  // unchecked, and OK reads the box. That is why the value is false afterwards.
                  SelectMode(d, CStrokeDialogModel::kBehindBlendMode);
                  d.SendMessage(WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_EQ(dialog.m_stroke.blendMode, CStrokeDialogModel::kBehindBlendMode);
    EXPECT_FALSE(dialog.m_stroke.preserveTransparency);
}

TEST_F(StrokeDlgTest, WithoutPaintModesBehindIsNotOfferedAndTheBoxIsOff)
{
    dialog.m_stroke.paintModesAllowed = false;
    Run([](CStrokeDlg& d) {
        // A mode that is not offered cannot become the selection. The box is still off, because
        // paintModesAllowed alone disables it whatever the mode.
        SelectMode(d, CStrokeDialogModel::kBehindBlendMode);
        EXPECT_NE(dynamic_cast<CBlendModeCb&>(*d.GetDlgItem(CStrokeDlg::IDC_BLEND_MODE)).GetSelectedBlendMode(),
                  CStrokeDialogModel::kBehindBlendMode);
        EXPECT_FALSE(Preserve(d).isEnabled());
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(StrokeDlgTest, AColourPickedInTheWellIsTheCustomColour)
{
    ASSERT_EQ(Run([](CStrokeDlg& d) {
                  EXPECT_EQ(Source(d).GetCurSel(), CStrokeDialogModel::kForeground);
                  // The dialog opens on the foreground colour, not on the 0x123456 the model was
                  // given.
                  EXPECT_EQ(d.GetWell()->GetColour(), 0x0000AAu);
                  d.GetWell()->SetColour(0x445566, true); // the user's pick
                  EXPECT_EQ(Source(d).GetCurSel(), CStrokeDialogModel::kCustom);
                  // Passing through the background first turns the well to 0x00BB00. Only a
                  // remembered custom colour can then bring 0x445566 back.
                  for (int source : {CStrokeDialogModel::kBackground, CStrokeDialogModel::kCustom}) {
                      Source(d).SetCurSel(source);
                      d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CStrokeDlg::IDC_COLOUR_SOURCE), CBN_SELCHANGE), 0);
                  }
                  EXPECT_EQ(d.GetWell()->GetColour(), 0x445566u);
                  d.SendMessage(WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_EQ(dialog.m_stroke.colour, 0x445566u);
}

TEST_F(StrokeDlgTest, AWidthOutOfRangeKeepsTheDialogOpenAndCancelReturnsNothing)
{
    bool stayedOpen = false;
    EXPECT_EQ(Run([&](CStrokeDlg& d) {
                  // One above the limit of 500, so OK is refused and the dialog must still be
                  // visible. The 12 that follows is valid, which shows that Cancel drops even a
                  // good value.
                  d.SetDlgItemText(CStrokeDlg::IDC_WIDTH, "501");
                  d.SendMessage(WM_COMMAND, IDOK, 0);
                  stayedOpen = d.isVisible();
                  d.SetDlgItemText(CStrokeDlg::IDC_WIDTH, "12");
                  d.SendMessage(WM_COMMAND, IDCANCEL, 0);
              }),
              IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    // One message from the refused OK and none from Cancel, which does not validate.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(dialog.m_stroke.width, 1);
}
