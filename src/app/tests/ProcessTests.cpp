// Starts the built program as a user would, offscreen, each run with its own settings,
// data and runtime folders. A second start hands its files to an instance of the program
// that runs inside this test: the application object with its main window, listening on the
// program's socket in a runtime folder of this test process.
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/app/shell/TavrinApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/TavrinDocTemplate.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// The Qt application named as the program, so that the single-instance guard of an instance
// started here listens where a started program looks: the program's socket in the runtime
// folder of this test process. The guard is made once for the process and keeps the settings
// folder it was made with, so the instances started here share one.
class ProgramProcess : public QtTestApp {
public:
    void SetUp() override
    {
        m_runtime = std::make_unique<ScratchFolder>("lumvex-runtime");
        m_settings = std::make_unique<ScratchFolder>("lumvex-settings");
        setenv("XDG_RUNTIME_DIR", m_runtime->Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_settings->Path().c_str(), 1);
        // Neither this process nor the programs it starts serve automation on the user's bus.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        QtTestApp::SetUp();
        QCoreApplication::setApplicationName("Lumvex");
    }
    void TearDown() override
    {
        QtTestApp::TearDown();
        m_runtime.reset();
        m_settings.reset();
    }

private:
    std::unique_ptr<ScratchFolder> m_runtime;
    std::unique_ptr<ScratchFolder> m_settings;
};

const auto* const kProgramProcess = ::testing::AddGlobalTestEnvironment(new ProgramProcess);

struct Folders {
    QTemporaryDir config, data, runtime;

    QProcessEnvironment Environment(int closeAfterMs) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("LUMVEX_CLOSE_AFTER_START", QString::number(closeAfterMs));
        return env;
    }
    // As a start in this process's session: its runtime and settings folders, this data folder.
    QProcessEnvironment SameSession(int closeAfterMs) const
    {
        QProcessEnvironment env = Environment(closeAfterMs);
        for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"}) env.insert(variable, qEnvironmentVariable(variable));
        return env;
    }
};

// The program running in this process, started without files as a hand-over start is ("ipc":
// no splash, no start-up wizard), with a data folder of its own and the process's settings.
struct RunningInstance {
    Folders folders;
    CTavrinApp app;

    bool Start()
    {
        setenv("XDG_DATA_HOME", folders.data.path().toUtf8().constData(), 1);
        app.m_arguments = {"Lumvex", "-ipc"};
        return app.InitInstance();
    }
    ~RunningInstance()
    {
        app.ExitInstance();
        delete app.m_pMainWnd;
    }
    std::vector<std::filesystem::path> OpenedPaths() const
    {
        std::vector<std::filesystem::path> paths;
        for (int i = 0; app.GetDocTemplate() && i < app.GetDocTemplate()->GetDocumentCount(); ++i)
            paths.push_back(app.GetDocTemplate()->GetDocument(i)->GetPathName());
        return paths;
    }
};

void Start(QProcess& process, const QProcessEnvironment& env, const QStringList& arguments = {})
{
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(LUMVEX_EXE, arguments);
    ASSERT_TRUE(process.waitForStarted(10000));
}

void ExpectCleanExit(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        ASSERT_TRUE(process.waitForFinished(60000));
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

// Serves this process's events (the running instance's among them) until the started
// program ends, for at most a minute.
void ServeWhileRunning(const QProcess& process)
{
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The files under a folder with their sizes and times of change.
QStringList Listing(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file = it.nextFileInfo();
        files << file.filePath() + " " + QString::number(file.size()) + " " + file.lastModified().toString(Qt::ISODateWithMs);
    }
    files.sort();
    return files;
}

bool HasFiles(const QString& folder)
{
    return !QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden).isEmpty();
}

std::filesystem::path Picture(const std::filesystem::path& path, QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string())));
    return path;
}

} // namespace

TEST(Lumvex, StartsOffscreenAndExitsCleanlyWhenItsWindowCloses)
{
    Folders folders;
    QProcess lumvex;
    Start(lumvex, folders.Environment(0));
    ExpectCleanExit(lumvex);
}

