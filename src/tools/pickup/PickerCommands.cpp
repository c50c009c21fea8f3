/*
 * Holds the one shared set of command makers, created empty at the first call.
 */
#include "src/tools/pickup/PickerCommands.h"

PickerCommands& GetPickerCommands()
{
    static PickerCommands commands;
    return commands;
}
