#pragma once
// CvnFarm: the dock farm of the session's frame: the palette panes and the media list, drawn by
// the workspace's dock renderer, telling the frame when the user folds a field away or brings
// it back.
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

    std::function<void(int fieldId, bool collapsed)> m_onFieldCollapsed;
};

} // namespace OndixCorvane
