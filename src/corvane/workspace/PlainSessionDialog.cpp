#include "src/corvane/workspace/PlainSessionDialog.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/AcceleratorKeys.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/WorkerMessages.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/ToolsAndViews.h"

namespace OndixCorvane {

namespace {

// Where the bar and the view go.
constexpr UINT IDC_TOOLS_AND_VIEWS = 1280;
constexpr UINT IDC_IMAGE_VIEW = 1281;

} // namespace

PlainSessionDialog::PlainSessionDialog(Corvane& session, UINT templateId, QWidget* parent)
    : CDialog(templateId, parent, GetResourceModule()), m_session(session)
{
    m_processing.SetWindow(&m_notify);
}

PlainSessionDialog::~PlainSessionDialog() { m_session.SetView(nullptr); }

void PlainSessionDialog::InstallTemplates()
{
    for (const UINT id : {IDD_CORVANE_DIALOG, IDD_CORVANE_GALLERY_DIALOG})
        InstallDialogTemplate(id,
                              {LoadResourceString(IDS_CORVANE), {400, 300},
                               {{IDC_TOOLS_AND_VIEWS, DlgItemKind::Placeholder, {7, 7, 393, 21}, ""},
                                {IDC_IMAGE_VIEW, DlgItemKind::Placeholder, {7, 23, 393, 270}, ""},
                                {IDOK, DlgItemKind::DefPushButton, {286, 276, 336, 290}, "OK"},
                                {IDCANCEL, DlgItemKind::PushButton, {342, 276, 392, 290}, "Cancel"}}},
                              GetResourceModule());
}

BOOL PlainSessionDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_session.GetUISettings().m_strTitle.empty()) setWindowTitle(QString::fromStdString(m_session.GetUISettings().m_strTitle));
    const auto place = [this](UINT id, QWidget* widget) {
        if (const CWnd* frame = GetDlgItem(id)) widget->setGeometry(frame->GetWidget()->geometry());
        widget->show();
    };
    m_view = new CCorvaneScrollView(this);
    m_bar = new CToolsAndViews(this);
    place(IDC_IMAGE_VIEW, m_view);
    place(IDC_TOOLS_AND_VIEWS, m_bar);
    m_view->SetCvn(&m_viewSession);
    m_session.SetView(m_view);
    m_bar->SetView(m_view);
    m_bar->m_sessionCommand = [this](int id) { OnCommand(WPARAM(id), 0); };
    m_view->OnSetCurrentResource();
    m_bar->UpdateControls();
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
    // A tool still open keeps its work; the final picture is that of the profile as it stands now.
    m_session.SetMode(Corvane::ModeNone, Corvane::Keep);
    EndFilter(m_processing.WaitForResult(true));
    Process();
    EndFilter(m_processing.WaitForResult(true));
    CDialog::OnOK();
}

void PlainSessionDialog::EndFilter(std::unique_ptr<EffectFilter> request)
{
    if (!request) return;
    m_session.EndOperation(request->GetResult(), request->GetImage());
    if (m_view) m_view->OnEndOperation();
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
    case ID_CRVN_REDO:
        LOWORD(DWORD(wParam)) == ID_CRVN_UNDO ? m_session.Undo() : m_session.Redo();
        if (m_view) m_view->OnSetCurrentResource();
        if (m_bar) m_bar->UpdateControls();
        Process();
        return true;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

} // namespace OndixCorvane
