#include "src/corvane/workspace/PlainSessionDialog.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/AcceleratorKeys.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/WorkerMessages.h"

namespace OndixCorvane {

PlainSessionDialog::PlainSessionDialog(Corvane& session, UINT templateId, QWidget* parent)
    : CDialog(templateId, parent, GetResourceModule()), m_session(session)
{
    m_processing.SetWindow(&m_notify);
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
    Process();
    return true;
}

void PlainSessionDialog::Process()
{
    if (std::unique_ptr<EffectFilter> request = m_session.CreateEffectFilter(false, &m_cancelPoll))
        m_processing.Process(std::move(request));
    else
        m_processing.Cancel();
}

void PlainSessionDialog::OnOK()
{
    // The final picture is that of the profile as it stands now.
    EndFilter(m_processing.WaitForResult(true));
    Process();
    EndFilter(m_processing.WaitForResult(true));
    CDialog::OnOK();
}

void PlainSessionDialog::EndFilter(std::unique_ptr<EffectFilter> request)
{
    if (request) m_session.EndOperation(request->GetResult(), request->GetImage());
}

LRESULT PlainSessionDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CVN_RESULT_READY:
        EndFilter(m_processing.TakeResult());
        return 0;
    case WM_CVN_RENDER_FAILED:
        OCShowMessage(OCMessageKind::Error, LoadResourceString(IDS_RENDER_MEMORY));
        return 0;
    case WM_CVN_PROGRESS_START:
    case WM_CVN_PROGRESS_END:
        return 0; // no progress bar in this stand-in
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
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
    case ID_CRVN_UNDO:
        m_session.Undo();
        Process();
        return true;
    case ID_CRVN_REDO:
        m_session.Redo();
        Process();
        return true;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

} // namespace OndixCorvane