TEST(Lumvex, ASecondStartHandsOverAndEndsWithSuccessSavingNothing)
{
    RunningInstance running;
    ASSERT_TRUE(running.Start());
    ScratchFolder pictures("lumvex-pictures");
    const std::filesystem::path red = Picture(pictures / "red.png", {8, 6}, Qt::red);
    const std::filesystem::path blue = Picture(pictures / "blue.jpg", {5, 7}, Qt::blue);

    Folders second;
    const QProcessEnvironment env = second.SameSession(0);
    const QStringList settingsBefore = Listing(env.value("XDG_CONFIG_HOME"));
    QProcess again;
    again.setWorkingDirectory(QString::fromStdString(pictures.Path().string())); // relative names
    Start(again, env, {"red.png", "blue.jpg"});
    // The running instance takes the request on its event loop while the second start waits
    // for the answer; the files open before the answer goes back.
    ServeWhileRunning(again);
    ProcessEventsUntil([&] { return running.OpenedPaths().size() == 2; });
    ExpectCleanExit(again);
    EXPECT_EQ(running.OpenedPaths(), (std::vector<std::filesystem::path>{red, blue}));
    EXPECT_EQ(Listing(env.value("XDG_CONFIG_HOME")), settingsBefore);
    EXPECT_FALSE(HasFiles(second.data.path()));
}

TEST(Lumvex, ASecondStartThatTheRunningInstanceDoesNotAnswerSaysSoAndEndsWithAFailure)
{
    RunningInstance running;
    ASSERT_TRUE(running.Start());
    ScratchFolder pictures("lumvex-pictures");
    const std::filesystem::path red = Picture(pictures / "red.png", {8, 6}, Qt::red);

    Folders second;
    QProcess again;
    again.setProcessEnvironment(second.SameSession(0));
    again.setProcessChannelMode(QProcess::SeparateChannels);
    again.start(LUMVEX_EXE, {QString::fromStdString(red.string())});
    // This process serves no events while it waits: the running instance is as if stopped.
    ASSERT_TRUE(again.waitForFinished(60000));
    EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(again.exitCode(), 0);
    const QString said = QString::fromUtf8(again.readAllStandardError());
    EXPECT_TRUE(said.contains("did not answer")) << said.toStdString();
    EXPECT_TRUE(running.OpenedPaths().empty());
}

// A start with other settings, or on another display, is another user's session (or one the
// user cannot see): it runs on its own, opening its file itself, and hands nothing over.
TEST(Lumvex, AStartWithOtherSettingsOrOnAnotherDisplayRunsOnItsOwn)
{
    RunningInstance running;
    ASSERT_TRUE(running.Start());
    ScratchFolder pictures("lumvex-pictures");
    const std::filesystem::path red = Picture(pictures / "red.png", {8, 6}, Qt::red);
    for (const auto& [variable, value] : {std::pair<QString, QString>{"XDG_CONFIG_HOME", ""}, {"DISPLAY", ":77"}}) {
        Folders second;
        QProcessEnvironment env = second.SameSession(0);
        env.insert(variable, value.isEmpty() ? second.config.path() : value);
        QProcess again;
        Start(again, env, {QString::fromStdString(red.string())});
        ServeWhileRunning(again);
        ExpectCleanExit(again);
        EXPECT_TRUE(running.OpenedPaths().empty()) << variable.toStdString();
    }
}

// A script that fails ends the program started with -RegressionExit with status 1, and its
// error, with file and line, is in the results; the file named beside the scripts opens.
TEST(Lumvex, ARegressionRunEndsWithTheScriptsOutcome)
{
    Folders folders;
    ScratchFolder run("lumvex-regression-run");
    const std::filesystem::path picture = Picture(run / "x.png", {6, 4}, Qt::green);
    std::ofstream(run / "a.lua") << "assert(app:CreateDocument(CSize(8, 8)):IsValid())\n";
    std::ofstream(run / "b.lua") << "local doc = app:CreateDocument(CSize(8, 8))\nerror('failed on purpose')\n";
    for (const auto& [scripts, status] : std::vector<std::pair<QStringList, int>>{{{"a.lua"}, 0}, {{"a.lua", "b.lua"}, 1}}) {
        QStringList arguments;
        for (const QString& script : scripts) arguments << "-Regression=" + QString::fromStdString((run / script.toStdString()).string());
        arguments << "-RegressionResults=" + QString::fromStdString((run / "results").string()) << "-RegressionExit"
                  << QString::fromStdString(picture.string());
        QProcess lumvex;
        Start(lumvex, folders.Environment(-1), arguments);
        ASSERT_TRUE(lumvex.waitForFinished(60000));
        EXPECT_EQ(lumvex.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(lumvex.exitCode(), status);
    }
    std::ifstream results(run / "results" / "results.tsv");
    const std::string records((std::istreambuf_iterator<char>(results)), std::istreambuf_iterator<char>());
    EXPECT_NE(records.find("b.lua:2: failed on purpose"), std::string::npos) << records;
}
