#pragma once
// What the text tool's bar takes from higher layers: the text colour well (a control for id
// 12496 that sends WM_COMMAND 12496 to the main window when the user changes its colour;
// without a maker the bar has no well and the text takes the foreground colour as it is set),
// and the Character tab, which follows the document updates the bar sees.
#include "platform/win/WinTypes.h"

#include <functional>
#include <optional>

class CXTPControl;

struct TextBarHookSet {
    std::function<CXTPControl*()> colourWell;
    // The colour (0x00BBGGRR) of a well made by colourWell; false for another control.
    std::function<bool(const CXTPControl&, COLORREF&)> wellColour;
    // Shows a colour in the well without telling anyone; none shows it indeterminate.
    std::function<void(CXTPControl&, std::optional<COLORREF>)> showWellColour;
    std::function<void(LPARAM hint)> characterTabUpdate;
};

TextBarHookSet& TextBarHooks();
