#include "src/commands/edit/paint/PaintCommandRegistration.h"

#include "src/undo/core/CommandRegistry.h"
#include "src/commands/edit/paint/ColourCmds.h"
#include "src/commands/edit/paint/DefineBrushCmd.h"
#include "src/commands/edit/paint/DrawLineCmd.h"
#include "src/commands/edit/paint/ExtractCmd.h"
#include "src/commands/edit/paint/FillCmds.h"
#include "src/commands/edit/paint/FloodEraseCmd.h"
#include "src/commands/edit/paint/FloodFillCmd.h"
#include "src/commands/edit/paint/GradientFillCmd.h"
#include "src/commands/edit/paint/PictureBrushCmds.h"
#include "src/tools/pickup/PickerCommands.h"

void RegisterPaintCommands(CommandRegistry& registry)
{
    AddCommandClass<CFillCmd>(registry);
    AddCommandClass<CStrokeCmd>(registry);
    AddCommandClass<CFloodFillCmd>(registry);
    AddCommandClass<CFloodEraseCmd>(registry);
    AddCommandClass<CGradientFillCmd>(registry);
    AddCommandClass<CDrawLineCmd>(registry);
    AddCommandClass<CSetForegroundColourCmd>(registry);
    AddCommandClass<CSetBackgroundColourCmd>(registry);
    AddCommandClass<CResetColourSwatchesCmd>(registry);
    AddCommandClass<CSwapColourSwatchesCmd>(registry);
    AddCommandClass<CDefineBrushCmd>(registry);
    AddCommandClass<CCreatePatternCmd>(registry);
    AddCommandClass<CCreatePictureBrushCmd>(registry);
    AddCommandClass<CLoadPictureTubeCmd>(registry);
    AddCommandClass<CExtractCmd>(registry);
}

void InstallPickerCommands()
{
    GetPickerCommands().colour = [](COLORREF colour, bool background) -> PickerCommands::Command {
        if (background) return PickerCommands::Command(new CSetBackgroundColourCmd(colour));
        return PickerCommands::Command(new CSetForegroundColourCmd(colour));
    };
}
