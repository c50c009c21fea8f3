// The portal source against a desktop portal of the test's own on a private bus: the whole
// desktop is a screenshot without interaction and a window one with it; a picture file the
// portal names opens, and a reply naming another kind of address, a cancelled one or a file
// that is no picture opens nothing. Where the portal offers global shortcuts the hot key is
// one, which fires while the key is armed; elsewhere the key is seen in the program.
#include "platform/snapgrab/PortalSnapgrabSource.h"
#include "platform/snapgrab/testing/FakeGlobalShortcutsPortal.h"
#include "platform/snapgrab/testing/FakeScreenshotPortal.h"
#include "platform/snapgrab/tests/HookMessages.h"
#include "platform/testing/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct PortalSource : ::testing::Test {
    // Whether the portal offers global shortcuts.
    virtual bool Shortcuts() const { return false; }
    void SetUp() override
    {
        if (bus.Address().isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        portal = std::make_unique<FakeScreenshotPortal>(bus.Address(), Shortcuts());
        ASSERT_TRUE(portal->IsServing());
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.Address(), QStringLiteral("client")));
        source = std::make_unique<PortalSnapgrabSource>(*client);
        QImage shot(40, 30, QImage::Format_RGB32);
        shot.fill(qRgb(20, 200, 60));
        ASSERT_TRUE(shot.save(folder.filePath(QStringLiteral("shot.png"))));
        portal->uri = QUrl::fromLocalFile(folder.filePath(QStringLiteral("shot.png"))).toString();
    }
    void TearDown() override
    {
        source.reset();
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        portal.reset();
    }
    PrivateSessionBus bus;
    QTemporaryDir folder;
    std::unique_ptr<FakeScreenshotPortal> portal;
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<PortalSnapgrabSource> source;
};

struct PortalSourceWithShortcuts : PortalSource {
    bool Shortcuts() const override { return true; }
};

constexpr int kF11 = 122;

// Runs the event loop until the window received count messages (or the time has passed): the
// desktop's signal comes through the bus.
bool Received(const HookMessageWindow& window, size_t count, int timeoutMs = 2000)
{
    QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents();
        return window.received.size() >= count;
    }, timeoutMs);
    return window.received.size() == count;
}

// F11 pressed in the program's window, as Qt delivers it.
void PressInProgram(QWidget& window)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &key);
}

} // namespace

TEST_F(PortalSource, TheDesktopIsAQuietScreenshotAndAWindowOneTheUserChooses)
{
    EXPECT_FALSE(source->NamesWindows());
    const QImage chosen = source->PickInteractively();
    ASSERT_EQ(chosen.size(), QSize(40, 30));
    EXPECT_EQ(chosen.pixel(39, 29), qRgb(20, 200, 60));

    const QRect desktop = source->GetDesktopRect();
    ASSERT_FALSE(desktop.isEmpty());
    QImage whole(desktop.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    ASSERT_TRUE(source->CopyScreen(desktop, whole));
    EXPECT_EQ(whole.pixel(desktop.width() / 2, desktop.height() / 2), qRgb(20, 200, 60)) << "fitted to the desktop";
    EXPECT_EQ(portal->interactiveCalls, (std::vector<bool>{true, false}));
}

TEST_F(PortalSource, OnlyALocalPictureFileOpens)
{
    QFile text(folder.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    struct Case {
        const char* name;
        uint response;
        QString uri;
    };
    const Case cases[] = {
        {"another scheme", 0, QStringLiteral("https://example.org/shot.png")},
        {"a file of another machine", 0, QStringLiteral("file://elsewhere/tmp/shot.png")},
        {"cancelled", 1, portal->uri},
        {"no picture", 0, QUrl::fromLocalFile(text.fileName()).toString()},
        {"no file", 0, QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png"))).toString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal->response = c.response;
        portal->uri = c.uri;
        EXPECT_TRUE(source->PickInteractively().isNull());
    }
}

TEST_F(PortalSourceWithShortcuts, TheHotKeyIsAGlobalShortcutThatFiresOnlyWhileArmed)
{
    HookMessageWindow window;
    FakeGlobalShortcutsPortal& shortcuts = *portal->GlobalShortcuts();
    ASSERT_TRUE(source->SetKeyboardHook(&window, kF11));
    ASSERT_EQ(shortcuts.bound.size(), 1u);
    const QList<PortalShortcut>& bound = shortcuts.bound.begin()->second;
    ASSERT_EQ(bound.size(), 1);
    EXPECT_EQ(bound[0].properties.value(QStringLiteral("preferred_trigger")).toString(), QStringLiteral("F11"));

    // The desktop reports the shortcut however the keyboard is held; the program's own key
    // press is the desktop's to see, not the hook's.
    PressInProgram(window);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window.received.empty());
    ASSERT_TRUE(shortcuts.Press(bound[0].id));
    ASSERT_TRUE(Received(window, 1));
    EXPECT_EQ(window.received[0].message, SnapgrabStartCaptureMessage());

    // Unhooked, the shortcut fires nothing; armed again, it needs no second session.
    ASSERT_TRUE(source->UnhookKeyboardHook(&window));
    shortcuts.Press(bound[0].id);
    EXPECT_FALSE(Received(window, 2, 300));
    ASSERT_TRUE(source->SetKeyboardHook(&window, kF11));
    EXPECT_EQ(shortcuts.sessionsMade, 1);
    shortcuts.Press(bound[0].id);
    EXPECT_TRUE(Received(window, 2));
}

TEST_F(PortalSourceWithShortcuts, ARefusedBindingLeavesTheKeyToTheProgram)
{
    HookMessageWindow window;
    portal->GlobalShortcuts()->bindResponse = 1; // the user said no
    ASSERT_TRUE(source->SetKeyboardHook(&window, kF11));
    EXPECT_TRUE(portal->GlobalShortcuts()->bound.empty());
    PressInProgram(window);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].message, SnapgrabStartCaptureMessage());
}

TEST_F(PortalSource, WithoutGlobalShortcutsTheKeyIsSeenInTheProgram)
{
    HookMessageWindow window;
    ASSERT_TRUE(source->SetKeyboardHook(&window, kF11));
    PressInProgram(window);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.received.size(), 1u);
}
