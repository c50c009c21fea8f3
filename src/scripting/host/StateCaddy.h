#pragma once
// StateCaddy: holds the application proxy of one script run and publishes it as the script
// global "app", which Lua never collects.
#include "platform/regression/RegressionApp.h"
#include "src/scripting/lua/ScriptAppProxy.h"

class StateCaddy : public OndixRegressionApp::RegressionStateCaddy {
public:
    StateCaddy(OndixRegression::ScriptCore& core, IAutomationHost* host) : m_app(core, host) {}

    void Publish(OndixRegression::LuaSession& session) override;
    CScriptAppProxy& GetAppProxy() { return m_app; }

private:
    CScriptAppProxy m_app;
};
