#pragma once
// What the text tool's bar takes from higher layers: the text colour well (a control made for
// id 12496; without a maker the bar has no well and the text takes the foreground colour as it
// is set), and the Character tab, which follows the document updates the bar sees.
#include "platform/win/WinTypes.h"

#include <functional>

class CXTPControl;

struct TextBarHookSet {
    std::function<CXTPControl*()> colourWell;
    std::function<void(LPARAM hint)> characterTabUpdate;
};

TextBarHookSet& TextBarHooks();
