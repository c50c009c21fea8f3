/*
 * Builds a Lua state with its own allocator and a reduced set of libraries, then compiles and runs
 * chunks on it under a count hook. The constructor stores the session's address in the registry,
 * because the static callbacks get only a lua_State and find their session through SessionOf.
 * During a run the hook and the string functions call CheckLimits, which raises the text in
 * m_endMessage as a Lua error. The wrapped pcall, xpcall and coroutine.resume look at that text
 * after a failure and raise it again, so the error climbs to the lua_pcall in Run.
 */
#include "platform/regression/LuaSession.h"

#include "platform/regression/LuaBoundedStrings.h"
#include "platform/regression/LuaManager.h"
#include "platform/ui/InputBlockingWait.h"

#include <QCoreApplication>

#include <lua.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace OndixRegression {

namespace {

// The registry key of the state's session, which coroutines reach through the registry they
// share with the state.
char g_sessionKey;

// Lua instructions between two calls of the hook. A call into C counts as part of one instruction
// however long it takes.
constexpr int kHookCount = 10000;
// What one script's Lua values may take; past it Lua raises "not enough memory".
constexpr std::size_t kMemoryLimit = std::size_t(1) << 30;
// How often the windows answer while a script runs.
constexpr auto kPumpInterval = std::chrono::milliseconds(100);

// Lua's allocator callback: a new size of 0 frees, anything else allocates, grows or shrinks. The
// running total lives in the session's m_memory, so the session must outlive the state and stay at
// its address.
void* Allocate(void* used, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto& total = *static_cast<std::size_t*>(used);
    if (newSize == 0) {
        std::free(block);
        total -= oldSize;
        return nullptr;
    }
    // Only growth is refused, since Lua relies on shrinking to succeed. With a total of
    // 1073741000, growing a block from 800 to 2000 bytes would give 1073742200, past the limit of
    // 1073741824, so Lua gets null and keeps the old block.
    if (newSize > oldSize && total - oldSize + newSize > kMemoryLimit) return nullptr;
    void* grown = std::realloc(block, newSize);
    // A failed realloc leaves the old block in place, so the total must still count it.
    if (grown) total = total - oldSize + newSize;
    return grown;
}

// Lua 5.1 openers must be called through Lua with the library name as argument. They set their
// globals themselves, so the result is dropped.
void OpenLibrary(lua_State* state, const char* name, lua_CFunction open)
{
    lua_pushcfunction(state, open);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

// A global that is missing or not a table is left alone; the final pop takes off whatever
// lua_getglobal pushed, so the stack is balanced either way.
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
    // In Lua 5.1 the base library also creates the coroutine table, which GuardProtectedCalls
    // changes later.
    OpenLibrary(state, "", luaopen_base);
    OpenLibrary(state, LUA_TABLIBNAME, luaopen_table);
    OpenLibrary(state, LUA_STRLIBNAME, luaopen_string);
    OpenLibrary(state, LUA_MATHLIBNAME, luaopen_math);
    OpenLibrary(state, LUA_OSLIBNAME, luaopen_os);
    // load and loadstring would also accept precompiled code from inside a script, which Run
    // refuses for the script itself.
    for (const char* name : {"dofile", "loadfile", "load", "loadstring", "module", "require"}) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    for (const char* name : {"execute", "exit", "getenv", "remove", "rename", "setlocale", "tmpname"}) RemoveField(state, "os", name);
}

// Lets the windows paint and take Escape for a moment, holding other input back.
void LetWindowsAnswer(bool& escaped)
{
    // Without a Qt application there are no windows to serve, and the run is bounded by its time
    // limit alone.
    if (!QCoreApplication::instance()) return;
    bool answered = false;
    RunInputBlockingWait([&] { return answered; }, [&] { answered = true; }, [&] { escaped = true; }, 1);
}

} // namespace

// The order matters: the registry entry comes before anything that may look up the session, the
// bounded string functions replace those of the opened string library, and the bindings come last,
// onto a finished state. Without a manager or memory m_state stays null, and Run reports that.
LuaSession::LuaSession(const LuaManager* manager, std::chrono::seconds timeLimit) : m_timeLimit(timeLimit)
{
    if (!manager) return;
    m_state = lua_newstate(Allocate, &m_memory);
    if (!m_state) return;
    lua_pushlightuserdata(m_state, &g_sessionKey);
    lua_pushlightuserdata(m_state, this);
    lua_rawset(m_state, LUA_REGISTRYINDEX);
    OpenSafeLibraries(m_state);
    OpenBoundedStringFunctions(m_state, &LuaSession::CheckLimits, kMemoryLimit);
    GuardProtectedCalls();
    manager->ApplyBindings(m_state);
}

// Closing the state runs its remaining finalizers and frees through Allocate, which still needs
// m_memory; members are destroyed only after this body.
LuaSession::~LuaSession()
{
    if (m_state) lua_close(m_state);
}

