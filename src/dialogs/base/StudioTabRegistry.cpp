/*
 * Creates the registry on first use, so it exists whenever a registration asks for it.
 */
#include "src/dialogs/base/StudioTabRegistry.h"

StudioTabRegistry& ProgramStudioTabs()
{
    static StudioTabRegistry registry;
    return registry;
}
