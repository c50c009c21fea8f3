#include "src/corvane/workspace/PlainSessionDialog.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

PlainSessionDialog::PlainSessionDialog(Corvane& session, UINT templateId, QWidget* parent)
    : CDialog(templateId, parent, GetResourceModule()), m_session(session)
{
}

void PlainSessionDialog::InstallTemplates()
{
    for (const UINT id : {IDD_CORVANE_DIALOG, IDD_CORVANE_GALLERY_DIALOG})
        InstallDialogTemplate(id,
                              {LoadResourceString(IDS_CORVANE), {200, 40},
                               {{IDOK, DlgItemKind::DefPushButton, {86, 14, 136, 28}, "OK"},
                                {IDCANCEL, DlgItemKind::PushButton, {142, 14, 192, 28}, "Cancel"}}},
                              GetResourceModule());
}

BOOL PlainSessionDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_session.GetUISettings().m_strTitle.empty()) setWindowTitle(QString::fromStdString(m_session.GetUISettings().m_strTitle));
    return true;
}

} // namespace OndixCorvane
