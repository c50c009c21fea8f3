#pragma once
// What code below the main frame may ask of the docking farm: show or hide a studio tab by its
// pane id, and collapse a docking field (or give a collapsed one its height back). The main
// frame installs both; without it they are empty and nothing happens.
#include <functional>

struct StudioPaneHooks {
    std::function<void(int paneId, bool show)> showTab;
    std::function<void(int field)> toggleField;
};
StudioPaneHooks& GetStudioPaneHooks();
