// The portal source against a desktop portal of the test's own on a private bus: the whole
// desktop is a screenshot without interaction and a window one with it; a picture file the
// portal names opens, and a reply naming another kind of address, a cancelled one or a file
// that is no picture opens nothing. Where the portal offers global shortcuts the hot key is
// one, which fires while the key is armed; elsewhere the key is seen in the program. With the
// cursor asked for, the picture is a frame of the portal's screen cast, streamed from a
// PipeWire daemon of the test's own; a cast that fails opens nothing and says why, and without
// screen casts with the cursor the screenshot is taken.
#include "platform/snapgrab/PortalSnapgrabSource.h"
#include "platform/snapgrab/testing/FakeGlobalShortcutsPortal.h"
#include "platform/snapgrab/testing/FakeScreenCastPortal.h"
#include "platform/snapgrab/testing/FakeScreenCastStream.h"
#include "platform/snapgrab/testing/FakeScreenshotPortal.h"
#include "platform/snapgrab/testing/PrivatePipeWire.h"
#include "platform/snapgrab/tests/HookMessages.h"
#include "platform/testing/PrivateSessionBus.h"
#include "platform/win/Debug.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct PortalSource : ::testing::Test {
    // Whether the portal offers global shortcuts, and screen casts.
    virtual bool Shortcuts() const { return false; }
    virtual bool ScreenCasts() const { return false; }
    void SetUp() override
    {
        if (bus.Address().isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        portal = std::make_unique<FakeScreenshotPortal>(bus.Address(), Shortcuts(), ScreenCasts());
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

// The portal casts screens from streams of a PipeWire daemon of the test's own.
struct PortalSourceWithScreenCasts : PortalSource {
    bool ScreenCasts() const override { return true; }
    void SetUp() override
    {
        if (pipewire.SocketPath().isEmpty()) GTEST_SKIP() << "no pipewire";
        PortalSource::SetUp();
        SetDebugOutputSink([this](std::string_view text) { diagnostics += text; });
    }
    void TearDown() override
    {
        SetDebugOutputSink({});
        PortalSource::TearDown();
        streams.clear();
    }
    FakeScreenCastPortal& Cast() { return *portal->ScreenCast(); }
    // A stream sending the picture, cast at the position.
    FakeScreenCastStream& Stream(const QImage& picture, QPoint position = {},
                                 FakeScreenCastStream::PixelOrder order = FakeScreenCastStream::PixelOrder::BGRx,
                                 int rowPadding = 0)
    {
        streams.push_back(std::make_unique<FakeScreenCastStream>(pipewire.SocketPath(), picture, order, rowPadding));
        Cast().streams.append({streams.back()->NodeId(), position});
        Cast().openRemote = [this] { return ConnectToPipeWire(pipewire.SocketPath()); };
        return *streams.back();
    }
    // The closing of a session reaches the portal after the capture returned.
    bool SessionsClosed()
    {
        return QTest::qWaitFor([&] { return Cast().openSessions.empty(); }, 2000);
    }
    PrivatePipeWire pipewire;
    std::vector<std::unique_ptr<FakeScreenCastStream>> streams;
    std::string diagnostics;
};

// A picture whose every pixel tells its place, with a cursor drawn in.
QImage CastPicture(QSize size, QRgb base = qRgb(0, 0, 90))
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, qBlue(base)));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x <= y; ++x) picture.setPixel(20 + x, 10 + y, qRgb(255, 255, 255));
    return picture;
}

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
    const QImage chosen = source->PickInteractively(false);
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
        EXPECT_TRUE(source->PickInteractively(false).isNull());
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

