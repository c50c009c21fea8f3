// Starts the built program as a user would, offscreen, each run with its own settings,
// data and runtime folders.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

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
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

bool HasFiles(const QString& folder)
{
    return !QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden).isEmpty();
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
    Folders first;
    QProcess running;
    Start(running, first.Environment(5000));
    // The running instance listens once its start-up has taken the guard.
    QElapsedTimer timer;
    timer.start();
    while (!HasFiles(first.runtime.path()) && timer.elapsed() < 30000) QThread::msleep(20);
    ASSERT_TRUE(HasFiles(first.runtime.path()));

    Folders second;
    QProcessEnvironment env = second.Environment(0);
    env.insert("XDG_RUNTIME_DIR", first.runtime.path()); // the same user session
    QProcess again;
    Start(again, env, {"one.png", "/pictures/two.vxd"});
    ExpectCleanExit(again);
    EXPECT_FALSE(HasFiles(second.config.path()));
    EXPECT_FALSE(HasFiles(second.data.path()));

    ExpectCleanExit(running);
}
