// Automation in the running program, offscreen, on a bus of the test's own: a client opens a
// picture, whose window appears, and hears File > Save of it as OnSave.
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/image/ImageCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/scripting/automation/testing/BusSignalRecorder.h"
#include "platform/testing/PrivateSessionBus.h"
#include "platform/ui/tests/QtTestApp.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMdiArea>

#include <cstdlib>

namespace {

// The bus is a member, so it is up before SetUp runs and outlives TearDown, which needs it while
// the program and the client disconnect.
struct AutomationEndToEnd : RunningProgram {
    PrivateSessionBus bus;

    void SetUp() override
    {
        ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
        // Set before Start, so that a session bus connection made while the program starts goes to
        // the test's own bus. The last argument, 1, replaces an address already in the
        // environment.
        setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().toUtf8().constData(), 1);
        Start(QSize(4, 4), qRgb(200, 40, 40));
    }
    void TearDown() override
    {
        // The program ends first, while its bus address is still set; then the client's connection
        // is dropped by name.
        RunningProgram::TearDown();
        QDBusConnection::disconnectFromBus("e2e-client");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    // Qt keeps connections by name, so a second call returns the open "e2e-client" connection
    // rather than making another.
    QDBusConnection Client() { return QDBusConnection::connectToBus(bus.Address(), "e2e-client"); }
};

} // namespace

TEST_F(AutomationEndToEnd, AClientOpensAPictureWhoseWindowAppearsAndHearsFileSaveAsOnSave)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    const QString path = files.path() + "/client.png";
    ASSERT_TRUE(picture.save(path));
    const int windows = int(static_cast<CMainFrame*>(app.m_pMainWnd)->GetMDIClient()->subWindowList().size());

    QDBusMessage open = QDBusMessage::createMethodCall("org.ondix.Lumivex", "/Documents", "org.ondix.Lumivex.Documents", "Open");
    open << path << 1;
    // The program answering runs in this same process, so the wait has to keep the event loop
    // going; a plain blocking call would stop it from replying.
    const QDBusMessage reply = Client().call(open, QDBus::BlockWithGui);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    const QString object = reply.arguments().value(0).value<QDBusObjectPath>().path();
    EXPECT_EQ(int(static_cast<CMainFrame*>(app.m_pMainWnd)->GetMDIClient()->subWindowList().size()), windows + 1);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(QString::fromStdString(Active()->GetPathName().string()), path) << "its window is the active one";
    EXPECT_EQ(Shown(CPoint(1, 1)), qRgb(10, 20, 30) & 0xFFFFFF);

    BusSignalRecorder recorder;
    ASSERT_TRUE(recorder.Listen(Client(), object));
    // The recorder listens before the save, or the signal could pass unheard. Negative turns a
    // channel c into 255 - c, so (10, 20, 30) becomes (245, 235, 225).
    Command(ID_IMAGE_ADJUST_NEGATIVE);
    Command(ID_FILE_SAVE);
    ProcessEventsUntil([&] { return !recorder.heard.isEmpty(); });
    EXPECT_EQ(recorder.heard, QStringList{"OnSave:1"});
    EXPECT_EQ(QImage(path).pixel(1, 1) & 0xFFFFFF, qRgb(245, 235, 225) & 0xFFFFFF) << "the saved file is inverted";

    // Saving leaves the undo history in place: the window goes back to the first colour.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(CPoint(1, 1)), qRgb(10, 20, 30) & 0xFFFFFF);
}
