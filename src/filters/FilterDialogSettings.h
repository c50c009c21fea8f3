#pragma once
// What the common filter dialog remembers in the user's registry: its top-left corner on screen
// ("FilterDlgPosition" in "Preferences"), and whether the preview pane shows, per panel
// ("ShowFilterPreviewWindow" in the panel's own section). Without a registry nothing is read
// or written.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <optional>

namespace FilterDialogSettings {

// The remembered top-left corner, when one is stored.
std::optional<CPoint> LoadPosition();
void SavePosition(CPoint topLeft);

// The pane's remembered state in the section whose name is the string sectionId (-1: none).
// Read only for a panel that restores it; absent or not read means hidden.
bool LoadPaneShown(UINT sectionId, bool panelRestoresPane);
// Nothing is written without a section.
void SavePaneShown(UINT sectionId, bool shown);

} // namespace FilterDialogSettings
