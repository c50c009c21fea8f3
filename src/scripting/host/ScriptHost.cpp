/*
 * Joins the program to the script host: the manager receives the API's open function, the command
 * factory looks class names up in ProgramCommands, and a StateCaddy puts its application proxy
 * into a session's Lua state.
 */
#include "src/scripting/host/ScriptHost.h"

#include "platform/common/Assert.h"
#include "platform/regression/LuaManager.h"
#include "platform/regression/LuaSession.h"
#include "src/scripting/host/StateCaddy.h"
#include "src/undo/core/CommandRegistry.h"

#include <lua.hpp>
#include <tolua++.h>

int tolua_ScriptApi_open(lua_State* state);

void RegisterScriptBindings(OndixRegression::LuaManager& manager)
{
    manager.RegisterBindingFunc(tolua_ScriptApi_open);
    OndixRegression::SetCommandFactory([](const std::string& className) -> Kernel::CPtr<Kernel::CRefCount> {
        // release() lets go of the new command so that the counted CPtr holds it from here on.
        return ProgramCommands().Create(className).release();
    });
}

std::unique_ptr<OndixRegressionApp::RegressionStateCaddy> CreateScriptStateCaddy(OndixRegression::ScriptCore& core,
                                                                                  IAutomationHost* host)
{
    return std::make_unique<StateCaddy>(core, host);
}

void SetScriptAssertHook(OndixRegression::RegressionAssertHook* hook) { OCSetRegressionAssertHook(hook); }

void StateCaddy::Publish(OndixRegression::LuaSession& session)
{
    lua_State* state = session.GetLuaState();
    if (!state) return;
    // Lua receives the address of m_app, not a copy, so the caddy must outlive the scripts that
    // use it.
    tolua_pushusertype(state, &m_app, "CScriptAppProxy");
    lua_setglobal(state, "app");
    session.AddVariableName("app");
}
