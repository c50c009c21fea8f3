/*
 * Opens the generated bindings, then gives the blend mode's metatable a collector that frees
 * values with the delete that matches their new.
 */
#include "platform/regression/RegressionTypesOpen.h"

#include "platform/raster/BlendMode.h"

#include <lua.hpp>
#include <tolua++.h>

int tolua_RegressionTypes_open(lua_State* state);

namespace OndixRegression {

namespace {

int CollectBlendMode(lua_State* state)
{
    delete static_cast<BlendMode::Type*>(tolua_tousertype(state, 1, nullptr));
    return 0;
}

} // namespace

int OpenRegressionTypes(lua_State* state)
{
    const int result = tolua_RegressionTypes_open(state);
    luaL_getmetatable(state, "BlendMode::Type");
    // Without a registered metatable the lookup leaves nil, which cannot take the field; either
    // way one value is left to pop.
    if (lua_istable(state, -1)) {
        lua_pushstring(state, ".collector");
        lua_pushcfunction(state, CollectBlendMode);
        lua_rawset(state, -3);
    }
    lua_pop(state, 1);
    return result;
}

} // namespace OndixRegression
