/*
 * Puts the application on the session bus and passes the bus's requests on to CTavrinApp. The
 * constructor opens a named connection and keeps the bus object only if it starts, and the
 * destructor takes both down in reverse order. The overrides work through m_app, a plain
 * reference, so the application must outlive this object.
 */
#include "src/app/shell/TavrinAppAutomation.h"

#include "src/app/shell/TavrinApp.h"
#include "src/scripting/automation/bus/AutomationBus.h"
#include "src/view/childframe/DocumentWindows.h"

#include <QDBusConnection>

namespace {
// Connecting and disconnecting must use the same name, or the connection would stay open.
constexpr const char* kConnectionName = "lumvex-automation";
}

CAppAutomation::CAppAutomation(CTavrinApp& app) : m_app(app)
{
    // The address is read here rather than by the bus library, which keeps the first session
    // bus it found for the life of the process.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) return;
    auto bus = std::make_unique<CAutomationBus>(m_application, QDBusConnection::connectToBus(address, kConnectionName));
    // A bus that fails to start is destroyed on return; m_bus then stays null and IsServing()
    // answers false.
    if (bus->Start()) m_bus = std::move(bus);
}

CAppAutomation::~CAppAutomation()
{
    // Left to the member's own destruction, the bus object would go only after its connection was
    // closed.
    m_bus.reset();
    QDBusConnection::disconnectFromBus(kConnectionName);
}

CTavrinDocTemplate* CAppAutomation::GetDocTemplate() { return m_app.GetDocTemplate(); }

bool CAppAutomation::ShowMainWindow(bool visible)
{
    if (!m_app.m_pMainWnd) return false;
    m_app.m_pMainWnd->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    return true;
}

CTavrinDoc* CAppAutomation::CreateNewDocument(bool visible) { return m_app.CreateNewDocument(visible); }

CTavrinDoc* CAppAutomation::OpenDocument(const std::filesystem::path& path, bool visible)
{
    return m_app.OpenDocument(path, visible);
}

void CAppAutomation::CloseDocument(CTavrinDoc& document)
{
    if (CTavrinDocTemplate* docTemplate = m_app.GetDocTemplate()) CDocumentWindows::CloseWithoutAsking(*docTemplate, document);
}
