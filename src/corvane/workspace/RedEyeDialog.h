#pragma once
// RedEyeDialog: the red-eye tool's panel: how to mark eyes in the view, and a button deleting
// the view's selected rectangle, enabled while one is selected.
#include "src/corvane/engine/ToolPanels.h"
#include "src/corvane/workspace/ToolDialog.h"

namespace OndixCorvane {

class RedEyeDialog : public ToolDialog, public RedEyePanel {
public:
    explicit RedEyeDialog(Corvane& session, QWidget* parent = nullptr);
    ~RedEyeDialog() override;

    // Every rectangle removed, as one undoable step.
    void Reset() override;
    // RedEyePanel.
    void Refresh() override;

    QPushButton* DeleteButton() const { return m_delete; }

private:
    QPushButton* m_delete;
};

} // namespace OndixCorvane
