#pragma once
// The application's side of the script host. RegressionApp starts and stops the host and
// declares what the host calls on the application: registering the script bindings, making
// the per-run state caddy that publishes the script globals, and the assertion hook.
// RegressionWinApp is the framework's application object with that interface: a hidden
// update object of the UI thread receives the host's queued-work requests from any thread,
// and every message box goes to the host first, which may answer it itself.
#include "platform/ui/WinApp.h"

#include <cstdint>
#include <memory>
#include <string_view>

class QObject;

namespace OndixRegression {
class LuaManager;
class LuaSession;
class RegressionAppImpl;
class ScriptCore;
// Receives every assertion failure of the common library.
using RegressionAssertHook = void(std::string_view message);
} // namespace OndixRegression

namespace OndixRegressionApp {

// Per-run state the host keeps while a Lua state may use it.
class RegressionStateCaddy {
public:
    virtual ~RegressionStateCaddy() = default;
    // Sets the session's globals; nothing for a session without a Lua state.
    virtual void Publish(OndixRegression::LuaSession& session) = 0;
};

class RegressionApp {
public:
    RegressionApp();
    virtual ~RegressionApp();
    RegressionApp(const RegressionApp&) = delete;
    RegressionApp& operator=(const RegressionApp&) = delete;

    virtual void RegisterBindings(OndixRegression::LuaManager& manager) = 0;
    virtual std::unique_ptr<RegressionStateCaddy> CreateStateCaddy(OndixRegression::ScriptCore& core) = 0;
    virtual void SetAssertHook(OndixRegression::RegressionAssertHook* hook) = 0;
    // Ask for the application hook, or for HandleQueuedMessages, on the UI thread; safe from
    // any thread.
    virtual void PostNotify() = 0;
    virtual void PostHandleQueued() = 0;
    virtual bool CreateUpdateWindow() { return true; }
    virtual void CloseUpdateWindow() {}

    // Starts the host: false when it runs already, the update window cannot be made or the
    // host refuses. What the number selects is the host's.
    bool Create(std::uint16_t number);
    // Stops the host: false when it was not running.
    bool Shutdown();
    OndixRegression::RegressionAppImpl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<OndixRegression::RegressionAppImpl> m_impl;
};

class RegressionWinApp : public CWinApp, public RegressionApp {
public:
    explicit RegressionWinApp(const char* appName);
    ~RegressionWinApp() override;

    // Shows nothing when the host answers the box itself.
    int DoMessageBox(const std::string& prompt, UINT type, UINT helpId) override;
    void PostNotify() override;
    void PostHandleQueued() override;
    bool CreateUpdateWindow() override;
    void CloseUpdateWindow() override;
    bool HasUpdateWindow() const { return m_updateWindow != nullptr; }

protected:
    // Called on the UI thread for each PostNotify.
    virtual void OnRegressionNotify() = 0;

private:
    std::unique_ptr<QObject> m_updateWindow;
};

} // namespace OndixRegressionApp
