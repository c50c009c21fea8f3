#pragma once
// The program's automation server: the automation objects over the application's documents and
// windows, exported on the session bus that DBUS_SESSION_BUS_ADDRESS names, from the main
// window's creation to the program's exit. Without that address, or when another instance has
// the service name, the program runs without automation.
#include "src/scripting/automation/AutoApplication.h"
#include "src/scripting/automation/AutomationHost.h"

#include <memory>

class CAutomationBus;
class CTavrinApp;

class CAppAutomation : public IAutomationHost {
public:
    explicit CAppAutomation(CTavrinApp& app);
    ~CAppAutomation() override;
    CAppAutomation(const CAppAutomation&) = delete;
    CAppAutomation& operator=(const CAppAutomation&) = delete;

    bool IsServing() const { return m_bus != nullptr; }

    CTavrinDocTemplate* GetDocTemplate() override;
    bool ShowMainWindow(bool visible) override;
    CTavrinDoc* CreateNewDocument(bool visible) override;
    CTavrinDoc* OpenDocument(const std::filesystem::path& path, bool visible) override;
    void CloseDocument(CTavrinDoc& document) override;

private:
    CTavrinApp& m_app;
    CAutoApplication m_application{*this};
    std::unique_ptr<CAutomationBus> m_bus;
};
