#pragma once
// RegressionAppImpl: the running script host. It runs the scripts of its settings one after
// the other on the UI thread, each in its own Lua session with the application's bindings
// and globals; a script that fails ends alone and the next one runs. While a script runs it
// answers every message box with the box's default button and records the prompt. With
// "exit when done" the program ends after the last script, with status 1 when a script failed.
#include "platform/regression/LuaManager.h"
#include "platform/regression/RegressionSettings.h"
#include "platform/regression/ScriptCore.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace OndixRegressionApp {
class RegressionApp;
}

namespace OndixRegression {

class RegressionAppImpl {
public:
    // The settings come from the application's command line; null when none can be made.
    static std::unique_ptr<RegressionAppImpl> Create(OndixRegressionApp::RegressionApp& app, std::uint16_t number);
    RegressionAppImpl(OndixRegressionApp::RegressionApp& app, RegressionSettings settings);
    ~RegressionAppImpl();

    // Runs the next queued script and asks to be called again while scripts remain.
    void HandleQueuedMessages();
    // True, with the answer, when the host answers the box itself.
    bool CatchMessageBox(const std::string& prompt, UINT type, UINT helpId, int& result);

    ScriptCore& GetCore() { return m_core; }
    const LuaManager& GetLuaManager() const { return m_manager; }
    int GetFailedScripts() const { return m_failedScripts; }
    bool IsRunningScript() const { return m_running; }

private:
    static void OnAssertFailed(std::string_view message);

    OndixRegressionApp::RegressionApp& m_app;
    RegressionSettings m_settings;
    ScriptCore m_core;
    LuaManager m_manager;
    std::deque<std::filesystem::path> m_queue;
    int m_failedScripts = 0;
    bool m_running = false;
};

} // namespace OndixRegression
