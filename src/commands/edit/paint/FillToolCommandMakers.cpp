/*
 * Connects the fill tools to the commands that carry out their work. The three makers are stored
 * in the shared FillToolCommands object, so the tools can create commands without including their
 * classes. Installing must come before a tool calls a maker; a second call just assigns the same
 * makers again.
 */
#include "src/commands/edit/paint/FillToolCommandMakers.h"

#include "src/commands/edit/paint/FloodEraseCmd.h"
#include "src/commands/edit/paint/FloodFillCmd.h"
#include "src/commands/edit/paint/GradientFillCmd.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/tools/fill/FillToolCommands.h"
#include "src/util/bitmap/LockedBitmap.h"

void InstallFillToolCommands()
{
    using Command = FillToolCommands::Command;
    FillToolCommands& commands = GetFillToolCommands();
    commands.gradient = [](std::unique_ptr<CGradientFill> fill, int opacity, int blendMode) {
        // The command takes over the gradient; the caller's pointer is empty afterwards.
        return Command(new CGradientFillCmd(std::move(fill), opacity, DWORD(blendMode)));
    };
    commands.flood = [](CTavrinDoc* document, const FloodFillRequest& request) {
        // The request is copied by name into the command's own settings, so the two structures can
        // be laid out differently. The seed and the pattern go to the constructor separately.
        FloodFillSettings settings;
        settings.tolerance = request.tolerance;
        settings.fillType = request.fillSource;
        settings.opacity = request.opacity;
        settings.blendMode = DWORD(request.blendMode);
        settings.antialiased = request.antialiased;
        settings.contiguous = request.contiguous;
        settings.sampleMerged = request.sampleMerged;
        return Command(new CFloodFillCmd(document, request.seed, settings, request.pattern));
    };
    commands.floodErase = [](CPoint seed, int tolerance, int opacity, bool antialiased, bool contiguous, bool sampleMerged) {
        // Two ints and three bools follow each other here, so a swapped pair would still compile;
        // keep the order of the constructor.
        return Command(new CFloodEraseCmd(seed, tolerance, opacity, antialiased, contiguous, sampleMerged));
    };
}
