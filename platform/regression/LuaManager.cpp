/*
 * Calls each stored binding directly on the state and ignores its return value.
 */
#include "platform/regression/LuaManager.h"

namespace OndixRegression {

void LuaManager::ApplyBindings(lua_State* state) const
{
    for (BindingFunc function : m_bindings) function(state);
}

} // namespace OndixRegression