TEST_F(PortalSourceWithScreenCasts, WithTheCursorTheDesktopIsTheCastsFrameInEveryPixelOrder)
{
    using Order = FakeScreenCastStream::PixelOrder;
    const QRect desktop = source->GetDesktopRect();
    ASSERT_FALSE(desktop.isEmpty());
    const QImage picture = CastPicture(desktop.size());
    struct Case {
        const char* name;
        Order order;
        int rowPadding;
    };
    const Case cases[] = {{"BGRx", Order::BGRx, 0}, {"RGBx, padded rows", Order::RGBx, 12}, {"RGBA, padded rows", Order::RGBA, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cast().streams.clear();
        Stream(picture, {}, c.order, c.rowPadding);
        QImage whole(desktop.size(), QImage::Format_RGB32);
        whole.fill(Qt::black);
        ASSERT_TRUE(source->CopyScreenWithCursor(desktop, whole)) << diagnostics;
        EXPECT_EQ(whole, picture);
        EXPECT_EQ(Cast().selected.value(QStringLiteral("cursor_mode")).toUInt(), 2u) << "embedded";
        EXPECT_EQ(Cast().selected.value(QStringLiteral("types")).toUInt(), 1u) << "monitors";
        EXPECT_TRUE(Cast().selected.value(QStringLiteral("multiple")).toBool());
        EXPECT_TRUE(SessionsClosed());
    }
    EXPECT_TRUE(portal->interactiveCalls.empty()) << "no screenshot";
}

TEST_F(PortalSourceWithScreenCasts, MonitorsLieAtTheirPositionsAndAPickedWindowIsItsFrame)
{
    const QRect desktop = source->GetDesktopRect();
    const QSize half(desktop.width() / 2, desktop.height());
    Stream(CastPicture(half, qRgb(0, 0, 10)), QPoint(half.width(), 0));
    Stream(CastPicture(half, qRgb(0, 0, 200)), QPoint(0, 0));
    QImage whole(desktop.size(), QImage::Format_RGB32);
    ASSERT_TRUE(source->CopyScreenWithCursor(desktop, whole)) << diagnostics;
    EXPECT_EQ(qBlue(whole.pixel(half.width() - 1, 0)), 200) << "the second stream's monitor on the left";
    EXPECT_EQ(qBlue(whole.pixel(half.width(), 0)), 10);

    Cast().streams.clear();
    const QImage window = CastPicture(QSize(50, 40));
    Stream(window);
    EXPECT_EQ(source->PickInteractively(true), window);
    EXPECT_EQ(Cast().selected.value(QStringLiteral("types")).toUInt(), 2u) << "a window";
    EXPECT_FALSE(Cast().selected.value(QStringLiteral("multiple")).toBool());
    EXPECT_EQ(source->PickInteractively(false).size(), QSize(40, 30)) << "without the cursor, the screenshot";
    EXPECT_TRUE(SessionsClosed());
}

TEST_F(PortalSourceWithScreenCasts, AFailedCastOpensNothingAndSaysWhy)
{
    Stream(CastPicture(QSize(50, 40)));
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"cancelled", [&] { Cast().startResponse = 1; }, "the user cancelled"},
        {"refused", [&] { Cast().startResponse = 2; }, "the portal refused"},
        {"no PipeWire", [&] { Cast().openRemote = [] { return -1; }; }, "opened no PipeWire connection"},
        {"no stream", [&] { Cast().streams.clear(); }, "has no stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        diagnostics.clear();
        EXPECT_TRUE(source->PickInteractively(true).isNull());
        EXPECT_NE(diagnostics.find(c.reason), std::string::npos) << diagnostics;
        EXPECT_TRUE(SessionsClosed());
        Cast().startResponse = 0;
    }
    EXPECT_TRUE(portal->interactiveCalls.empty()) << "no screenshot instead";
}

TEST_F(PortalSourceWithScreenCasts, WithoutCastsWithTheCursorTheScreenshotIsTaken)
{
    Cast().cursorModes = 1 | 4; // hidden or as metadata only
    EXPECT_EQ(source->PickInteractively(true).size(), QSize(40, 30));
    EXPECT_EQ(Cast().sessionsMade, 0);
    EXPECT_EQ(portal->interactiveCalls, std::vector<bool>{true});
}

TEST_F(PortalSource, WithoutScreenCastsTheCursorIsLeftOut)
{
    const QRect desktop = source->GetDesktopRect();
    QImage whole(desktop.size(), QImage::Format_RGB32);
    ASSERT_TRUE(source->CopyScreenWithCursor(desktop, whole));
    EXPECT_EQ(whole.pixel(0, 0), qRgb(20, 200, 60));
    EXPECT_EQ(portal->interactiveCalls, std::vector<bool>{false});
}