// Gives null when the registry has no entry, as lua_touserdata does for nil. The stack is left as
// it was.
LuaSession* LuaSession::SessionOf(lua_State* state)
{
    lua_pushlightuserdata(state, &g_sessionKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
    auto* session = static_cast<LuaSession*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return session;
}

// Once m_endMessage is set it stays until the next Run clears it, so later checks keep ending the
// script. Escape wins over the time limit when both apply.
bool LuaSession::MustEnd()
{
    const auto now = std::chrono::steady_clock::now();
    if (now >= m_nextPump) {
        LetWindowsAnswer(m_escaped);
        // Counted from after the windows answered, so a slow repaint still leaves the script a
        // full interval.
        m_nextPump = std::chrono::steady_clock::now() + kPumpInterval;
    }
    if (m_escaped) m_endMessage = "script stopped by the user (Escape)";
    else if (now >= m_deadline)
        m_endMessage = "script ran past its time limit of " + std::to_string(m_timeLimit.count()) + " seconds";
    return !m_endMessage.empty();
}

// Outside a run nothing is raised, because no lua_pcall of Run would be there to catch it. When
// the script must end, luaL_error jumps away and does not return.
void LuaSession::CheckLimits(lua_State* state)
{
    LuaSession* session = SessionOf(state);
    if (!session || !session->m_running || !session->MustEnd()) return;
    luaL_error(state, "%s", session->m_endMessage.c_str());
}

void LuaSession::CountHook(lua_State* state, lua_Debug*) { CheckLimits(state); }

// Returns normally after an ordinary script error. The decision rests on m_endMessage and not on
// the error value, which a script can replace.
void LuaSession::PassOnEnd(lua_State* state)
{
    const LuaSession* session = SessionOf(state);
    if (!session || session->m_endMessage.empty()) return;
    lua_pushstring(state, session->m_endMessage.c_str());
    lua_error(state);
}

// For pcall(f, 1, 2) the stack holds 3 values, so 2 are arguments. Afterwards it holds just the
// results, or one error value, and the status is inserted below them.
int LuaSession::GuardedPcall(lua_State* state)
{
    luaL_checkany(state, 1);
    const int status = lua_pcall(state, lua_gettop(state) - 1, LUA_MULTRET, 0);
    if (status != 0) PassOnEnd(state);
    lua_pushboolean(state, status == 0);
    lua_insert(state, 1);
    return lua_gettop(state);
}

int LuaSession::GuardedErrorHandler(lua_State* state)
{
    // An error raised from the count hook leaves hooks off while the handler runs, so a handler
    // that does not return could never be stopped: once the script has to end, it is not run.
    const LuaSession* session = SessionOf(state);
    // Hands back the error value unchanged.
    if (session && !session->m_endMessage.empty()) return 1;
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

// Extra arguments are cut off, as in Lua 5.1, which leaves the script's handler on top to become
// the closure's upvalue. The closure then sits in slot 1 during the call, and the status takes
// that slot over afterwards.
int LuaSession::GuardedXpcall(lua_State* state)
{
    luaL_checkany(state, 2);
    lua_settop(state, 2);
    lua_pushcclosure(state, GuardedErrorHandler, 1);
    lua_insert(state, 1); // the handler under the function
    const int status = lua_pcall(state, 0, LUA_MULTRET, 1);
    if (status != 0) PassOnEnd(state);
    lua_pushboolean(state, status == 0);
    lua_replace(state, 1);
    return lua_gettop(state);
}

// The original coroutine.resume, kept as upvalue 1, reports a failure as a first result of false
// instead of raising it, so that result is tested here.
int LuaSession::GuardedResume(lua_State* state)
{
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    if (!lua_toboolean(state, 1)) PassOnEnd(state);
    return lua_gettop(state);
}

// Needs the base library opened before, as it overwrites its globals and wraps the existing
// resume. coroutine.wrap needs no guard because it passes errors on by itself.
void LuaSession::GuardProtectedCalls()
{
    lua_pushcfunction(m_state, GuardedPcall);
    lua_setglobal(m_state, "pcall");
    lua_pushcfunction(m_state, GuardedXpcall);
    lua_setglobal(m_state, "xpcall");
    lua_getglobal(m_state, LUA_COLIBNAME);
    if (lua_istable(m_state, -1)) {
        lua_getfield(m_state, -1, "resume");
        lua_pushcclosure(m_state, GuardedResume, 1);
        lua_setfield(m_state, -2, "resume");
    }
    lua_pop(m_state, 1);
}

// Can be called again on the same session: the limits start afresh, while globals set by earlier
// chunks remain. The error text is written only on failure, and the Lua stack returns to its
// earlier height.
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
    // The "@" tells Lua that the name is a file name, so messages begin like "test.lua:3:".
    if (luaL_loadbuffer(m_state, chunk.data(), chunk.size(), ("@" + chunkName).c_str()) != 0) {
        error = lua_tostring(m_state, -1) ? lua_tostring(m_state, -1) : "load error";
        lua_settop(m_state, top);
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    m_deadline = start + m_timeLimit;
    m_nextPump = start + kPumpInterval;
    m_escaped = false;
    m_endMessage.clear();
    m_running = true;
    lua_sethook(m_state, CountHook, LUA_MASKCOUNT, kHookCount);
    const int status = lua_pcall(m_state, 0, 0, 0);
    lua_sethook(m_state, nullptr, 0, 0);
    m_running = false;
    if (status != 0) {
        // The text belongs to Lua, so it is copied before lua_settop drops it. A script may raise
        // a table, for which lua_tostring gives null.
        const char* message = lua_tostring(m_state, -1);
        error = message ? message : "error object is not a string";
    }
    lua_settop(m_state, top);
    return status == 0;
}

// Binary mode keeps the bytes as they are in the file, so the test for precompiled chunks in Run
// sees its true start.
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
