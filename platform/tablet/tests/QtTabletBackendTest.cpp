// Qt's tablet events as the tablet driver's messages and packets: the pen's pressure on the
// 0 to 1024 axis, its cursor (3 per device: puck, pen, eraser), proximity and pointer changes.
#include "platform/tablet/QtTabletBackend.h"

#include "platform/ui/Wnd.h"
#include "platform/ui/tests/QtTestApp.h"

#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Logs the tablet messages it receives, in order of arrival, and still passes each one on to CWnd.
class TabletMessageWindow : public QWidget, public CWnd {
public:
    TabletMessageWindow() : CWnd(this) {}
    std::vector<std::pair<UINT, WPARAM>> messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The test compares exact message counts, so messages outside the tablet range are left
        // out of the log.
        if (message >= WT_PACKET && message <= WT_PACKETEXT) messages.emplace_back(message, wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(QtTabletBackend, TabletEventsBecomePacketsHandedToTheWindowBeforeTheEventGoesOn)
{
    TabletMessageWindow window;
    window.resize(100, 100);
    // Showing the widget creates its native window; before that windowHandle(), the target of the
    // events below, is null.
    window.show();
    QtTabletBackend backend;
    LOGCONTEXTW context;
    HCTX handle = backend.Open(&window, &context, 1);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(backend.QueueSizeSet(handle, 8));
    AXIS axis;
    ASSERT_NE(backend.Info(WTI_DEVICES, DVC_NPRESSURE, &axis), 0u);
    EXPECT_EQ(axis.axMax, 1024);
    EXPECT_EQ(backend.Info(WTI_EXTENSIONS, EXT_TAG, nullptr), 0u) << "no pad controls";

    // Two separate devices, so the backend numbers their cursors apart: the pen comes first and
    // gets 3 * 0 + 1 = 1, the eraser second and gets 3 * 1 + 2 = 5.
    const QPointingDevice pen("pen", 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    const QPointingDevice eraser("eraser", 8, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Eraser,
                                 QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    const auto send = [&](const QPointingDevice& device, double pressure) {
        // The local and global positions differ on purpose, so that the packet's coordinates show
        // which of them was used.
        QTabletEvent event(QEvent::TabletMove, &device, QPointF(10, 20), QPointF(110, 120), pressure, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::NoButton, Qt::LeftButton);
        // No event processing: the messages arrive while the event is handled, before the
        // mouse press Qt makes of it.
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    };
    send(pen, 0.5);
    ASSERT_EQ(window.messages.size(), 3u);
    EXPECT_EQ(window.messages[0].first, WT_PROXIMITY) << "a pen event shows the pen is near";
    EXPECT_EQ(window.messages[1].first, WT_PACKET);
    EXPECT_EQ(window.messages[2].first, WT_CSRCHANGE) << "after the packet, whose handler takes the new cursor";
    PACKET packet;
    // The message's wParam is the serial by which the packet is fetched.
    ASSERT_TRUE(backend.Packet(handle, UINT(window.messages[1].second), &packet));
    // Half of the full pressure: 0.5 * 1024.
    EXPECT_EQ(packet.pkNormalPressure, 512u);
    EXPECT_EQ(packet.pkCursor, 1u);
    // The global x, not the local 10.
    EXPECT_EQ(packet.pkX, 110);

    // Only the eraser's messages are to be counted next. Proximity was already reported, so just
    // the packet and the cursor change are expected.
    window.messages.clear();
    send(eraser, 1.0);
    ASSERT_EQ(window.messages.size(), 2u);
    EXPECT_EQ(window.messages[0].first, WT_PACKET);
    EXPECT_EQ(window.messages[1].first, WT_CSRCHANGE);
    ASSERT_TRUE(backend.Packet(handle, UINT(window.messages[0].second), &packet));
    EXPECT_EQ(packet.pkCursor, 3u * 1 + 2) << "the second device's eraser";
    EXPECT_EQ(packet.pkNormalPressure, 1024u);

    // Both packets are still queued although each was read above: Packet copies and does not
    // remove. The flush takes them, after which the same serial fails.
    EXPECT_EQ(backend.PacketsGet(handle, -1, nullptr), 2);
    EXPECT_FALSE(backend.Packet(handle, UINT(window.messages[0].second), &packet)) << "flushed";
    EXPECT_TRUE(backend.Close(handle));
}

} // namespace
