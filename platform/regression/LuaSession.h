#pragma once
// LuaSession: one script run in a Lua state of its own. The state has the base, table,
// string and math libraries and the clock and date of os; nothing that reads or writes files
// or starts programs, and its values take at most 1 GB. The bindings are registered on it,
// then the state caddy publishes its globals. A count hook ends a script that runs past its
// time limit.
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

    std::size_t m_memory = 0; // bytes the Lua state holds, at most 1 GB
    lua_State* m_state = nullptr;
    std::chrono::seconds m_timeLimit;
    std::chrono::steady_clock::time_point m_deadline;
    std::vector<std::string> m_variables;
};

} // namespace OndixRegression
