#pragma once
// The commands the fill tools finish with (Edit menu commands, a layer above the tools): the
// command layer installs a maker for each at start-up; without one the tool changes nothing.
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

#include <functional>
#include <memory>

class CCmd;
class CFill;
class CGradientFill;
class CTavrinDoc;
class LockedBitmap;

// What the flood fill tool hands its command.
struct FloodFillRequest {
    CPoint seed;
    int tolerance = 31;
    int fillSource = 0; // 0 the foreground colour, 1 the pattern
    int opacity = 100;
    int blendMode = 0;
    bool antialiased = true;
    bool contiguous = true;
    bool sampleMerged = false;
    Kernel::CPtr<LockedBitmap> pattern;
};

struct FillToolCommands {
    using Command = Kernel::CPtr<CCmd>;
    std::function<Command(std::unique_ptr<CGradientFill> fill, int opacity, int blendMode)> gradient;
    std::function<Command(CTavrinDoc* document, const FloodFillRequest& request)> flood;
    // Makes the area around the seed transparent.
    std::function<Command(CPoint seed, int tolerance, int opacity, bool antialiased, bool contiguous, bool sampleMerged)>
        floodErase;
    // Gives the active vector layer the fill (Layers menu command, no dialog).
    std::function<Command(std::unique_ptr<CFill> fill)> vectorFill;
};

FillToolCommands& GetFillToolCommands();
// Runs the command in a command session on the document (one undo step); false without one.
bool RunFillToolCommand(CTavrinDoc* document, Kernel::CPtr<CCmd> command);
