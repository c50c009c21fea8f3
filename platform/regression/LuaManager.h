#pragma once
// LuaManager: the binding functions registered with the host, run on every Lua state it opens.
#include <vector>

struct lua_State;

namespace OndixRegression {

using BindingFunc = int (*)(lua_State*);

class LuaManager {
public:
    void RegisterBindingFunc(BindingFunc function) { m_bindings.push_back(function); }
    // Runs every registered function on the state, in the order registered.
    void ApplyBindings(lua_State* state) const;

private:
    std::vector<BindingFunc> m_bindings;
};

} // namespace OndixRegression
