#pragma once
// CToolPresetsTabDlg: the Tool Presets tab. Its gallery window is the one the tool-preset
// command target works on while the tab exists; the buttons and a chosen preset reach that
// target, which observes the tab.
#include "src/panels/galleries/GalleryTabDlg.h"
#include "src/dialogs/base/StudioTabRegistry.h"

class CToolPresetsTabDlg : public CGalleryTabDlg {
public:
    CToolPresetsTabDlg();
    ~CToolPresetsTabDlg() override;
};

// Files the tab under its pane id.
void RegisterToolPresetsTab(StudioTabRegistry& registry);
