// The program's services to its surroundings, offscreen: the installation's browse entries
// and web sites, help pages by topic (through the Help menu and context help), documents for
// scripts, and files dropped from the desktop.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/app/shell/ContextHelp.h"
#include "src/app/shell/DesktopOpen.h"
#include "src/app/shell/HelpCommandIds.h"
#include "src/app/shell/InstallEntries.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Services : ::testing::Test, ScratchUserFolders {
    QTemporaryDir machine;
    CTavrinApp app;
    std::vector<std::string> opened;   // what the desktop was asked to open
    std::vector<std::string> messages; // what the user was told
    // The recorder stores the address before returning this, so with false a refused address still
    // appears in opened.
    bool openerWorks = true;

    fs::path File(const char* name) const { return fs::path(data.path().toStdString()) / name; }
    // Each call makes a new object on the same file, so values written through one temporary are
    // found through the next and by the program.
    OCRegistry Machine() const
    {
        return OCRegistry(OCRegistry::FileFor(OCRegistryRoot::LocalMachine, "Software\\Ondix\\Lumivex\\16.0"), false);
    }

    void SetUp() override
    {
        OCRegistry::SetMachineFolder(machine.path().toStdString());
        // The function captures this fixture, so it must be replaced before the fixture is
        // destroyed; TearDown does that.
        DesktopOpen::SetOpener([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return openerWorks;
        });
    }
    void TearDown() override
    {
        // The registry test does not call Start, so the pointer has to be null there, which delete
        // accepts. ExitInstance likewise runs without a preceding InitInstance in that test.
        delete app.m_pMainWnd;
        app.ExitInstance();
        DesktopOpen::SetOpener({});
        // The temporary folder is removed with the fixture, so the static setting must not go on
        // pointing to it.
        OCRegistry::SetMachineFolder(QCoreApplication::applicationDirPath().toStdString());
    }
    // Returns void because ASSERT_TRUE can only be used in a function without a result. The
    // arguments are set before InitInstance, and the message handler after it, so messages from
    // start-up itself are not collected.
    void Start()
    {
        app.m_arguments = {"Lumvex", "-Regression"};
        ASSERT_TRUE(app.InitInstance());
        app.GetDocTemplate()->SetPrompts(nullptr);
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    CMainFrame& Frame() const { return *static_cast<CMainFrame*>(app.m_pMainWnd); }
    // SendMessage returns after the command has been handled, so a test can check the results on
    // its next line. Needs Start first, since Frame() dereferences the main window.
    void Command(UINT id) { Frame().SendMessage(WM_COMMAND, MAKEWPARAM(id, CMD_FROM_MENU), 0); }
    // Help pages in a folder: the index and a topic map with topics 17 and 42, whose pages are
    // there, and 50, whose page is missing.
    std::string InstallHelp()
    {
        fs::create_directories(File("help"));
        // The last line has no topic number, so the reader of the map has to get past it. The
        // temporary stream closes at the end of the statement, which puts the text on disk before
        // the program reads it.
        std::ofstream(File("help") / "topics.map") << "17 layers.html\n42 brushes.html\n50 gone.html\nnot a line\n";
        for (const char* page : {"index.html", "layers.html", "brushes.html"}) std::ofstream(File("help") / page) << "<p>";
        Machine().Set("Directories", "HelpFile", File("help/index.html").string());
        // The folder is returned as an address in the form the recorder stores, without a closing
        // slash, so tests append "/layers.html" and compare directly.
        return QUrl::fromLocalFile(QString::fromStdString(File("help").string())).toString().toStdString();
    }
    // With a null format Qt picks the file type from the name's suffix. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a string.
    std::string Picture(const char* name, QSize size, const char* format = nullptr)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(QString::fromStdString(File(name).string()), format));
        return File(name).string();
    }
};

