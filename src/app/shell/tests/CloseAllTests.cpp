// Close All through the Window menu of the running program: the changed documents are saved
// or discarded as the user answers, and a failed save keeps every document open.
#include "platform/ui/tests/QtTestApp.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/CloseAllDocumentsDlg.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/app/shell/WindowCommandIds.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentPrompts.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QImage>
#include <QMdiArea>
#include <QTemporaryDir>

#include <fstream>

namespace {

struct QuietUser : IDocumentPrompts {
    int messages = 0;
    bool AskYesNo(const std::string&) override { return false; }
    bool PromptForFileName(const SaveDialogRequest&, SaveDialogResult&) override { return false; }
    bool AskNewImage(CDocParams&) override { return false; }
    void ShowMessage(OCMessageKind, const std::string&) override { ++messages; }
};

// Cancel is the default, so a question a test did not expect leaves the documents open and its
// counts fail.
struct Answer : ICloseAllQuestion {
    int answer = kCancel;
    int asked = 0;
    int Ask(const std::vector<CTavrinDoc*>&) override
    {
        ++asked;
        return answer;
    }
};

// The app holds pointers to user and question. They are declared before it and therefore outlive
// it, as members are destroyed in reverse order.
struct CloseAll : ::testing::Test, ScratchUserFolders {
    QTemporaryDir files;
    QuietUser user;
    Answer question;
    CTavrinApp app;

    void SetUp() override
    {
        app.m_arguments = {"Lumvex", "-ipc"};
        ASSERT_TRUE(app.InitInstance());
        app.GetDocTemplate()->SetPrompts(&user);
        Frame()->GetStudioTabs()->SetCloseAllQuestion(&question);
    }
    void TearDown() override
    {
        // The main window goes first, while the app has not yet run its exit step.
        delete app.m_pMainWnd;
        app.ExitInstance();
    }
    CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }
    std::filesystem::path Path(const std::string& name) const
    {
        return std::filesystem::path(files.path().toStdString()) / name;
    }
    // Opens a small picture in a window; changed marks it modified.
    CTavrinDoc* Open(const std::string& name, bool changed)
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(QString::fromStdString(Path(name + ".png").string())));
        CChildFrame* window = app.GetDocumentWindows()->OpenDocumentFile(Path(name + ".png"));
        EXPECT_NE(window, nullptr);
        CTavrinDoc* document = window ? window->GetView()->GetDocument() : nullptr;
        if (document) document->SetModifiedFlag(changed);
        return document;
    }
    // Documents and windows are counted from separate sources, so a document closed without its
    // window, or the reverse, shows up.
    int Documents() const { return app.GetDocTemplate()->GetDocumentCount(); }
    int Windows() { return int(Frame()->GetMDIClient()->subWindowList().size()); }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), CMD_FROM_MENU), 0); }
};

} // namespace

TEST_F(CloseAll, UnchangedDocumentsCloseWithoutAQuestion)
{
    Open("a", false);
    Open("b", false);
    Command(ID_WINDOW_CLOSEALL);
    EXPECT_EQ(question.asked, 0);
    EXPECT_EQ(Documents(), 0);
    EXPECT_EQ(Windows(), 0);
}

TEST_F(CloseAll, AFailedSaveKeepsEveryDocumentOpen)
{
    Open("a", true);
    CTavrinDoc* blocked = Open("b", true);
    // The target lies below a file, so it cannot be written.
    std::ofstream(Path("file")) << "x";
    blocked->SetPathName(Path("file") / "b.Vxd");
    question.answer = ICloseAllQuestion::kYes;
    Command(ID_WINDOW_CLOSEALL);
    // One question covers both changed documents. Document a has no such obstacle, yet it must
    // stay open because b fails.
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(Documents(), 2);
    EXPECT_EQ(Windows(), 2);
}

TEST_F(CloseAll, NoClosesEverythingUnsavedAndCancelNothing)
{
    CTavrinDoc* changed = Open("a", true);
    Open("b", false);
    question.answer = ICloseAllQuestion::kCancel;
    // Cancel comes first so that the same two documents are still there for No; the two rounds
    // also use different command ids.
    Command(ID_FILE_CLOSE_ALL);
    EXPECT_EQ(Documents(), 2);
    EXPECT_TRUE(changed->IsModified());

    question.answer = ICloseAllQuestion::kNo;
    Command(ID_WINDOW_CLOSEALL);
    EXPECT_EQ(Documents(), 0);
    EXPECT_EQ(Windows(), 0);
    // No must leave no saved copy of the changed picture under this name.
    EXPECT_FALSE(std::filesystem::exists(Path("a.Vxd")));
}

TEST_F(CloseAll, TheDialogListsTheChangedDocumentsInOrderAndItsNoClosesAll)
{
    Open("a", true);
    Open("b", false);
    Open("c", true);
    Frame()->GetStudioTabs()->SetCloseAllQuestion(nullptr);
    std::vector<std::string> listed;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto& list = dynamic_cast<CListBox&>(*dialog.GetDlgItem(CloseAllDocumentsDlg::IDC_DOCUMENTS));
        for (int i = 0; i < list.GetCount(); ++i) listed.push_back(list.GetText(i));
        // The answer values serve as the dialog's command ids, so sending kNo acts as pressing
        // that button.
        dialog.SendMessage(WM_COMMAND, ICloseAllQuestion::kNo, 0);
    });
    Command(ID_FILE_CLOSE_ALL);
    // The hook writes to a local list, so it is cleared once the dialog has closed.
    CDialog::SetRunHook({});
    // The unchanged b is left out, and the others keep the order in which they were opened.
    EXPECT_EQ(listed, (std::vector<std::string>{"a.png", "c.png"}));
    EXPECT_EQ(Documents(), 0);
    EXPECT_EQ(Windows(), 0);
}
