#pragma once
// The filter stack's layout as plain arithmetic: where the header bars and the panel hosts go
// in the stack's client area, whether the scroll bar shows and with what range, and, while a
// tool mode is active, where the tool header and the tool panel go. The stack window applies
// the answer to its windows.
#include "platform/win/Geometry.h"

#include <vector>

namespace OndixCorvane {

struct StackHostSize {
    int height = 0;
    bool temporary = false;
};

struct StackLayoutInput {
    CRect client;                 // the stack window's client rectangle
    int hostAreaWidth = 0;        // the width left of the scroll bar
    int windowWidth = 0;          // the stack window's width
    bool palette = false;         // palette layout: no side insets
    bool reverse = false;         // hosts laid out last first
    int pluginHeader = -1;        // the header bar's height, -1 without one
    int temporaryHeader = -1;     // the trial zone header's height, -1 without one
    std::vector<StackHostSize> hosts;
    bool toolShown = false;       // a tool panel replaces the stack
    bool modeActive = false;      // a tool mode is active
    int toolHeader = 0;           // the tool header's height
    int toolWrapper = 0;          // the tool panel wrapper's height
    // Scrolling: keep the present range and position; scroll to the end; keep the position
    // near the end when the stack shrinks.
    bool keepScroll = false;
    bool scrollToEnd = false;
    bool preserveScrollPos = false;
    int scrollPos = 0;
    int scrollMax = 0;
};

struct StackLayout {
    bool scrollShown = false;
    int scrollMax = 0; // the range runs from 0
    int scrollPage = 0;
    int scrollPos = 0;
    CRect permanentColumn, temporaryColumn; // unscrolled
    CRect permanentBand, temporaryBand;     // client coordinates
    CRect pluginHeader, temporaryHeader;    // empty without the bar
    bool dropTemporaryHeader = false;       // the trial zone holds no host any more
    std::vector<CRect> hosts;               // in the input's order; empty when not placed
    std::vector<bool> borders;              // whether each host draws its bottom border
    CRect toolHeaderRect, toolRect;
};

// Side inset of the stack: none in the palette layout.
inline int StackInset(bool palette) { return palette ? 0 : 2; }

struct ToolRects {
    CRect header, tool;
};
ToolRects CalculateToolRect(const CRect& client, bool palette, int toolHeader, int toolWrapper, bool modeActive);

StackLayout LayoutStack(const StackLayoutInput& in);

// The stack's new order (old indices) when the panel at dragged is dropped at y (client
// coordinates): before the first panel whose top lies below y or before the first temporary
// panel, whichever comes first; last when neither comes.
std::vector<int> DropOrder(const std::vector<int>& tops, const std::vector<bool>& temporary, int dragged, int y);

} // namespace OndixCorvane
