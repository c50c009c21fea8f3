#pragma once
// The commands the picker tools finish with. They belong to the command layer above the
// tools, which installs a maker for each at start-up; a maker that is not installed gives no
// command, and the picker then changes nothing.
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>

class CCmd;
class CFilterParams;

struct PickerCommands {
    using Command = Kernel::CPtr<CCmd>;
    // Sets the foreground colour, or the background colour, to a COLORREF.
    std::function<Command(COLORREF colour, bool background)> colour;
    // Gives the active adjustment layer these parameters.
    std::function<Command(std::unique_ptr<CFilterParams> params)> adjustmentParams;
};

PickerCommands& GetPickerCommands();
