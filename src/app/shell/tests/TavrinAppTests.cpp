#include "platform/ui/tests/QtTestApp.h"

#include "src/app/shell/AcceleratorContexts.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/Splash.h"
#include "src/app/shell/TavrinApp.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoRecordRegistry.h"
#include "src/undo/core/UndoTypes.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/ui/KeyboardHook.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/core/Accelerators.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Each start gets empty settings, data and runtime folders.
struct Start : ::testing::Test {
    QTemporaryDir config, data, runtime;
    CTavrinApp app;

    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
        setenv("XDG_DATA_HOME", data.path().toUtf8().constData(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1);
    }
    void TearDown() override { delete app.m_pMainWnd; }

    bool Run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "Lumvex");
        app.m_arguments = arguments;
        return app.InitInstance();
    }
};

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
    EXPECT_FALSE(app.ConsumeHandOverStart());
    EXPECT_GE(app.GetProcessorCount(), 1);
    EXPECT_TRUE(ProgramUndoRecords().Contains(UndoType::AddLayer)); // start-up registered the records

    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(OndixACC::GetAcceleratorWindow(), nullptr);
    EXPECT_EQ(OCAppRegistry::Instance(), nullptr);
}

TEST_F(Start, APlainStartShowsTheSplash)
{
    ASSERT_TRUE(Run({}));
    EXPECT_NE(CSplashWnd::Current(), nullptr);
    EXPECT_FALSE(app.ConsumeHandOverStart());
    app.ExitInstance();
    delete CSplashWnd::Current();
}

TEST_F(Start, AnEmptyRegistryGivesTheDefaults)
{
    ASSERT_TRUE(Run({"-ipc"}));
    ASSERT_NE(OCAppRegistry::Instance(), nullptr);
    EXPECT_EQ(OCAppRegistry::Instance()->GetKeyPath(), "Software\\Ondix\\Lumivex\\16.0");
    ASSERT_NE(OCAppUserFile::Instance(), nullptr);
    EXPECT_EQ(OCAppUserFile::Instance()->GetInstallFolder(), QCoreApplication::applicationDirPath().toStdString());
    EXPECT_EQ(app.m_pszRegistryKey, "Ondix\\Lumivex");
    EXPECT_EQ(app.m_pszProfileName, "16.0");
    app.ExitInstance();
    // The preferences read their defaults at start and are saved at exit.
    OCRegistry saved(OCRegistry::FileFor(OCRegistryRoot::CurrentUser, "Software\\Ondix\\Lumivex\\16.0"), true);
    EXPECT_TRUE(saved.GetBool("Preferences", "Startup Wizard", false));
    EXPECT_EQ(saved.GetInt("Preferences", "Image Resolution", 0), 0x600000);
    EXPECT_TRUE(saved.GetBool("Preferences", "Save On Exit", false));
}

TEST_F(Start, ChangedPreferencesAreSavedAtExit)
{
    ASSERT_TRUE(Run({"-ipc"}));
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
        OCRegistry values(OCRegistry::FileFor(OCRegistryRoot::LocalMachine, "Software\\Ondix\\Lumivex\\16.0"), false);
        values.Set("Install", "Target", "/opt/lumivex");
        values.Set("Directories", "HelpFile", "/opt/lumivex/help/index.html");
    }
    ASSERT_TRUE(Run({"-ipc"}));
    EXPECT_EQ(OCAppUserFile::Instance()->GetInstallFolder(), "/opt/lumivex");
    EXPECT_EQ(app.m_pszHelpFilePath, "/opt/lumivex/help/index.html");
    app.ExitInstance();
    OCRegistry::SetMachineFolder(QCoreApplication::applicationDirPath().toStdString());
}

TEST_F(Start, TabTogglesAllBarsOutsideDialogs)
{
    ASSERT_TRUE(Run({"-ipc"}));
    auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    CStatusBar* statusBar = frame->GetStatusBar();

    EXPECT_EQ(app.HandleHookedKey('A', 1, 0), 1);
    EXPECT_EQ(app.HandleHookedKey(VK_TAB, 1, KF_UP), 1); // releases pass
    EXPECT_FALSE(statusBar->isHidden());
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
    EXPECT_FALSE(app.m_pMainWnd->GetWidget()->isVisible());
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    app.ExitInstance();
}

TEST_F(Start, RegistrationRequestsEndAtOnceAndReleaseWhatWasSetUp)
{
    EXPECT_FALSE(Run({"-Register"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(OCAppRegistry::Instance(), nullptr);
    EXPECT_EQ(OCAppUserFile::Instance(), nullptr);
    EXPECT_TRUE(QDir(config.path()).isEmpty());
}

TEST(CTavrinAppExit, ExitWithoutStartReleasesNothing)
{
    CTavrinApp app;
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(OCAppRegistry::Instance(), nullptr);
}
