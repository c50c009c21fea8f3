#pragma once
// The program's side of the script host: the script API registered on every Lua state, the
// command objects scripts build by class name, the state caddy that publishes the global
// "app" for each run, and the assertion hook.
#include "platform/regression/RegressionApp.h"

#include <memory>

class IAutomationHost;

// Registers the script API with the host's Lua manager and lets scripts build commands by the
// program's registered class names.
void RegisterScriptBindings(OndixRegression::LuaManager& manager);
// A caddy whose application proxy opens and creates documents through the host (null: every
// document fails).
std::unique_ptr<OndixRegressionApp::RegressionStateCaddy> CreateScriptStateCaddy(OndixRegression::ScriptCore& core,
                                                                                  IAutomationHost* host);
void SetScriptAssertHook(OndixRegression::RegressionAssertHook* hook);
