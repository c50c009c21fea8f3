// The region capture's window offscreen: a drag hands on exactly the part of the frozen
// picture under the band, in either direction and clipped to the picture; a click or a flat
// band gives nothing; Escape and a switch to another window end the capture without a picture.
#include "src/dialogs/screencapture/CaptureWnd.h"

#include "platform/ui/tests/QtTestApp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Colour encodes position, so a pixel shows where in the picture it came from. qRgb keeps the low
// eight bits of each part, and as 5 and 7 are odd the values repeat only after 256 columns or
// rows, beyond the 80 x 60 of the largest picture here.
QRgb PixelColour(int x, int y) { return qRgb(x * 5, y * 7, 99); }

// A picture of ratio device pixels per screen unit covering 40 x 30 screen units.
QImage Desktop(double ratio)
{
    QImage picture(int(40 * ratio), int(30 * ratio), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, PixelColour(x, y));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

struct CaptureWndTest : ::testing::Test {
    std::optional<QImage> handedOn; // set once the capture has ended
    int endings = 0;
    // Turns null by itself when the window is deleted, which Closed() relies on.
    QPointer<CaptureWnd> window;

    void Open(double ratio = 1)
    {
        // A null image is stored too: a value in handedOn means the capture has ended, a null
        // image in it that there is no picture.
        window = new CaptureWnd(Desktop(ratio), QPoint(0, 0), [this](const QImage& area) {
            handedOn = area;
            ++endings;
        });
        window->Start();
    }
    ~CaptureWndTest() override { delete window.data(); }

    void Mouse(QEvent::Type type, QPoint at)
    {
        // Qt reports the buttons still held after the event, so a release has none, and a move
        // names no button of its own.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), window->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, (from + to) / 2);
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to);
    }
    void PressEscape()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
    }
    bool Closed()
    {
        // Carries out deletions posted by deleteLater, which would otherwise wait for an event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }
};

} // namespace

TEST_F(CaptureWndTest, TheWindowCoversTheDesktopWithTheFrozenPicture)
{
    Open();
    EXPECT_EQ(window->geometry(), QRect(0, 0, 40, 30));
    EXPECT_EQ(window->cursor().shape(), Qt::CrossCursor);
    const QImage shown = window->grab().toImage();
    EXPECT_EQ(shown.pixel(17, 11), PixelColour(17, 11));
}

TEST_F(CaptureWndTest, ADragHandsOnThePictureUnderTheBand)
{
    struct Case {
        const char* name;
        double ratio;
        QPoint from, to;
        QRect area; // in picture pixels; empty: no picture
    };
    // At ratio 2 the band from (5, 4) to (15, 10), 10 x 6 units, becomes 20 x 12 pixels at (10,
    // 8). The band from (30, 20) to (55, 45) is cut at 40 x 30, which leaves 10 x 10.
    const Case cases[] = {
        {"down and right", 1, {5, 4}, {15, 10}, {5, 4, 10, 6}},
        {"up and left", 1, {15, 10}, {5, 4}, {5, 4, 10, 6}},
        {"past the picture's edge", 1, {30, 20}, {55, 45}, {30, 20, 10, 10}},
        {"two device pixels a unit", 2, {5, 4}, {15, 10}, {10, 8, 20, 12}},
        {"a click", 1, {7, 7}, {7, 7}, {}},
        {"a flat band", 1, {5, 4}, {15, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the last one's result must go first or it would pass for
        // this one's.
        handedOn.reset();
        endings = 0;
        Open(c.ratio);
        Drag(c.from, c.to);
        ASSERT_TRUE(handedOn.has_value()) << "the release ends the capture";
        EXPECT_EQ(endings, 1);
        EXPECT_TRUE(Closed());
        if (c.area.isEmpty()) {
            EXPECT_TRUE(handedOn->isNull());
            continue;
        }
        ASSERT_EQ(handedOn->size(), c.area.size());
        EXPECT_EQ(handedOn->devicePixelRatio(), 1.0);
        // Two opposite corners fix both the offset and the extent: in the 20 x 12 area at (10, 8),
        // pixel (19, 11) must have the colour of (29, 19).
        for (const QPoint corner : {QPoint(0, 0), QPoint(c.area.width() - 1, c.area.height() - 1)})
            EXPECT_EQ(handedOn->pixel(corner), PixelColour(c.area.x() + corner.x(), c.area.y() + corner.y()));
    }
}

TEST_F(CaptureWndTest, EscapeEndsTheCaptureWithoutAPicture)
{
    Open();
    Mouse(QEvent::MouseButtonPress, {5, 4});
    Mouse(QEvent::MouseMove, {20, 20});
    PressEscape();
    ASSERT_TRUE(handedOn.has_value());
    EXPECT_TRUE(handedOn->isNull());
    EXPECT_TRUE(Closed());
    // Checked after the deletion, so a second call made while the window goes away would count
    // too.
    EXPECT_EQ(endings, 1);
}

TEST_F(CaptureWndTest, OtherKeysAndOtherButtonsDoNothing)
{
    Open();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &right);
    // A release without a left press before it must not end the capture.
    Mouse(QEvent::MouseButtonRelease, {20, 20});
    EXPECT_FALSE(handedOn.has_value());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CaptureWndTest, SwitchingToAnotherWindowEndsTheCapture)
{
    Open();
    // Activation arrives through the event loop, and the window must be active before it can lose
    // that to another.
    ProcessEventsUntil([this] { return window->isActiveWindow(); });
    ASSERT_TRUE(window->isActiveWindow());
    QWidget other;
    other.show();
    other.activateWindow();
    ProcessEventsUntil([this] { return handedOn.has_value(); });
    ASSERT_TRUE(handedOn.has_value());
    EXPECT_TRUE(handedOn->isNull());
    EXPECT_TRUE(Closed());
}
