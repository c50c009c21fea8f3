#include "src/commands/edit/paint/PaintCommandRegistration.h"

#include "src/commands/edit/paint/ColourCmds.h"
#include "src/commands/edit/paint/DefineBrushCmd.h"
#include "src/commands/edit/paint/DrawLineCmd.h"
#include "src/commands/edit/paint/ExtractCmd.h"
#include "src/commands/edit/paint/FillCmds.h"
#include "src/commands/edit/paint/FloodFillCmd.h"
#include "src/commands/edit/paint/GradientFillCmd.h"
#include "src/tools/pickup/PickerCommands.h"

namespace {
template <class Command>
void AddPaintCommand(CommandRegistry& registry)
{
    registry.Add(Command::GetThisClass()->m_lpszClassName, [] { return std::make_unique<Command>(); });
}
} // namespace

void RegisterPaintCommands(CommandRegistry& registry)
{
    AddPaintCommand<CFillCmd>(registry);
    AddPaintCommand<CStrokeCmd>(registry);
    AddPaintCommand<CFloodFillCmd>(registry);
    AddPaintCommand<CGradientFillCmd>(registry);
    AddPaintCommand<CDrawLineCmd>(registry);
    AddPaintCommand<CSetForegroundColourCmd>(registry);
    AddPaintCommand<CSetBackgroundColourCmd>(registry);
    AddPaintCommand<CResetColourSwatchesCmd>(registry);
    AddPaintCommand<CSwapColourSwatchesCmd>(registry);
    AddPaintCommand<CDefineBrushCmd>(registry);
    AddPaintCommand<CCreatePatternCmd>(registry);
    AddPaintCommand<CExtractCmd>(registry);
}

void InstallPickerCommands()
{
    GetPickerCommands().colour = [](COLORREF colour, bool background) -> PickerCommands::Command {
        if (background) return PickerCommands::Command(new CSetBackgroundColourCmd(colour));
        return PickerCommands::Command(new CSetForegroundColourCmd(colour));
    };
}
