// File New in the running program, offscreen: the New Image dialog makes the document and
// keeps its values in the preferences; the end of the desktop session ends it as cancelled.
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/RestartData.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/newimage/NewImageDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/Preferences.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"

#include <gtest/gtest.h>

namespace {

// The program starts with an 8 by 8 document already open, so the tests tell a new document from
// that one by pointer and by size.
struct NewImageEndToEnd : RunningProgram {
    void SetUp() override
    {
        Start(QSize(8, 8), qRgb(1, 2, 3));
        GetPreferences().SetShowStartupWizard(false);
        // Set before any dialog opens, because the tests expect the typed 640 and 480 to come back
        // unchanged as the document's size.
        GetPreferences().SetImageUnits(7);
    }
    // Setting the text is followed by the notification an edit control would send, with the id in
    // the low word and the code in the high word, so the dialog's own handler takes the value. The
    // id must belong to a control of this dialog, as the pointer is used at once.
    static void Type(CDialog& dialog, UINT id, const std::string& text)
    {
        CWnd* edit = dialog.GetDlgItem(id);
        edit->SetWindowText(text);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), EN_VALUECHANGED), LPARAM(edit));
    }
};

} // namespace

TEST_F(NewImageEndToEnd, FileNewMakesTheDocumentOfTheDialogsSizeAndRemembersIt)
{
    CTavrinDoc* before = app.GetDocumentWindows()->GetActiveDocument();
    // The hook stands in for the user while the dialog runs, so it has to be in place before the
    // command is sent.
    CDialog::SetRunHook([](CDialog& d) {
        ASSERT_TRUE(dynamic_cast<CNewImageDlg*>(&d));
        Type(d, CNewImageDlg::IDC_WIDTH, "640");
        Type(d, CNewImageDlg::IDC_HEIGHT, "480");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(ID_FILE_NEW);
    CTavrinDoc* made = app.GetDocumentWindows()->GetActiveDocument();
    ASSERT_TRUE(made);
    // A non-null active document proves little here, since the starting one would also pass; it
    // must be a different object.
    EXPECT_NE(made, before);
    EXPECT_EQ(made->GetSize(), CSize(640, 480));
    EXPECT_EQ(GetPreferences().GetImageWidth(), 640);
    EXPECT_EQ(GetPreferences().GetImageHeight(), 480);
    CDialog::SetRunHook([](CDialog& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); });
    Command(ID_FILE_NEW);
    EXPECT_EQ(app.GetDocumentWindows()->GetActiveDocument(), made) << "Cancel makes nothing";
}

TEST_F(NewImageEndToEnd, TheEndOfTheSessionIsNotHeldUpByFileNewWhichItEndsAsCancelled)
{
    CTavrinDoc* before = app.GetDocumentWindows()->GetActiveDocument();
    const int documents = app.GetDocTemplate()->GetDocumentCount();
    bool sessionMayEnd = false;
    // The session's question is asked from inside the dialog's run, while File New is still
    // waiting for an answer. The flag starts false, so the test also fails if the hook is not
    // reached.
    CDialog::SetRunHook([this, &sessionMayEnd](CDialog& d) {
        ASSERT_TRUE(dynamic_cast<CNewImageDlg*>(&d));
        sessionMayEnd = dynamic_cast<CMainFrame&>(*app.m_pMainWnd).OnQueryEndSession();
        // The hook sends neither IDOK nor IDCANCEL, so it is this call that has to end the dialog
        // and let the command below return.
        RestartData::CloseOpenNewDialog();
    });
    Command(ID_FILE_NEW);
    EXPECT_TRUE(sessionMayEnd);
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), documents) << "ended as cancelled: nothing made";
    EXPECT_EQ(app.GetDocumentWindows()->GetActiveDocument(), before);
}
