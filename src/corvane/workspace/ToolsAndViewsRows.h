#pragma once
// The buttons of the tools-and-views bar, in order, and which of them a session's settings
// show: the tools, undo and redo, the views, the zooms with the zoom box, mask and histogram,
// in groups. The four before-and-after views may share one split button that shows the view
// last chosen.
#include "platform/win/WinTypes.h"
#include "src/corvane/engine/CorvaneCommandIds.h"

#include <vector>

namespace OndixCorvane {

struct UISettings;

struct BarRow {
    int command;     // 0: a group ends here
    UINT icon;       // the library picture of the button; 0 for the zoom box
    const char* style; // the button's style class
};

struct BarItem {
    BarRow row;
    bool beginGroup = false;
    bool viewsPopup = false; // the split button standing for the four views
};

// Every row of the bar, in order.
const std::vector<BarRow>& BarRows();
// The row of a command, or null.
const BarRow* FindBarRow(int command);
// Whether a command is one of the four before-and-after views.
bool IsViewsCommand(int command);
// The buttons shown for the settings (null: every button, the views as one split button
// showing viewsCommand). A group never begins twice in a row.
std::vector<BarItem> BarItemsFor(const UISettings* settings, int viewsCommand);

} // namespace OndixCorvane
