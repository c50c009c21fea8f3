#pragma once
// The string library's functions that can run long inside C, where Lua's count hook never
// fires, in versions that call a check as they work: string.find, match, gmatch and gsub
// (Lua 5.1 patterns, matched by the same rules, with the depth of nested items bounded so
// that a long pattern cannot overflow the stack) and string.rep (which also refuses a result
// past the memory a script may hold before building it). A plain find searches in linear
// time. The check raises a Lua error to stop the script; it is called at least once every
// few thousand steps of a match and every few thousand repetitions.
#include <cstddef>

struct lua_State;

namespace OndixRegression {

using LuaLimitCheck = void (*)(lua_State* state);

// Replaces the functions in the state's string table (opened before).
void OpenBoundedStringFunctions(lua_State* state, LuaLimitCheck check, std::size_t largestString);

} // namespace OndixRegression
