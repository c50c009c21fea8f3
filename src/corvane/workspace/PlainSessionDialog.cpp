#include "src/corvane/workspace/PlainSessionDialog.h"

#include "platform/ui/AcceleratorKeys.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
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

bool PlainSessionDialog::PreTranslateMessage(MSG* pMsg)
{
    const bool keyDown =
        pMsg->message == WM_KEYDOWN || (pMsg->message == WM_SYSKEYDOWN && (pMsg->modifiers & MK_KEY_CONTROL));
    if (keyDown && OndixACC::TranslateAcceleratorTo(*this, *pMsg, LoadAcceleratorResource(IDR_CORVANE_ACCELERATORS, GetResourceModule())))
        return true;
    return CDialog::PreTranslateMessage(pMsg);
}

bool PlainSessionDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(DWORD(wParam))) {
    case ID_CRVN_UNDO: m_session.Undo(); return true;
    case ID_CRVN_REDO: m_session.Redo(); return true;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

} // namespace OndixCorvane
