// Window > More Windows: one item per view, OK activates the chosen window, and the dialog's
// placement is kept in "Preferences" "MoreWindows" (minimised stored as maximised, a value of
// another length than 44 bytes ignored).
#include "platform/ui/tests/QtTestApp.h"

#include "platform/afx/Document.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/ui/core/WinMessages.h"
#include "src/app/shell/MoreWindowsDlg.h"
#include "src/app/shell/TavrinApp.h"
#include "src/app/shell/WindowCommandIds.h"
#include "platform/ui/WindowPlacement.h"
#include "src/app/shell/tests/ScratchUserFolders.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QImage>
#include <QListWidget>

namespace {

// A view that ignores updates, so that bare documents can be given views without windows or a
// running program.
struct QuietView : IDocumentView {
    void OnUpdate(IDocumentView*, LPARAM, CObject*) override {}
};

// Holds the program for a test that starts it itself. The scratch folders are a base class, so
// they exist before the program object is constructed and are destroyed after it.
struct MoreWindows : ::testing::Test, ScratchUserFolders {
    CTavrinApp app;
    // The main window goes while the program object still exists. Deleting a null pointer is
    // harmless, so this also holds if no window was made.
    void TearDown() override { delete app.m_pMainWnd; }
};

} // namespace

TEST(MoreWindowsList, ADocumentWithTwoViewsIsListedTwice)
{
    CDocument first, second;
    QuietView a, b, c;
    first.AddView(&a);
    first.AddView(&b);
    second.AddView(&c);
    // Views come grouped by document, in the order of the documents passed and of the AddView
    // calls: two for the first, then one for the second.
    EXPECT_EQ(AllDocumentViews({&first, &second}), (std::vector<IDocumentView*>{&a, &b, &c}));
}

TEST(MoreWindowsList, APlacementIsReadOnlyAt44BytesAndMinimisedIsStoredMaximised)
{
    ScratchUserFolders folders;
    // The registry is set up before UserRegistry is asked for it.
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    OCRegistry* user = OCAppRegistry::UserRegistry();
    // Pairs the state written with the state expected back. Minimised is the one that changes;
    // normal and maximised come back as they were.
    for (auto [shown, stored] : {std::pair{SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED}, {SW_SHOWNORMAL, SW_SHOWNORMAL}, {SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED}}) {
        WINDOWPLACEMENT placement;
        placement.showCmd = UINT(shown);
        placement.rcNormalPosition = CRect(10, 20, 410, 320);
        ASSERT_TRUE(WriteWindowPlacement(user, "Preferences", "MoreWindows", placement));
        auto read = ReadWindowPlacement(user, "Preferences", "MoreWindows");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->showCmd, UINT(stored));
        // The normal rectangle survives in all three cases, including the one whose state is
        // replaced.
        EXPECT_EQ(read->rcNormalPosition, CRect(10, 20, 410, 320));
    }
    // One byte short of the 44 required. It overwrites the good value left by the loop, so the
    // read below must reject it by its length.
    user->Set("Preferences", "MoreWindows", std::vector<BYTE>(43, 0));
    EXPECT_FALSE(ReadWindowPlacement(user, "Preferences", "MoreWindows"));
    OCAppRegistry::ExitInstance();
}

TEST_F(MoreWindows, TheWindowMenuListsTheOpenPicturesAndOkActivatesTheChosenOne)
{
    std::vector<std::string> paths;
    for (const char* name : {"one.png", "two.png"}) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // The pictures go into the scratch data folder. Their file names differ so that list
        // entries and window titles can be told apart.
        paths.push_back(std::string(data.path().toStdString()) + "/" + name);
        ASSERT_TRUE(picture.save(QString::fromStdString(paths.back())));
    }
    // Stands in for the command line, program name first. InitInstance opens the two paths, in
    // this order.
    app.m_arguments = {"Lumvex", "-ipc", paths[0], paths[1]};
    ASSERT_TRUE(app.InitInstance());

    std::vector<std::string> items;
    CDialog::SetRunHook([&](CDialog& dialog) {
        auto* list = dynamic_cast<QListWidget*>(dialog.GetDlgItem(CMoreWindowsDlg::kList)->GetWidget());
        // Inside the lambda a failed assertion leaves the hook and not the test; the size check
        // after the command then fails too, as no items were collected.
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->count(); ++row) items.push_back(list->item(row)->text().toStdString());
        // Row 0 is the picture named first on the command line, so OK must bring "one" to the
        // front.
        list->setCurrentRow(0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    });
    // Does not return until the dialog has closed, so items is filled by the next line.
    app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_WINDOW_MOREWINDOWS), CMD_FROM_MENU), 0);
    // The hook refers to locals of this test, so it is cleared before they go out of scope.
    CDialog::SetRunHook({});

    ASSERT_EQ(items.size(), 2u);
    EXPECT_NE(items[0].find("one"), std::string::npos);
    EXPECT_NE(items[1].find("two"), std::string::npos);
    // The first picture has a single view, which fits its single row in the list.
    EXPECT_EQ(app.GetDocTemplate()->GetDocument(0)->GetViews().size(), 1u);
    auto* active = app.GetDocumentWindows()->GetActiveFrame();
    ASSERT_NE(active, nullptr);
    EXPECT_NE(active->GetWidget()->windowTitle().toStdString().find("one"), std::string::npos);
    // Checked before ExitInstance, so the placement was written when the dialog closed and not
    // when the program ended.
    EXPECT_TRUE(ReadWindowPlacement(OCAppRegistry::UserRegistry(), "Preferences", "MoreWindows")) << "kept on closing";
    app.ExitInstance();
}