TEST_F(Services, TheInstallationsEntriesAreReadFromItsSubkeysInOrder)
{
    EXPECT_TRUE(LoadBrowseMenus(nullptr).empty());
    OCRegistry registry = Machine();
    EXPECT_TRUE(LoadWebSites(&registry).empty());
    // Samples is written before Root but comes back second, so the order is that of the key names
    // and not of writing. Repeated closing separators all go: "/srv/x//" becomes "/srv/x".
    registry.Set("BrowseMenus\\Samples", "LOCATION", "/srv/x//");
    registry.Set("BrowseMenus\\Samples", "BROWSE", "C:\\Pictures\\\\");
    registry.Set("BrowseMenus\\Root", "LOCATION", "/");
    registry.Set("WebSites\\Home", "URL", "https://example.org/");
    registry.Set("WebSites\\Home", "WEBSPACE", DWORD(3));
    // Neither URL nor WEBSPACE is written for this site; the entry is still listed, with a web
    // space of 0.
    registry.Set("WebSites\\Forum", "HINT", "Talk");

    const std::vector<BrowseMenuEntry> browse = LoadBrowseMenus(&registry);
    ASSERT_EQ(browse.size(), 2u);
    EXPECT_EQ(browse[0].key, "Root");
    EXPECT_EQ(browse[0].location, "/") << "a lone separator stays";
    EXPECT_EQ(browse[1].location, "/srv/x");
    EXPECT_EQ(browse[1].browse, "C:\\Pictures");
    const std::vector<WebSiteEntry> sites = LoadWebSites(&registry);
    ASSERT_EQ(sites.size(), 2u);
    EXPECT_EQ(sites[0].key, "Forum");
    EXPECT_EQ(sites[0].hint, "Talk");
    EXPECT_EQ(sites[0].webSpace, 0u);
    EXPECT_EQ(sites[1].url, "https://example.org/");
    EXPECT_EQ(sites[1].webSpace, 3u);
}

TEST_F(Services, WebSiteCommandsOpenTheirAddressesAndReportFailure)
{
    Machine().Set("WebSites\\Home", "URL", "https://example.org/home");
    Start();
    // A command's distance from kFirstWebSiteId is the index of its entry. With one site only
    // index 0 exists, so index 1 must do nothing.
    Command(kFirstWebSiteId + 1);
    EXPECT_TRUE(opened.empty()) << "no entry behind the command";
    Command(kFirstWebSiteId);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/home"});
    EXPECT_TRUE(messages.empty());
    openerWorks = false;
    Command(kFirstWebSiteId);
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to Preview in Browser"});
}

TEST_F(Services, HelpRequestsOpenTheTopicsPageOrTheIndex)
{
    const std::string help = InstallHelp();
    Start();
    // Topic 42 is in the map and leads to brushes.html, while 99 is not and falls back to the
    // index. The remaining three requests ask for the index directly, which makes four addresses
    // in all.
    app.WinHelp(42, 1);
    app.WinHelp(99, 1);
    app.WinHelp(0, 2);
    Command(ID_HELP_INDEX);
    Command(ID_HELP_FINDER);
    EXPECT_EQ(opened, (std::vector<std::string>{help + "/brushes.html", help + "/index.html", help + "/index.html",
                                                help + "/index.html"}));
}

// A page that does not open, because it is missing or no program takes it, is named to the
// user; without help pages the user is told there are none.
TEST_F(Services, HelpThatDoesNotOpenTellsTheUserWhichPage)
{
    const std::string help = InstallHelp();
    Start();
    // Unlike an unmapped topic, a mapped one whose page is missing does not fall back to the
    // index: the opener is not called and the message names the missing file.
    app.WinHelp(50, 1);
    EXPECT_TRUE(opened.empty());
    openerWorks = false;
    Command(ID_HELP_FINDER);
    EXPECT_EQ(opened, std::vector<std::string>{help + "/index.html"});
    EXPECT_EQ(messages, (std::vector<std::string>{"The help page could not be opened:\n" + File("help/gone.html").string(),
                                                  "The help page could not be opened:\n" + File("help/index.html").string()}));

    messages.clear();
    app.m_pszHelpFilePath.clear();
    Command(ID_HELP_FINDER);
    EXPECT_EQ(messages, std::vector<std::string>{"No help pages are installed with the program."});
}

