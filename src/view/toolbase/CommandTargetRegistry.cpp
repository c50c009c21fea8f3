/*
 * Holds the program's single command target registry, built on first use.
 */
#include "src/view/toolbase/CommandTargetRegistry.h"

CommandTargetRegistry& ProgramCommandTargets()
{
    static CommandTargetRegistry registry;
    return registry;
}
