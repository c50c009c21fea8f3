/*
 * Hands out the program's single command target registry, built on first call.
 */
#include "src/tools/base/CommandTargetRegistry.h"

CommandTargetRegistry& ProgramCommandTargets()
{
    static CommandTargetRegistry registry;
    return registry;
}
