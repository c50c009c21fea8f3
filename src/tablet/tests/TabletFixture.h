#pragma once
// A tablet played by the scripted backend in a scratch registry: the tablet input posting to
// a window that records the commands it is sent, and the messages shown to the user.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessage.h"
#include "platform/tablet/FakeTabletBackend.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/Wnd.h"
#include "src/tablet/TabletInput.h"
#include "src/view/toolbase/ToolManager.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

class TabletCommandWindow : public QWidget, public CWnd {
public:
    TabletCommandWindow() : CWnd(this) {}
    std::vector<UINT> commands;

protected:
    bool OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(UINT(wParam & 0xFFFF));
        return true;
    }
};

struct TabletFixture : ::testing::Test {
    ScratchFolder folder{"tablet"};
    std::shared_ptr<FakeTabletBackend> driver = std::make_shared<FakeTabletBackend>();
    std::vector<std::string> messages;
    TabletCommandWindow window;
    std::unique_ptr<CTabletInput> input;

    TabletFixture()
    {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
        WinTabSetBackend(driver);
        CToolManager::Instance().SetMaxPressure(0);
        CToolManager::Instance().SetPointerKind(CToolManager::kPenTip);
        input = std::make_unique<CTabletInput>();
    }
    ~TabletFixture() override
    {
        input.reset();
        WinTabSetBackend(nullptr);
        OCSetMessageHandler({});
        OCAppRegistry::ExitInstance();
    }
    CTabletHelper& Helper() { return input->GetTabletHelper(); }
    bool Start(bool diagnostics = false) { return input->Start(&window, diagnostics); }
    // A tablet with a pressure axis of 0 to max.
    void OneTablet(LONG max) { driver->pressureAxes = {AXIS{0, max, 0, 0}}; }
    static PACKET Pen(UINT cursor, UINT pressure)
    {
        PACKET packet;
        packet.pkCursor = cursor;
        packet.pkNormalPressure = pressure;
        return packet;
    }
    // Hands a pen packet to the input as the main window's handler does.
    void Deliver(const PACKET& packet) { input->OnTabletPacket(driver->SendPacket(packet), driver->Context()); }
    void DeliverExt(const PACKETEXT& packet) { input->OnTabletPacketExt(driver->SendExtPacket(packet), driver->Context()); }
};
