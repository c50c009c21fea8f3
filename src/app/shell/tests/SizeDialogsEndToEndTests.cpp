// Image Size and Canvas Size from the Image menu of the running program, offscreen: the menu
// opens the real dialog, OK there changes the document as one undo step.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/imagesize/CanvasSizeDlg.h"
#include "src/dialogs/imagesize/ImageSizeDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"
#include "src/view/childframe/DocumentWindows.h"

#include <gtest/gtest.h>

namespace {

struct SizeDialogsEndToEnd : RunningProgram {
    void SetUp() override
    {
        Start(QSize(40, 30), qRgb(10, 200, 30));
        GetPreferences().SetUnits(7);
    }
    // Setting the text alone is not enough: the dialog is also sent the change notice of the edit,
    // with the id in the low word, the code in the high word and the control as LPARAM. The text
    // goes in first, so that it is there when the notice is handled.
    static void Type(CDialog& dialog, UINT id, const std::string& text)
    {
        CWnd* edit = dialog.GetDlgItem(id);
        edit->SetWindowText(text);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), EN_VALUECHANGED), LPARAM(edit));
    }
};

} // namespace

TEST_F(SizeDialogsEndToEnd, ImageSizeAndCanvasSizeChangeTheDocumentThroughTheirDialogs)
{
    ASSERT_TRUE(Enabled(ID_IMAGE_RESIZE));
    ASSERT_TRUE(Enabled(ID_IMAGE_CANVASSIZE));
    int shown = 0;
    // Runs while the dialog is open and ends it with OK, so Command returns. The count shows that
    // the command did open a dialog.
    CDialog::SetRunHook([&shown](CDialog& d) {
        ++shown;
        ASSERT_TRUE(dynamic_cast<CImageSizeDlg*>(&d));
        // Only the width is typed. 20 is half of 40, and the height follows in proportion from 30
        // to 15.
        Type(d, CImageSizeDlg::IDC_PIXEL_WIDTH, "20");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_IMAGE_RESIZE);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Active()->GetSize(), CSize(20, 15));
    // Takes the place of the first hook, whose check for the Image Size dialog would fail here.
    CDialog::SetRunHook([&shown](CDialog& d) {
        ++shown;
        ASSERT_TRUE(dynamic_cast<CCanvasSizeDlg*>(&d));
        // The canvas height does not follow the width: 20 x 15 becomes 30 x 15.
        Type(d, CCanvasSizeDlg::IDC_NEW_WIDTH, "30");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_IMAGE_CANVASSIZE);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Active()->GetSize(), CSize(30, 15));
    // The undos run backwards, canvas first and then image size. Two of them reach 40 x 30 again,
    // so each dialog made one step.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Active()->GetSize(), CSize(20, 15));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Active()->GetSize(), CSize(40, 30));
}
