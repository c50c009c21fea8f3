#pragma once
// The session dialog's stand-in until the workspace's own windows exist: the session's title,
// OK and Cancel. It makes the session's first image current as it starts, and its keys undo
// and redo the session's changes through the library's accelerator table.
#include "platform/ui/dialog/Dialog.h"
#include "src/corvane/engine/SessionWindow.h"

namespace OndixCorvane {

class PlainSessionDialog : public CDialog, public SessionWindow {
public:
    PlainSessionDialog(Corvane& session, UINT templateId, QWidget* parent);
    // Installs the two templates in the library's resource module.
    static void InstallTemplates();

    Corvane& GetSession() const { return m_session; }
    CWnd* GetWnd() override { return this; }
    int RunModal() override { return DoModal(); }
    void End(int result) override { EndDialog(result); }

protected:
    BOOL OnInitDialog() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    Corvane& m_session;
};

} // namespace OndixCorvane
