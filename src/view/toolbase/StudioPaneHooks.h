#pragma once
// What code below the main frame may ask of the docking farm: show or hide a studio tab by its
// pane id, collapse a docking field (or give a collapsed one its height back), and run a tab
// header's command (collapse, expand, help, hide) on the current studio tab, and bring the
// Adjustments tab forward. The main frame
// installs them; without it they are empty and nothing happens.
#include <functional>

struct StudioPaneHooks {
    std::function<void(int paneId, bool show)> showTab;
    std::function<void(int field)> toggleField;
    std::function<void(unsigned command)> currentTabCommand;
    // Lets the Adjustments tab come forward when the next adjustment layer becomes current;
    // with showParameters it shows the tab's parameter page for the active layer now.
    std::function<void(bool showParameters)> revealAdjustmentsTab;
};
StudioPaneHooks& GetStudioPaneHooks();
