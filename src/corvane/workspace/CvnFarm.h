#pragma once
// CvnFarm: the dock farm of the session's frame: the palette panes and the media list, drawn by
// the workspace's dock renderer, telling the frame when the user folds a field away or brings
// it back; a pane's menu manages the favourites.
#include "platform/ui/dock/DockFarm.h"

#include <functional>

namespace OndixCorvane {

class CvnFarm : public OUI::Dock::Farm {
public:
    explicit CvnFarm(QMainWindow& frame) : Farm(frame) {}

    std::unique_ptr<OUI::Dock::Renderer> CreateRenderer() override;
    void OnFieldCollapsed(int fieldId, bool collapsed) override
    {
        if (m_onFieldCollapsed) m_onFieldCollapsed(fieldId, collapsed);
    }

    // A pane's menu: "Manage Favourites..." (command 1319), which the frame's owner answers.
    std::vector<OUI::Dock::PaneMenuItem> GetPaneMenu(OUI::Dock::Pane* pane) override;
    void OnPaneMenuCommand(OUI::Dock::Pane*, UINT command) override
    {
        if (m_onCommand) m_onCommand(command);
    }

    std::function<void(int fieldId, bool collapsed)> m_onFieldCollapsed;
    std::function<void(UINT command)> m_onCommand;
};

} // namespace OndixCorvane
