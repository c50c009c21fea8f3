#pragma once
// ToolColumn: the session dialog's column during a tool session. When the session starts a
// tool mode it lays the tool's header and panel (in a scrolling host) over the filter stack;
// when the mode ends they go and the stack shows again. The panels are made once and kept for
// every session of their tool.
#include "src/corvane/engine/ToolPanels.h"
#include "src/corvane/workspace/ToolDialog.h"

#include <QObject>

#include <functional>
#include <memory>

namespace OndixCorvane {

class CropToolDialog;
class MaskDialog;
class RedEyeDialog;
class SpotDialog;

class ToolColumn : public QObject, public ToolSessionHost {
public:
    // Installs itself as the session's tool host over the column (the filter stack's window).
    ToolColumn(Corvane& session, QWidget& column);
    ~ToolColumn() override;

    // ToolSessionHost. The mask panel starts its session as it shows, and fails the mode when
    // it cannot work on the image.
    bool StartTool(int mode) override;
    void EndTool(int mode) override;
    void CommitTool(int mode) override;

    // The panel of a tool mode (null for other modes) and the one shown now (null: none).
    ToolDialog* GetToolDialog(int mode) const;
    ToolDialog* GetActive() const;
    MaskDialog& GetMaskDialog() const { return *m_mask; }
    CToolHeader& GetHeader() const { return *m_header; }

    // A panel's Accept or Cancel: the session dialog ends the tool session.
    std::function<void(ToolDialog::Ending)> m_onEnd;
    // A tool session started (true) or ended (false).
    std::function<void(bool)> m_onShown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();

    Corvane& m_session;
    QWidget& m_column;
    CToolHeader* m_header; // a child of the column
    std::unique_ptr<CropToolDialog> m_crop;
    std::unique_ptr<SpotDialog> m_spot;
    std::unique_ptr<RedEyeDialog> m_redEye;
    std::unique_ptr<MaskDialog> m_mask;
    std::unique_ptr<ToolWrapper> m_wrapper; // while a tool session runs
};

} // namespace OndixCorvane
