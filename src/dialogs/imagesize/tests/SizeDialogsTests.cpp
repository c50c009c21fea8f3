// The size dialogs offscreen: a typed value reaches the other edits through the model, and OK
// gives the commands what the dialogs show.
#include "src/dialogs/imagesize/CanvasSizeDlg.h"
#include "src/dialogs/imagesize/ImageSizeDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/AnchorControls.h"
#include "src/settings/Preferences.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the dialogs as a user would. The run hook receives the dialog during DoModal, changes its
// controls and sends IDOK to end it; the test then checks the model the dialog leaves behind.
struct SizeDialogsTest : ::testing::Test {
    SizeDialogsTest()
    {
        CImageSizeDlg::InstallTemplates();
        CCanvasSizeDlg::InstallTemplates();
        // Unit 7 is pixels, so the starting unit does not depend on what an earlier test left in
        // the preferences.
        GetPreferences().SetUnits(7);
    }
    // The hook is static and would outlive the test, so it is cleared for the next one.
    ~SizeDialogsTest() override { CDialog::SetRunHook({}); }
    static void Type(CDialog& dialog, UINT id, const std::string& text)
    {
        // The text is set first and the change notice sent by hand after it, with the id and the
        // code packed in wParam, so the handler finds the new text.
        CWnd* edit = dialog.GetDlgItem(id);
        edit->SetWindowText(text);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), EN_VALUECHANGED), LPARAM(edit));
    }
    static void Click(CDialog& dialog, UINT id)
    {
        auto& box = dynamic_cast<CButton&>(*dialog.GetDlgItem(id));
        // The box is flipped before the click is sent, so the handler finds the new state.
        box.SetCheck(box.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), LPARAM(&box));
    }
};

} // namespace

TEST_F(SizeDialogsTest, ImageSizeShowsTheDependentValuesAndDisablesResamplingWithoutResize)
{
    CImageSizeDlg dialog(CSize(400, 300), 96);
    CDialog::SetRunHook([](CDialog& d) {
        Type(d, CImageSizeDlg::IDC_PIXEL_WIDTH, "200");
        // 200 * 300 / 400 = 150.
        EXPECT_EQ(d.GetDlgItemText(CImageSizeDlg::IDC_PIXEL_HEIGHT), "150");
        EXPECT_EQ(d.GetDlgItemText(CImageSizeDlg::IDC_METHOD_NAME), "Bilinear interpolation");
        Click(d, CImageSizeDlg::IDC_RESIZE_LAYERS);
        EXPECT_FALSE(d.GetDlgItem(CImageSizeDlg::IDC_PIXEL_WIDTH)->GetWidget()->isEnabled());
        // Turning resizing off puts the starting 400 pixels back and drops the typed 200.
        EXPECT_EQ(d.GetDlgItemText(CImageSizeDlg::IDC_PIXEL_WIDTH), "400");
        Type(d, CImageSizeDlg::IDC_PRINT_WIDTH, "2");
        // The pixels are now fixed, so 400 pixels over 2 inches give 200 per inch.
        EXPECT_DOUBLE_EQ(std::stod(d.GetDlgItemText(CImageSizeDlg::IDC_RESOLUTION)), 200);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.m_size.resizeLayers);
    EXPECT_DOUBLE_EQ(dialog.m_size.newResolution, 200);
}

TEST_F(SizeDialogsTest, ImageSizesLinkedHeightFollowsEachDigitTypedInTheWidth)
{
    CImageSizeDlg dialog(CSize(400, 300), 96);
    CDialog::SetRunHook([](CDialog& d) {
        d.activateWindow();
        // Keyboard focus needs an active window, so the test waits for activation before it sets
        // the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto& width = dynamic_cast<CEdit&>(*d.GetDlgItem(CImageSizeDlg::IDC_PIXEL_WIDTH));
        width.setFocus();
        width.selectAll();
        // The height expected after each key: 2 * 300 / 400 = 1.5 rounds to 2, 20 gives 15 and 200
        // gives 150.
        const std::pair<char, const char*> typed[] = {{'2', "2"}, {'0', "15"}, {'0', "150"}};
        std::string shown;
        for (const auto& [key, height] : typed) {
            QTest::keyClick(&width, key);
            shown += key;
            EXPECT_EQ(width.GetWindowText(), shown) << "the typed digits stay as typed";
            EXPECT_EQ(d.GetDlgItemText(CImageSizeDlg::IDC_PIXEL_HEIGHT), height) << "after " << shown;
        }
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_size.shownPixelWidth, 200);
    EXPECT_EQ(dialog.m_size.shownPixelHeight, 150);
}

TEST_F(SizeDialogsTest, CanvasSizeRelativeShowsTheAmountAddedAndOkGivesTheAnchor)
{
    CCanvasSizeDlg dialog(CSize(400, 300), nullptr);
    dialog.m_anchor = 0;
    CDialog::SetRunHook([](CDialog& d) {
        auto& canvas = dynamic_cast<CCanvasSizeDlg&>(d);
        ASSERT_TRUE(canvas.GetAnchorControl());
        Type(d, CCanvasSizeDlg::IDC_NEW_WIDTH, "500");
        Click(d, CCanvasSizeDlg::IDC_RELATIVE);
        // 500 typed against a starting width of 400 shows as 100 added; the untouched height shows
        // 0.
        EXPECT_EQ(d.GetDlgItemText(CCanvasSizeDlg::IDC_NEW_WIDTH), "100");
        EXPECT_EQ(d.GetDlgItemText(CCanvasSizeDlg::IDC_NEW_HEIGHT), "0");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << "0 is allowed while relative";
    EXPECT_TRUE(dialog.m_canvas.relative);
    EXPECT_EQ(dialog.m_canvas.newWidth, 100);
    EXPECT_EQ(dialog.m_anchor, 0);
}
