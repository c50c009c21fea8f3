/*
 * Starts the application object inside the test process with different command lines and checks
 * what a start and an exit leave behind: the main window, the splash, registry values, opened
 * documents and key handling. Nearly every test goes through Run, which fills the argument list
 * and calls InitInstance, and then calls ExitInstance itself before the fixture deletes the main
 * window. The registry, the preferences, the splash and the dialog hook are process-wide, so tests
 * that change them have to mind what they leave for the next one. Saved preferences are checked by
 * opening the registry file again after ExitInstance.
 */
#include "platform/ui/tests/QtTestApp.h"

#include "src/app/shell/AcceleratorContexts.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/Splash.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/UndoRecordRegistry.h"
#include "src/undo/core/UndoTypes.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/ui/KeyboardHook.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/core/Accelerators.h"
#include "src/app/shell/tests/ScratchUserFolders.h"

#include <QDialog>
#include <QImage>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

// Each start gets empty settings, data and runtime folders.
template <class App>
struct StartOf : ::testing::Test, ScratchUserFolders {
    // Base classes are constructed before members and destroyed after them, so the scratch folders
    // exist for the whole life of the application.
    App app;

    // Runs before app is destroyed, so the window goes first. A start that ended without a window
    // leaves null here, which delete accepts.
    void TearDown() override { delete app.m_pMainWnd; }

    // Returns what InitInstance returns; false means the program would end without running its
    // message loop.
    bool Run(std::vector<std::string> arguments)
    {
        // The first element takes the place of the program name: Run({"-ipc"}) starts with
        // {"Lumvex", "-ipc"}.
        arguments.insert(arguments.begin(), "Lumvex");
        app.m_arguments = arguments;
        return app.InitInstance();
    }
    // Only builds the path and creates nothing, so it can also name a file that is meant to be
    // missing.
    std::string File(const char* name) const { return (std::filesystem::path(data.path().toStdString()) / name).string(); }
    // A picture of one colour, written where File names it.
    std::string Picture(const char* name, QSize size, QColor colour) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        // QImage::save picks the format from the suffix, so "red.png" and "blue.jpg" exercise two
        // file formats. EXPECT is used because ASSERT cannot return from a function that has a
        // result.
        EXPECT_TRUE(picture.save(QString::fromStdString(File(name))));
        return File(name);
    }
    // Paths come in the template's own document order, which lets a test compare them with the
    // order on the command line.
    std::vector<std::string> OpenedPaths() const
    {
        std::vector<std::string> paths;
        for (int i = 0; i < app.GetDocTemplate()->GetDocumentCount(); ++i)
            paths.push_back(app.GetDocTemplate()->GetDocument(i)->GetPathName().string());
        return paths;
    }
};
using Start = StartOf<CTavrinApp>;

// An application whose main frame fails to load.
class FrameFailsApp : public CTavrinApp {
protected:
    bool LoadMainFrame(CMainFrame&) override { return false; }
};

// Closes whatever modal box reports a failure while the start runs.
void DismissModalBoxesDuring(const std::function<void()>& run)
{
    // A modal box runs its own event loop, so the timer still fires while run() is blocked. It
    // repeats, so several boxes in a row are each closed, and it stops when this function returns.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    timer.start(20);
    run();
}

} // namespace

TEST_F(Start, AHandOverStartShowsTheWindowWithoutSplash)
{
    ASSERT_TRUE(Run({"-ipc"}));
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(app.m_pMainWnd->GetWidget()->isVisible());
    EXPECT_EQ(app.m_pMainWnd->GetWindowText(), "Lumivex");
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(OndixACC::GetAcceleratorWindow(), app.m_pMainWnd);
    EXPECT_EQ(OndixACC::GetCurrentContext(), &GetAcceleratorContexts()[0]);
    // The first File New asks and does nothing; later ones run.
    EXPECT_TRUE(app.ConsumeHandOverStart());
    // Asking clears the mark, so only the first call after a hand-over start gives true.
    EXPECT_FALSE(app.ConsumeHandOverStart());
    EXPECT_GE(app.GetProcessorCount(), 1);
    EXPECT_TRUE(ProgramUndoRecords().Contains(UndoType::AddLayer)); // start-up registered the records

    EXPECT_EQ(app.ExitInstance(), 0);
    // Exit must drop this global pointer itself: the window object still exists here and is
    // deleted only in TearDown.
    EXPECT_EQ(OndixACC::GetAcceleratorWindow(), nullptr);
    EXPECT_EQ(OCAppRegistry::Instance(), nullptr);
}

