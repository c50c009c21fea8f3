/*
 * Keeps one shared set of paint command makers, empty until installed.
 */
#include "src/tools/vector/ShapePaintCommands.h"

ShapePaintCommands& GetShapePaintCommands()
{
    static ShapePaintCommands commands;
    return commands;
}
