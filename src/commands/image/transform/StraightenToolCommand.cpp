/*
 * Fills the straighten slot of the transform tool commands with a factory that wraps a new
 * straighten command on each call.
 */
#include "src/commands/image/transform/StraightenToolCommand.h"

#include "src/commands/image/transform/StraightenCmd.h"
#include "src/tools/transform/TransformToolCommands.h"

void InstallStraightenToolCommand()
{
    GetTransformToolCommands().straighten = [](int angle, bool allLayers, int canvasOption) {
        return TransformToolCommands::Command(new CStraightenCmd(angle, allLayers, canvasOption));
    };
}