TEST_F(Services, ContextHelpNamesTheTopicOfTheNextClickedBarOrPane)
{
    const std::string help = InstallHelp();
    Start();
    // A studio pane as the dock farm marks it.
    auto* layersPane = new QWidget(&Frame());
    layersPane->setProperty(ContextHelp::kPaneIdProperty, 102);
    // This child carries no pane id, so the click on it finds a topic only through its parent.
    // Pane 102 leads to topic 17, which the map turns into layers.html.
    auto* insidePane = new QWidget(layersPane);
    Frame().show();

    Command(ID_CONTEXT_HELP_MODE);
    ASSERT_TRUE(Frame().IsInContextHelpMode());
    QTest::mouseClick(insidePane, Qt::LeftButton);
    EXPECT_FALSE(Frame().IsInContextHelpMode()) << "one click ends the mode";
    QTest::mouseClick(Frame().GetStatusBar(), Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{help + "/layers.html"}) << "the second click was an ordinary one";

    struct Case {
        const QWidget* clicked;
        std::optional<DWORD> topic;
    };
    // The pane sits inside the frame, whose own topic is 85, yet an unknown pane id must give no
    // topic instead of passing on to the frame's.
    auto* unknownPane = new QWidget(&Frame());
    unknownPane->setProperty(ContextHelp::kPaneIdProperty, 9999);
    const Case cases[] = {
        {Frame().GetStatusBar(), 62}, {&Frame(), 85}, {unknownPane, std::nullopt}, {nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ContextHelp::TopicAt(c.clicked), c.topic);
    for (QToolBar* bar : Frame().findChildren<QToolBar*>())
        if (bar->objectName() == "Bar314") { EXPECT_EQ(ContextHelp::TopicAt(bar), 15u) << "the Tools toolbar"; }
}

TEST_F(Services, ScriptsMakeHiddenDocumentsAndStampThemAll)
{
    Start();
    app.GetDocTemplate()->SetNewDocParams(CDocParams(1, 30, 20, 96, 0, 8, 0, 0));
    CTavrinDoc* hidden = app.CreateNewDocument(false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->GetViews().empty());
    // An empty path gives no document, even when a visible one is asked for.
    EXPECT_EQ(app.OpenDocument({}, true), nullptr);
    CTavrinDoc* shown = app.OpenDocument(Picture("shown.png", {8, 6}), true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetViews().size(), 1u);
    EXPECT_EQ(shown->GetTitle(), "shown.png");
    // The lock must reach the hidden document too, so it cannot be handed out by way of views, of
    // which that document has none.
    app.SetDocumentsLock(7);
    EXPECT_EQ(hidden->GetAutomationLock(), 7u);
    EXPECT_EQ(shown->GetAutomationLock(), 7u);
}

TEST_F(Services, DroppedFilesOpenAsDocumentsOrBecomeLayersOfThePictureUnderThem)
{
    Start();
    const std::string jpeg = Picture("dropped.jpg", {10, 8}, "JPG");
    CTavrinDoc* picture = app.OpenDocument(Picture("picture.png", {200, 150}), true);
    ASSERT_NE(picture, nullptr);
    CTavrinView* view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));

    // A picture file dropped onto the view, as the desktop drops it.
    QMimeData files;
    // The events hold only a pointer to this data, so it has to outlive both of them.
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(jpeg))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drop);
    // The drop adds a layer to the background, making two, while the document count stays at one.
    // A single undo then returns to one layer.
    ASSERT_EQ(picture->GetLayerCount(), 2) << app.GetDocTemplate()->GetDocumentCount() << " " << drop.isAccepted();
    EXPECT_EQ(picture->GetTopLayer()->GetName(), "dropped.jpg");
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(picture->GetLayerCount(), 1) << "one undo step";

    // A native file onto the same picture opens as its own document.
    const fs::path native = File("other.VXD");
    // The copy gives the second document a path apart from the open picture's. It is saved as
    // native and closed again, so the count is back to one before the drop.
    fs::copy_file(File("picture.png"), File("other.png"));
    CTavrinDoc* other = app.OpenDocument(File("other.png"), false);
    other->SetNativeFormat(true);
    ASSERT_TRUE(CDocumentFile(*other, *app.GetDocTemplate()).OnSaveDocument(native, true));
    app.GetDocTemplate()->CloseDocument(other);
    // DropFiles takes frame coordinates. This is the same spot in the view where the JPEG became a
    // layer, so the different outcome comes from the kind of file.
    const QPoint overView = view->mapTo(&Frame(), QPoint(5, 5));
    EXPECT_TRUE(Frame().DropFiles({native}, overView));
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), 2);
    EXPECT_EQ(picture->GetLayerCount(), 1);

    // Three files on frame space without a document open three documents in drop order.
    const int before = app.GetDocTemplate()->GetDocumentCount();
    // Two documents are open here, so the new ones take indexes 2, 3 and 4. The first two files
    // are already open and still get new documents, and the JPEG opens as a document because no
    // picture lies under the point.
    EXPECT_TRUE(Frame().DropFiles({File("picture.png"), native, jpeg}, QPoint(0, 0)));
    ASSERT_EQ(app.GetDocTemplate()->GetDocumentCount(), before + 3);
    EXPECT_EQ(app.GetDocTemplate()->GetDocument(before)->GetPathName(), File("picture.png"));
    EXPECT_EQ(app.GetDocTemplate()->GetDocument(before + 1)->GetPathName(), native);
    EXPECT_EQ(app.GetDocTemplate()->GetDocument(before + 2)->GetPathName(), jpeg);
}

} // namespace
