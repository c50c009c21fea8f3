#pragma once
// Opens the host's value types in a Lua state.
struct lua_State;

namespace OndixRegression {

// The generated package, and a collector for the blend mode: tolua++ registers collectors only
// for the classes of a package, so a blend mode it made with new would be freed with free.
int OpenRegressionTypes(lua_State* state);

} // namespace OndixRegression
