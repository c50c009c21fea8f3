#pragma once
// The display switches of the main window's active document view, as the preferences ask for
// them. The application installs it once: GetPreferences().SetActiveViewDisplay(&GetActiveViewDisplay()).
#include "src/settings/ActiveViewDisplay.h"

const IActiveViewDisplay& GetActiveViewDisplay();
