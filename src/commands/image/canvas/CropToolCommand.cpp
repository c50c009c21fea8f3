/*
 * Fills the crop slot of the transform tools' command table with a function that builds a crop
 * command, the tool's destructive flag becoming delete outside.
 */
#include "src/commands/image/canvas/CropToolCommand.h"

#include "src/commands/image/canvas/CropCmd.h"
#include "src/tools/transform/TransformToolCommands.h"

void InstallCropToolCommand()
{
    GetTransformToolCommands().crop = [](const CRect& rect, double printWidth, double printHeight, int unit,
                                         bool destructive) {
        return TransformToolCommands::Command(new CCropCmd(rect, printWidth, printHeight, unit, destructive));
    };
}
