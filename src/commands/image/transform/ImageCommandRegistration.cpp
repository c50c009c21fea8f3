/*
 * Fills a command registry supplied by the caller with the image command classes, one
 * AddCommandClass call for each, and keeps no state of its own.
 */
#include "src/commands/image/transform/ImageCommandRegistration.h"

#include "src/undo/core/CommandRegistry.h"
#include "src/commands/image/canvas/CanvasSizeCmd.h"
#include "src/commands/image/canvas/CropCmd.h"
#include "src/commands/image/canvas/RevealAllCmd.h"
#include "src/commands/image/colour/AutoLevelsCmd.h"
#include "src/commands/image/colour/CalculationsCmd.h"
#include "src/commands/image/colour/SetImageColourModeCmd.h"
#include "src/commands/image/duplicate/DuplicateImageCmd.h"
#include "src/commands/image/transform/FlipCmd.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/commands/image/transform/StraightenCmd.h"

void RegisterImageCommands(CommandRegistry& registry)
{
    // The class is passed as a template argument, so its full header has to be included above. A
    // command added to this list needs both the include and a call here.
    AddCommandClass<CFlipCmd>(registry);
    AddCommandClass<CRotateCmd>(registry);
    AddCommandClass<CImageSizeCmd>(registry);
    AddCommandClass<CStraightenCmd>(registry);
    AddCommandClass<CCanvasSizeCmd>(registry);
    AddCommandClass<CCropCmd>(registry);
    AddCommandClass<RevealAllCmd>(registry);
    AddCommandClass<CSetImageColourModeCmd>(registry);
    AddCommandClass<CAutoLevelsCmd>(registry);
    AddCommandClass<CalculationsCmd>(registry);
    AddCommandClass<CDuplicateImageCmd>(registry);
}
