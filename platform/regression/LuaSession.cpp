#include "platform/regression/LuaSession.h"

#include "platform/regression/LuaManager.h"

#include <lua.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace OndixRegression {

namespace {

// The session of each state, for the count hook.
std::map<lua_State*, LuaSession*>& Sessions()
{
    static std::map<lua_State*, LuaSession*> sessions;
    return sessions;
}

constexpr int kHookCount = 10000;
// What one script's Lua values may take; past it Lua raises "not enough memory".
constexpr std::size_t kMemoryLimit = std::size_t(1) << 30;

void* Allocate(void* used, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto& total = *static_cast<std::size_t*>(used);
    if (newSize == 0) {
        std::free(block);
        total -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && total - oldSize + newSize > kMemoryLimit) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) total = total - oldSize + newSize;
    return grown;
}

void OpenLibrary(lua_State* state, const char* name, lua_CFunction open)
{
    lua_pushcfunction(state, open);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

void RemoveField(lua_State* state, const char* table, const char* field)
{
    lua_getglobal(state, table);
    if (lua_istable(state, -1)) {
        lua_pushnil(state);
        lua_setfield(state, -2, field);
    }
    lua_pop(state, 1);
}

// The standard libraries a script needs, without files, programs or C modules.
void OpenSafeLibraries(lua_State* state)
{
    OpenLibrary(state, "", luaopen_base);
    OpenLibrary(state, LUA_TABLIBNAME, luaopen_table);
    OpenLibrary(state, LUA_STRLIBNAME, luaopen_string);
    OpenLibrary(state, LUA_MATHLIBNAME, luaopen_math);
    OpenLibrary(state, LUA_OSLIBNAME, luaopen_os);
    for (const char* name : {"dofile", "loadfile", "load", "loadstring", "module", "require"}) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    for (const char* name : {"execute", "exit", "getenv", "remove", "rename", "setlocale", "tmpname"}) RemoveField(state, "os", name);
}

} // namespace

LuaSession::LuaSession(const LuaManager* manager, std::chrono::seconds timeLimit) : m_timeLimit(timeLimit)
{
    if (!manager) return;
    m_state = lua_newstate(Allocate, &m_memory);
    if (!m_state) return;
    Sessions()[m_state] = this;
    OpenSafeLibraries(m_state);
    manager->ApplyBindings(m_state);
}

LuaSession::~LuaSession()
{
    if (!m_state) return;
    Sessions().erase(m_state);
    lua_close(m_state);
}

void LuaSession::CountHook(lua_State* state, lua_Debug*)
{
    auto it = Sessions().find(state);
    if (it == Sessions().end() || std::chrono::steady_clock::now() < it->second->m_deadline) return;
    luaL_error(state, "script ran past its time limit of %d seconds", int(it->second->m_timeLimit.count()));
}

bool LuaSession::Run(const std::string& chunk, const std::string& chunkName, std::string& error)
{
    if (!m_state) {
        error = "no Lua state";
        return false;
    }
    // Precompiled chunks are refused: Lua does not check them and a damaged one corrupts memory.
    if (chunk.compare(0, sizeof LUA_SIGNATURE - 1, LUA_SIGNATURE) == 0) {
        error = chunkName + ": precompiled scripts are not run";
        return false;
    }
    const int top = lua_gettop(m_state);
    if (luaL_loadbuffer(m_state, chunk.data(), chunk.size(), ("@" + chunkName).c_str()) != 0) {
        error = lua_tostring(m_state, -1) ? lua_tostring(m_state, -1) : "load error";
        lua_settop(m_state, top);
        return false;
    }
    m_deadline = std::chrono::steady_clock::now() + m_timeLimit;
    lua_sethook(m_state, CountHook, LUA_MASKCOUNT, kHookCount);
    const int status = lua_pcall(m_state, 0, 0, 0);
    lua_sethook(m_state, nullptr, 0, 0);
    if (status != 0) {
        const char* message = lua_tostring(m_state, -1);
        error = message ? message : "error object is not a string";
    }
    lua_settop(m_state, top);
    return status == 0;
}

bool LuaSession::RunFile(const std::filesystem::path& script, std::string& error)
{
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        error = "cannot open " + script.string();
        return false;
    }
    const std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Run(chunk, script.string(), error);
}

} // namespace OndixRegression
