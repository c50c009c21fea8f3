// The portal source against a screenshot portal of the test's own on a private bus: the whole
// desktop is a screenshot without interaction and a window one with it; a picture file the
// portal names opens, and a reply naming another kind of address, a cancelled one or a file
// that is no picture opens nothing.
#include "platform/snapgrab/PortalSnapgrabSource.h"
#include "platform/snapgrab/tests/FakeScreenshotPortal.h"
#include "platform/testing/PrivateSessionBus.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct PortalSource : ::testing::Test {
    void SetUp() override
    {
        if (bus.Address().isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        portal = std::make_unique<FakeScreenshotPortal>(bus.Address());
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
