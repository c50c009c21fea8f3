/*
 * Keeps the program's single mouse tool registry, built on first use.
 */
#include "src/view/toolbase/MouseToolRegistry.h"

MouseToolRegistry& ProgramMouseTools()
{
    static MouseToolRegistry registry;
    return registry;
}
