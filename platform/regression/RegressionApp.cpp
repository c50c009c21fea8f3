/*
 * Ties the host's lifetime to the update object, through which work from other threads reaches the
 * UI thread as queued Qt calls. Create makes that object before the host, and Shutdown removes it
 * first.
 */
#include "platform/regression/RegressionApp.h"

#include "platform/regression/RegressionAppImpl.h"

#include <QObject>

namespace OndixRegressionApp {

RegressionApp::RegressionApp() = default;

RegressionApp::~RegressionApp() = default;

bool RegressionApp::Create(std::uint16_t number)
{
    // The update window must exist before the host, whose constructor may already post a request;
    // without the window that request would be lost.
    if (m_impl || !CreateUpdateWindow()) return false;
    m_impl = OndixRegression::RegressionAppImpl::Create(*this, number);
    return m_impl != nullptr;
}

bool RegressionApp::Shutdown()
{
    CloseUpdateWindow();
    if (!m_impl) return false;
    // The hook is taken back while the host still exists.
    SetAssertHook(nullptr);
    m_impl.reset();
    return true;
}

RegressionWinApp::RegressionWinApp(const char* appName) : CWinApp(appName) {}

// Queued calls hold this object's address, so they are dropped before it goes.
RegressionWinApp::~RegressionWinApp() { CloseUpdateWindow(); }

int RegressionWinApp::DoMessageBox(const std::string& prompt, UINT type, UINT helpId)
{
    int result = 0;
    if (GetImpl() && GetImpl()->CatchMessageBox(prompt, type, helpId, result)) return result;
    return CWinApp::DoMessageBox(prompt, type, helpId);
}

// Refuses when a window exists, so pending calls on it are kept.
bool RegressionWinApp::CreateUpdateWindow()
{
    if (m_updateWindow) return false;
    m_updateWindow = std::make_unique<QObject>();
    m_updateWindow->setObjectName("RegressionUpdate");
    return true;
}

void RegressionWinApp::CloseUpdateWindow() { m_updateWindow.reset(); }

// Queued calls on the update object run on its thread (the UI thread) and are dropped with it.
void RegressionWinApp::PostNotify()
{
    if (m_updateWindow) QMetaObject::invokeMethod(m_updateWindow.get(), [this] { OnRegressionNotify(); }, Qt::QueuedConnection);
}

void RegressionWinApp::PostHandleQueued()
{
    if (m_updateWindow)
        QMetaObject::invokeMethod(
            m_updateWindow.get(),
            [this] {
                // The host can be gone by the time the call runs.
                if (GetImpl()) GetImpl()->HandleQueuedMessages();
            },
            Qt::QueuedConnection);
}

} // namespace OndixRegressionApp
