/*
 * Holds the single shared set of command makers, empty until filled.
 */
#include "src/tools/transform/TransformToolCommands.h"

TransformToolCommands& GetTransformToolCommands()
{
    static TransformToolCommands commands;
    return commands;
}
