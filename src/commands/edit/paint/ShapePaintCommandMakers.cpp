/*
 * Fills the two slots of the shape tools' shared command table with lambdas that build the drawing
 * commands, so the tools need not know the classes. The lambdas only create a command and hand it
 * to the caller.
 */
#include "src/commands/edit/paint/ShapePaintCommandMakers.h"

#include "src/commands/edit/paint/DrawLineCmd.h"
#include "src/commands/edit/paint/DrawShapeCmd.h"
#include "src/tools/vector/ShapePaintCommands.h"

void InstallShapePaintCommands()
{
    // The shape is moved into the command, which then owns it.
    GetShapePaintCommands().shape = [](std::unique_ptr<O2DQuickShape> shape, const CRect& units, bool antialiased,
                                       int opacity, int blendMode) {
        return ShapePaintCommands::Command(
            new CDrawShapeCmd(std::move(shape), units, antialiased, opacity, DWORD(blendMode)));
    };
    GetShapePaintCommands().line = [](CPoint start, CPoint end, int width, bool antialiased, int opacity,
                                      int blendMode) {
        return ShapePaintCommands::Command(new CDrawLineCmd(start, end, width, antialiased, opacity, DWORD(blendMode)));
    };
}
