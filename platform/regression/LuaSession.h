#pragma once
// LuaSession: one script run in a Lua state of its own. The state has the base, table,
// string and math libraries and the clock and date of os; nothing that reads or writes files
// or starts programs, and its values take at most 1 GB. The bindings are registered on it,
// then the state caddy publishes its globals.
// A script ends where it is when it runs past its time limit or the user presses Escape: a
// count hook checks between Lua instructions (in coroutines too), and the string functions
// that can run long inside C check as they work (LuaBoundedStrings). pcall, xpcall and
// coroutine.resume cannot catch that end. While the script runs, the windows of a program
// with a user interface keep painting every tenth of a second or so, with input held back
// except Escape.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct lua_State;
struct lua_Debug;

namespace OndixRegression {

class LuaManager;

class LuaSession {
public:
    // A session without a manager has no Lua state.
    LuaSession(const LuaManager* manager, std::chrono::seconds timeLimit);
    ~LuaSession();
    LuaSession(const LuaSession&) = delete;
    LuaSession& operator=(const LuaSession&) = delete;

    lua_State* GetLuaState() const { return m_state; }
    // Tells the session that a global of that name was set.
    void AddVariableName(const std::string& name) { m_variables.push_back(name); }
    const std::vector<std::string>& GetVariableNames() const { return m_variables; }

    // Compiles and runs the chunk (Lua source only); false with the message (file and line
    // first) on a load error, a Lua error or the time limit.
    bool Run(const std::string& chunk, const std::string& chunkName, std::string& error);
    // Reads the file and runs it.
    bool RunFile(const std::filesystem::path& script, std::string& error);

private:
    static void CountHook(lua_State* state, lua_Debug* debug);
    // Raises the Lua error that ends the script when it has to end; lets the windows answer.
    static void CheckLimits(lua_State* state);
    static LuaSession* SessionOf(lua_State* state);
    // Whether the script has to end, after letting the windows answer when it is time.
    bool MustEnd();
    // Raises the error that ends the script again once it was raised.
    static void PassOnEnd(lua_State* state);
    // pcall, xpcall and coroutine.resume that pass on the error that ends the script.
    static int GuardedPcall(lua_State* state);
    static int GuardedXpcall(lua_State* state);
    // The handler xpcall is given, run only while the script may go on.
    static int GuardedErrorHandler(lua_State* state);
    static int GuardedResume(lua_State* state);
    void GuardProtectedCalls();

    std::size_t m_memory = 0; // bytes the Lua state holds, at most 1 GB
    lua_State* m_state = nullptr;
    std::chrono::seconds m_timeLimit;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::steady_clock::time_point m_nextPump;
    bool m_running = false;
    bool m_escaped = false;   // the user pressed Escape during this run
    std::string m_endMessage; // why the run has to end; empty while it may go on
    std::vector<std::string> m_variables;
};

} // namespace OndixRegression
