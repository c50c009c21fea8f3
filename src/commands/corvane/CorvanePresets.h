#pragma once
// The two kinds of photo-workspace session the program runs: Quenvel, the full correction
// workspace with its tools, and the Filter Gallery, a workspace without tools that shows the
// effects catalogue. Each preset overwrites its fields of a freshly constructed settings
// record and leaves the others at the record's defaults.
#include "src/corvane/engine/UISettings.h"

// The program's names of the two sessions.
constexpr UINT IDS_QUENVEL = 5117;
constexpr UINT IDS_FILTER_GALLERY = 1246;

void SetQuenvelUISettings(OndixCorvane::UISettings& settings);
void SetFilterGalleryUISettings(OndixCorvane::UISettings& settings);
