/*
 * Connects the paint commands to the parts of the program that use them without naming their
 * classes. RegisterPaintCommands enters the classes in the registry it is given, while the two
 * Install functions put lambdas into shared hook objects. Until those have run, the hooks do not
 * lead to the code here.
 */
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
#include "src/drawingengine/viruv/VirUVBitmapBrushTip.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushMt.h"
#include "src/tools/pickup/PickerCommands.h"
#include "src/view/toolbase/ToolManager.h"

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
    AddCommandClass<CExtractCmd>(registry);
}

void InstallPickerCommands()
{
    // The flag picks which swatch the new command sets; the command is only made here, and running
    // it is left to the caller.
    GetPickerCommands().colour = [](COLORREF colour, bool background) -> PickerCommands::Command {
        if (background) return PickerCommands::Command(new CSetBackgroundColourCmd(colour));
        return PickerCommands::Command(new CSetForegroundColourCmd(colour));
    };
}

void InstallDefineBrushHook()
{
    GetBrushCommandHooks().addBrush = [](VirUVBitmapBrushTip& tip) {
        CToolManager& tools = CToolManager::Instance();
        // The cast gives null both for a missing tool and for one that is no brush tool, so either
        // case falls back to the paintbrush.
        auto* tool = dynamic_cast<CBrushMt*>(tools.GetCurrentTool());
        if (!tool) tool = dynamic_cast<CBrushMt*>(tools.GetTool(int(ID_TOOL_PAINTBRUSH)));
        // With false, CDefineBrushCmd ends as Cancelled.
        if (!tool) return false;
        // The tool gets a clone, so the caller's tip and the tool's stay separate objects.
        const Kernel::CPtr<VirUVBrushTip> copy(tip.Clone());
        tool->SetBrushTip(copy.get());
        return true;
    };
}
