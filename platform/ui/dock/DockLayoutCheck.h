#pragma once
// The checked reading of a main window's saved dock layout (the block QMainWindow::saveState
// writes). The window's own reading trusts the block: a dock-area number out of range makes it
// index past its four areas. This walks the dock section as the window writes it (areas, nested
// splits and tab groups, panes by name, sizes, corners) and answers the block cut after that
// section, or nothing when any part is out of range or the data ends early. The toolbar section
// after it is left out: the farm keeps no toolbar layout.
#include <QByteArray>

#include <optional>

namespace OUI::Dock {

std::optional<QByteArray> CheckedDockLayout(const QByteArray& state);

} // namespace OUI::Dock
