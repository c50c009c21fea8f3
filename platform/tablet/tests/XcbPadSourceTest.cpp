// The pads of a real X server (Xvfb of the test's own; skipped where Xvfb is missing). Xvfb has
// no pad hardware: a master device named "Lumvex pad" brings its own XTest pointer, "Lumvex pad
// XTEST pointer", whose buttons another client presses through XTest, as a pad's driver
// reports its keys. The source finds that device as the only pad and hands its buttons on
// while a window of the program has the focus.
#include "platform/tablet/XcbPadSource.h"

#include "platform/snapgrab/testing/PrivateXServer.h"
#include "platform/ui/tests/QtTestApp.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr char kMasterName[] = "Lumvex pad";

// A client that adds the master device and presses buttons as its XTest pointer.
class PadDriverClient {
public:
    explicit PadDriverClient(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr)) {}
    ~PadDriverClient() { xcb_disconnect(m_connection); }
    PadDriverClient(const PadDriverClient&) = delete;
    PadDriverClient& operator=(const PadDriverClient&) = delete;

    // Adds the master and makes it this client's pointer, so that XTest presses come from the
    // master's XTest pointer; false when the server refused.
    bool AddPadMaster()
    {
        const std::uint16_t nameLength = std::uint16_t(std::strlen(kMasterName));
        std::vector<std::uint8_t> change(sizeof(xcb_input_add_master_t) + (nameLength + 3) / 4 * 4);
        const xcb_input_add_master_t head{XCB_INPUT_HIERARCHY_CHANGE_TYPE_ADD_MASTER, std::uint16_t(change.size() / 4), nameLength, 1, 1};
        std::memcpy(change.data(), &head, sizeof head);
        std::memcpy(change.data() + sizeof head, kMasterName, nameLength);
        xcb_input_xi_change_hierarchy(m_connection, 1, reinterpret_cast<const xcb_input_hierarchy_change_t*>(change.data()));
        const int master = FindMasterPointer();
        if (master == 0) return false;
        xcb_input_xi_set_client_pointer(m_connection, XCB_NONE, xcb_input_device_id_t(master));
        Sync();
        return true;
    }
    void Button(std::uint8_t button, bool press)
    {
        xcb_test_fake_input(m_connection, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        Sync();
    }
    void Sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

private:
    int FindMasterPointer()
    {
        std::unique_ptr<xcb_input_xi_query_device_reply_t, decltype(&std::free)> reply(
            xcb_input_xi_query_device_reply(m_connection, xcb_input_xi_query_device(m_connection, XCB_INPUT_DEVICE_ALL), nullptr),
            &std::free);
        if (!reply) return 0;
        const std::string wanted = std::string(kMasterName) + " pointer";
        for (auto info = xcb_input_xi_query_device_infos_iterator(reply.get()); info.rem; xcb_input_xi_device_info_next(&info))
            if (info.data->type == XCB_INPUT_DEVICE_TYPE_MASTER_POINTER &&
                std::string(xcb_input_xi_device_info_name(info.data), xcb_input_xi_device_info_name_length(info.data)) == wanted)
                return info.data->deviceid;
        return 0;
    }

    xcb_connection_t* m_connection;
};

struct XcbPads : ::testing::Test {
    PrivateXServer server;
    std::unique_ptr<PadDriverClient> driver;
    std::vector<XiPadEvent> received;

    void SetUp() override
    {
        if (server.Display().empty()) GTEST_SKIP() << "needs Xvfb (xvfb)";
        driver = std::make_unique<PadDriverClient>(server.Display());
    }
    // Reads the source's events for a while, or until the count has arrived.
    void Read(XcbPadSource& source, size_t count)
    {
        QElapsedTimer timer;
        timer.start();
        while (received.size() < count && timer.elapsed() < 2000) {
            source.ReadEvents();
            QTest::qWait(10);
        }
    }
};

TEST_F(XcbPads, WithoutAPadDeviceThereIsNoPad)
{
    const XcbPadSource source(server.Display());
    EXPECT_TRUE(source.Pads().empty()) << "the core XTest pointer is no pad";
}

TEST_F(XcbPads, ThePadsButtonsArriveWhileAWindowOfTheProgramHasTheFocus)
{
    ASSERT_TRUE(driver->AddPadMaster());
    XcbPadSource source(server.Display());
    ASSERT_EQ(source.Pads().size(), 1u);
    const PadLayout pad = source.Pads()[0];
    EXPECT_GE(pad.keys, 4) << "the XTest pointer's buttons beyond the scroll buttons are keys";
    EXPECT_TRUE(pad.rings.empty());
    source.SetReceiver([&](const XiPadEvent& event) { received.push_back(event); });

    // Another program has the focus: the presses are not the program's.
    driver->Button(8, true);
    driver->Button(8, false);
    Read(source, 1);
    EXPECT_TRUE(received.empty());

    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    driver->Button(9, true);
    driver->Button(9, false);
    Read(source, 2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].kind, XiPadEvent::Kind::ButtonPress);
    EXPECT_EQ(received[1].kind, XiPadEvent::Kind::ButtonRelease);
    for (const XiPadEvent& event : received) {
        EXPECT_EQ(event.device, pad.device);
        EXPECT_EQ(event.button, 9);
    }
    const std::vector<PACKETEXT> packets = DecodePadEvent(pad, 0, received[1]);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].pkExpKeys.nControl, 4) << "button 9 is the fifth key";
}

} // namespace
