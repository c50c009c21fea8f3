#pragma once
// The checked reading of a main window's saved layout (the block QMainWindow::saveState
// writes). The window's own reading trusts the block: a dock-area number out of range makes it
// index past its four areas. These walk the sections as the window writes them (dock areas with
// nested splits and tab groups, panes by name, sizes and corners; floating tab groups; toolbar
// rows by area) and refuse a block when any part is out of range or the data ends early.
#include <QByteArray>

#include <optional>

namespace OUI::Dock {

// The block cut after its dock section, which must come first (version 0). The toolbar section
// after it is left out: the farm keeps no toolbar layout.
std::optional<QByteArray> CheckedDockLayout(const QByteArray& state);
// Whether the whole block, saved with the version, is within range: every section, in any
// order and as often as the window would read it, and nothing else.
bool IsSoundWindowLayout(const QByteArray& state, int version);

} // namespace OUI::Dock