TEST_F(Start, AfterAHandOverStartTheFirstNewDoesNothingAndTheNextAsks)
{
    // The regression driver's start posts no File New of its own.
    ASSERT_TRUE(Run({"-ipc", "-Regression"}));
    // Set after Run because the start reads the preferences and would replace a value set earlier.
    GetPreferences().SetShowStartupWizard(false);
    int asked = 0;
    // Stands in for the user: counts each dialog and cancels it, so the test does not block in a
    // modal loop.
    CDialog::SetRunHook([&asked](CDialog& shown) {
        ++asked;
        shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    // This command uses up the hand-over mark, so the count stays 0; the same command below finds
    // the mark gone and brings it to 1.
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_EQ(asked, 0);
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_EQ(asked, 1);
    // The hook is static and refers to the local counter, so it must be removed before this
    // function returns.
    CDialog::SetRunHook({});
    app.ExitInstance();
}

TEST_F(Start, APlainStartShowsTheSplash)
{
    ASSERT_TRUE(Run({}));
    EXPECT_NE(CSplashWnd::Current(), nullptr);
    EXPECT_FALSE(app.ConsumeHandOverStart());
    app.ExitInstance();
    // The splash outlives ExitInstance and the fixture deletes only the main window, so the test
    // has to delete it.
    delete CSplashWnd::Current();
}

TEST_F(Start, AnEmptyRegistryGivesTheDefaults)
{
    ASSERT_TRUE(Run({"-ipc"}));
    ASSERT_NE(OCAppRegistry::Instance(), nullptr);
    EXPECT_EQ(OCAppRegistry::Instance()->GetKeyPath(), "Software\\Ondix\\Lumivex\\16.0");
    ASSERT_NE(OCAppUserFile::Instance(), nullptr);
    // With no install folder in the registry, the folder of the running executable is used.
    EXPECT_EQ(OCAppUserFile::Instance()->GetInstallFolder(), QCoreApplication::applicationDirPath().toStdString());
    EXPECT_EQ(app.m_pszRegistryKey, "Ondix\\Lumivex");
    EXPECT_EQ(app.m_pszProfileName, "16.0");
    app.ExitInstance();
    // The preferences read their defaults at start and are saved at exit.
    OCRegistry saved(OCRegistry::FileFor(OCRegistryRoot::CurrentUser, "Software\\Ondix\\Lumivex\\16.0"), true);
    // The fallback passed here is the opposite of the expected value, so a value that was never
    // written fails the check.
    EXPECT_TRUE(saved.GetBool("Preferences", "Startup Wizard", false));
    EXPECT_EQ(saved.GetInt("Preferences", "Image Resolution", 0), 0x600000);
    EXPECT_TRUE(saved.GetBool("Preferences", "Save On Exit", false));
}

TEST_F(Start, ChangedPreferencesAreSavedAtExit)
{
    ASSERT_TRUE(Run({"-ipc"}));
    // Changes only the value in memory; the file is opened after ExitInstance because that is when
    // it gets written.
    GetPreferences().SetUndoSteps(80);
    app.ExitInstance();
    OCRegistry saved(OCRegistry::FileFor(OCRegistryRoot::CurrentUser, "Software\\Ondix\\Lumivex\\16.0"), true);
    EXPECT_EQ(saved.GetInt("Preferences", "Undo steps", 0), 80);
}

TEST_F(Start, TheInstallationsValuesComeFromTheMachineRegistry)
{
    QTemporaryDir machine;
    OCRegistry::SetMachineFolder(machine.path().toStdString());
    {
        // The inner block destroys this object before the start reads the same key.
        OCRegistry values(OCRegistry::FileFor(OCRegistryRoot::LocalMachine, "Software\\Ondix\\Lumivex\\16.0"), false);
        values.Set("Install", "Target", "/opt/lumivex");
        values.Set("Directories", "HelpFile", "/opt/lumivex/help/index.html");
    }
    ASSERT_TRUE(Run({"-ipc"}));
    EXPECT_EQ(OCAppUserFile::Instance()->GetInstallFolder(), "/opt/lumivex");
    EXPECT_EQ(app.m_pszHelpFilePath, "/opt/lumivex/help/index.html");
    app.ExitInstance();
    // The machine folder is static and the temporary directory is removed at the end of this test,
    // so later tests need another folder.
    OCRegistry::SetMachineFolder(QCoreApplication::applicationDirPath().toStdString());
}

TEST_F(Start, TabTogglesAllBarsOutsideDialogs)
{
    ASSERT_TRUE(Run({"-ipc"}));
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    CStatusBar* statusBar = frame->GetStatusBar();

    // A result of 1 lets the key go on to its window, 0 means it was used up here.
    EXPECT_EQ(app.HandleHookedKey('A', 1, 0), 1);
    EXPECT_EQ(app.HandleHookedKey(VK_TAB, 1, KF_UP), 1); // releases pass
    EXPECT_FALSE(statusBar->isHidden());
    // Each press flips the bars: the first hides the status bar, the second shows it again.
    EXPECT_EQ(app.HandleHookedKey(VK_TAB, 1, 0), 0);
    EXPECT_TRUE(statusBar->isHidden());
    EXPECT_EQ(app.HandleHookedKey(VK_TAB, 1, 0), 0);
    EXPECT_FALSE(statusBar->isHidden());

    // In a dialog Tab moves between its fields.
    QDialog dialog(frame->GetWidget());
    auto* field = new QWidget(&dialog);
    field->setFocusPolicy(Qt::StrongFocus);
    dialog.show();
    dialog.activateWindow();
    field->setFocus();
    // Focus arrives with the window's activation, which needs events to be processed. Without the
    // wait the Tab below could still be judged against the main window.
    ProcessEventsUntil([&] { return QApplication::focusWidget() == field; });
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(app.HandleHookedKey(VK_TAB, 1, 0), 1);
    EXPECT_FALSE(statusBar->isHidden());
    app.ExitInstance();
}

TEST_F(Start, AnEmbeddedStartKeepsTheWindowHidden)
{
    ASSERT_TRUE(Run({"-Embedding"}));
    ASSERT_NE(app.m_pMainWnd, nullptr);
    // The start succeeds and creates the window, but leaves it for later to be shown.
    EXPECT_FALSE(app.m_pMainWnd->GetWidget()->isVisible());
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    app.ExitInstance();
}

TEST_F(Start, RegistrationRequestsEndAtOnceAndReleaseWhatWasSetUp)
{
    // False is no failure here: the request is done and the program should not go on running.
    // ExitInstance still has to release what was set up before that point.
    EXPECT_FALSE(Run({"-Register"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(OCAppRegistry::Instance(), nullptr);
    EXPECT_EQ(OCAppUserFile::Instance(), nullptr);
    // An exit after such a start writes no preferences, so the settings folder stays empty.
    EXPECT_TRUE(QDir(config.path()).isEmpty());
}

TEST(CTavrinAppExit, ExitWithoutStartReleasesNothing)
{
    // InitInstance never runs here, so ExitInstance must cope with nothing having been created.
    CTavrinApp app;
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(OCAppRegistry::Instance(), nullptr);
}

TEST_F(Start, EveryFileOfTheCommandLineOpensInOrderAndCommandsActOnTheActiveOne)
{
    // The pictures are written before Run because the files are opened during InitInstance.
    const std::string red = Picture("red.png", {8, 6}, Qt::red), blue = Picture("blue.jpg", {5, 7}, Qt::blue);
    ASSERT_TRUE(Run({"-ipc", red, blue}));
    EXPECT_EQ(OpenedPaths(), (std::vector<std::string>{red, blue}));
    CTavrinDoc* active = app.GetDocumentWindows()->GetActiveDocument();
    ASSERT_NE(active, nullptr);
    // The file opened last becomes the active one, here the second of two.
    EXPECT_EQ(active->GetPathName(), blue);
    EXPECT_EQ(CCmd().GetDocument(), active) << "a command given no document acts on the active one";
    app.ExitInstance();
    // After exit a command no longer finds a document, although the application object still
    // exists.
    EXPECT_EQ(CCmd().GetDocument(), nullptr);
}

TEST_F(Start, AFailedOpenOnTheCommandLineEndsStartUpOnlyWhenNothingOpened)
{
    const std::string good = Picture("good.png", {4, 4}, Qt::green), missing = File("missing.png");
    bool started = true;
    DismissModalBoxesDuring([&] { started = Run({"-ipc", missing, good}); });
    EXPECT_TRUE(started);
    EXPECT_EQ(OpenedPaths(), std::vector<std::string>{good}) << "a file that fails does not stop the others";
    app.ExitInstance();
    // Setting the pointer to null along with the delete keeps TearDown from deleting the window
    // twice and lets the second start begin without one.
    delete std::exchange(app.m_pMainWnd, nullptr);

    // The same application object starts again, now with only the missing file: no document opens,
    // so the start itself fails.
    DismissModalBoxesDuring([&] { started = Run({"-ipc", missing}); });
    EXPECT_FALSE(started) << "the shell command failed";
    EXPECT_EQ(app.GetDocTemplate()->GetDocumentCount(), 0);
    app.ExitInstance();
}

using FrameFails = StartOf<FrameFailsApp>;

TEST_F(FrameFails, AMainFrameThatFailsToLoadAbortsStartUpAndExitSavesNoPreferences)
{
    EXPECT_FALSE(Run({"-ipc"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // Changed after the failed start so that a save at exit would leave 80 in the file; reading
    // the fallback 0 below shows that none took place.
    GetPreferences().SetUndoSteps(80);
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(OCAppRegistry::Instance(), nullptr);
    OCRegistry saved(OCRegistry::FileFor(OCRegistryRoot::CurrentUser, "Software\\Ondix\\Lumivex\\16.0"), true);
    EXPECT_EQ(saved.GetInt("Preferences", "Undo steps", 0), 0);
    EXPECT_FALSE(saved.GetBool("Preferences", "Save On Exit", false));
}

TEST_F(Start, PageKeysScrollTheActiveDocumentWindow)
{
    ASSERT_TRUE(Run({"-ipc"}));
    // Run only calls InitInstance, so the test installs the pump itself before it sends keys.
    AfxInstallMessagePump();
    app.GetDocTemplate()->SetNewDocParams(CDocParams(1, 6000, 4000, 96, 0, 8, 0, 0));
    CTavrinDoc* document = app.GetDocTemplate()->OpenNewDocument();
    ASSERT_NE(document, nullptr);
    CTavrinView* view = app.GetDocumentWindows()->OpenWindow(*document)->GetView();
    view->SetZoom(1, 1);
    QWidget* frame = app.m_pMainWnd->GetWidget();
    frame->activateWindow();
    // A widget gets the keyboard focus only once its window is active, so this wait comes before
    // setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    view->setFocus();
    CSize page, line;
    view->GetScrollSizes(page, line);
    // If a page and a line were equally long, the cases with and without Shift could not be told
    // apart.
    ASSERT_GT(page.cy, line.cy);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CSize moved; // of the document's place in the view
    };
    // Paging down moves the document up, hence the minus: with a page of 300, its top goes from 0
    // to -300. Control switches to the horizontal axis and Shift from a page to a line.
    const Case cases[] = {
        {Qt::Key_PageDown, Qt::NoModifier, {0, -page.cy}},
        {Qt::Key_PageUp, Qt::NoModifier, {0, page.cy}},
        {Qt::Key_PageDown, Qt::ControlModifier, {-page.cx, 0}},
        {Qt::Key_PageUp, Qt::ControlModifier, {page.cx, 0}},
        {Qt::Key_PageDown, Qt::ShiftModifier, {0, -line.cy}},
        {Qt::Key_PageUp, Qt::ShiftModifier, {0, line.cy}},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, {-line.cx, 0}},
        {Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier, {line.cx, 0}},
    };
    // The order of the rows matters: each Page Down comes before its Page Up, which then has room
    // to scroll back.
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        const CPoint before = view->GetDocumentPlacement().TopLeft();
        QTest::keyClick(view, c.key, c.modifiers);
        EXPECT_EQ(view->GetDocumentPlacement().TopLeft() - before, c.moved);
    }
    app.ExitInstance();
}
