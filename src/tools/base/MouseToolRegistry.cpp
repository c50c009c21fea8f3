/*
 * Hands out the program's single mouse tool registry, built on first call.
 */
#include "src/tools/base/MouseToolRegistry.h"

MouseToolRegistry& ProgramMouseTools()
{
    static MouseToolRegistry registry;
    return registry;
}
