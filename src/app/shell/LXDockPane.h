#pragma once
// LXDockPane: the docking pane that hosts one studio tab dialog. The dialog fills the pane
// less a 5-pixel margin; the pane's queries are the dialog's: the help topic is its pane
// number, the own menu its pane menu, the collapse flag its pane flag. The pane's outermost widget carries its pane id for the context help.
#include "platform/ui/dock/DockPane.h"
#include "src/dialogs/base/LXDockDialogBase.h"

class LXDockPane : public OUI::Dock::Pane {
public:
    LXDockPane(int id, int reserved, CSize minimum, CSize ideal, CSize maximum, const std::string& title,
               int templateId);

    int GetTemplateId() const { return m_nTemplateId; }
    // Hosts the dialog (not owned).
    void SetDialog(LXDockDialogBase* dialog);
    LXDockDialogBase* GetDialog() const { return m_dialog; }

    std::string GetTitle() const override { return m_title; }
    int GetHelpTopic() const override { return m_dialog ? m_dialog->GetPaneNumber() : 0; }
    std::vector<OUI::Dock::PaneMenuItem> GetOwnMenu() const override;
    bool CanCollapse() const override { return !m_dialog || m_dialog->GetPaneFlag(); }
    void OnThemeChanged() override;
    void QueryBestSize() override;

private:
    int m_nTemplateId;
    std::string m_title;
    LXDockDialogBase* m_dialog = nullptr;
};
