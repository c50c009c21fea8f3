/*
 * Works through the scripts named in the settings, one for each pass of HandleQueuedMessages, and
 * posts a new request for the next so that the event loop runs in between. Each script gets a
 * fresh LuaSession with the same registered bindings, and its outcome goes to the core's log and
 * reports. g_host lets the assertion hook and GetResource, which have no object, reach the running
 * host.
 */
#include "platform/regression/RegressionAppImpl.h"

#include "platform/regression/LuaSession.h"
#include "platform/regression/RegressionApp.h"
#include "platform/regression/RegressionTypesOpen.h"
#include "platform/regression/ScriptFunctions.h"
#include "platform/ui/core/MessageBoxTypes.h"

#include <QCoreApplication>

struct lua_State;

namespace OndixRegression {

namespace {

// The running host, for the assertion hook.
RegressionAppImpl* g_host = nullptr;

} // namespace

// The number is not used here; the settings come from the application's arguments, or from an
// empty list when there is no application object.
std::unique_ptr<RegressionAppImpl> RegressionAppImpl::Create(OndixRegressionApp::RegressionApp& app, std::uint16_t)
{
    const CWinApp* winApp = AfxGetApp();
    return std::make_unique<RegressionAppImpl>(app, ParseRegressionSettings(winApp ? winApp->m_arguments : std::vector<std::string>{}));
}

RegressionAppImpl::RegressionAppImpl(OndixRegressionApp::RegressionApp& app, RegressionSettings settings)
    : m_app(app), m_settings(std::move(settings)), m_core(m_settings.results, m_settings.resources),
      m_queue(m_settings.scripts.begin(), m_settings.scripts.end())
{
    g_host = this;
    m_app.RegisterBindings(m_manager);
    // The value types the application's bindings use.
    m_manager.RegisterBindingFunc(OpenRegressionTypes);
    m_app.SetAssertHook(&RegressionAppImpl::OnAssertFailed);
    // Posted for an empty queue as well when the program should exit, since the exit happens in
    // HandleQueuedMessages.
    if (!m_queue.empty() || m_settings.exitWhenDone) m_app.PostHandleQueued();
}

// The application may be going already: its hook stays, and finds no host.
RegressionAppImpl::~RegressionAppImpl()
{
    // Cleared only if it still names this host, so another one that has registered since stays in
    // place.
    if (g_host == this) g_host = nullptr;
}

void RegressionAppImpl::OnAssertFailed(std::string_view message)
{
    if (g_host) g_host->m_core.Report(ReportKind::Failure, "Assertion failed: " + std::string(message));
}

// A request that arrives while a script runs, for instance when the windows answer, returns at
// once. Nothing is lost by that, because the running call looks at the queue again when its script
// ends.
void RegressionAppImpl::HandleQueuedMessages()
{
    if (m_running) return;
    if (!m_queue.empty()) {
        const std::filesystem::path script = m_queue.front();
        m_queue.pop_front();
        m_core.SetScriptName(script.string());
        m_core.GetLog().Write({"script started", script.filename().string(), {}, m_core.Now(), 0, {}});
        LuaSession session(&m_manager, m_settings.timeLimit);
        std::unique_ptr<OndixRegressionApp::RegressionStateCaddy> caddy = m_app.CreateStateCaddy(m_core);
        if (caddy) caddy->Publish(session);
        std::string error;
        // Set only around the script itself, so boxes shown while the session is prepared still
        // reach the user.
        m_running = true;
        const bool ran = session.RunFile(script, error);
        m_running = false;
        if (!ran) {
            ++m_failedScripts;
            m_core.Report(ReportKind::ScriptError, error);
        }
        m_core.GetLog().Write({"script ended", script.filename().string(), {ran ? 0 : 1}, m_core.Now(), 0, {}});
        m_core.SetScriptName({});
    }
    // The exit code is 1 if at least one script failed, for example 1 failure in 5, and otherwise
    // 0.
    if (!m_queue.empty()) m_app.PostHandleQueued();
    else if (m_settings.exitWhenDone) QCoreApplication::exit(m_failedScripts ? 1 : 0);
}

// While a script runs, a box is answered with its default and reported, so the script does not
// wait for a user. Otherwise the result stays untouched and the caller shows the box.
bool RegressionAppImpl::CatchMessageBox(const std::string& prompt, UINT type, UINT, int& result)
{
    if (!m_running) return false;
    result = MessageBoxDefaultAnswer(type);
    m_core.Report(ReportKind::MessageBox, prompt);
    return true;
}

} // namespace OndixRegression

namespace OndixRegression {

// Without a host the caller still gets a resource, carrying just the name it asked for.
Resource GetResource(const std::string& name)
{
    if (g_host) return g_host->GetCore().GetResource(name);
    Resource none;
    none.name = name;
    return none;
}

} // namespace OndixRegression
