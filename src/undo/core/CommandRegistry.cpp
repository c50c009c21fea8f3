/*
 * Holds the single command registry that the whole program shares.
 */
#include "src/undo/core/CommandRegistry.h"

CommandRegistry& ProgramCommands()
{
    // Built on the first call, so it exists whenever a caller asks.
    static CommandRegistry registry;
    return registry;
}
