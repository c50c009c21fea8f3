/*
 * Runs a session as a modal dialog around the frame with the image view. Process hands a render
 * request to the processing thread; its result is announced by a window message, and EndFilter
 * passes it to the session and then to the view. OK takes the same path but waits for the result
 * instead. Commands from keys and from the tools bar meet in OnCommand, where undo and redo start
 * a new render.
 */
#include "src/corvane/workspace/PlainSessionDialog.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/AcceleratorKeys.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/WorkerMessages.h"
#include "src/corvane/workspace/CorvaneFrame.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/ToolsAndViews.h"

namespace OndixCorvane {

namespace {

// Where the frame goes.
constexpr UINT IDC_CORVANE_FRAME = 1281;

} // namespace

PlainSessionDialog::PlainSessionDialog(Corvane& session, UINT templateId, QWidget* parent)
    : CDialog(templateId, parent, GetResourceModule()), m_session(session)
{
    m_processing.SetWindow(&m_notify);
}

PlainSessionDialog::~PlainSessionDialog()
{
    // The session is only referenced and the view belongs to the frame, so the session must drop
    // its pointer before the child windows are destroyed. The frame is null if the dialog was
    // never initialised.
    m_session.SetView(nullptr);
    if (m_frame) m_frame->SaveConfiguration(m_session.GetRegistry());
}

CCorvaneScrollView* PlainSessionDialog::GetView() const { return m_frame ? m_frame->GetView() : nullptr; }

CToolsAndViews* PlainSessionDialog::GetToolsAndViews() const { return m_frame ? m_frame->GetToolsAndViews() : nullptr; }

void PlainSessionDialog::InstallTemplates()
{
    for (const UINT id : {IDD_CORVANE_DIALOG, IDD_CORVANE_GALLERY_DIALOG})
        InstallDialogTemplate(id,
                              {LoadResourceString(IDS_CORVANE), {460, 300},
                               // Wide enough for the whole tools-and-views strip above the picture.
                               {{IDC_CORVANE_FRAME, DlgItemKind::Placeholder, {7, 7, 453, 270}, ""},
                                {IDOK, DlgItemKind::DefPushButton, {346, 276, 396, 290}, "OK"},
                                {IDCANCEL, DlgItemKind::PushButton, {402, 276, 452, 290}, "Cancel"}}},
                              GetResourceModule());
}

BOOL PlainSessionDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_session.GetUISettings().m_strTitle.empty()) setWindowTitle(QString::fromStdString(m_session.GetUISettings().m_strTitle));
    m_frame = new CCorvaneFrame(m_viewSession, m_session.GetUISettings().m_bVerticalToolbar, this);
    // The placeholder control only marks the place; the frame takes over its geometry.
    if (const CWnd* place = GetDlgItem(IDC_CORVANE_FRAME)) m_frame->setGeometry(place->GetWidget()->geometry());
    m_frame->show();
    m_frame->LoadConfiguration(m_session.GetRegistry(), m_session.GetResources().size());
    // From here on the frame must exist, as GetView and GetToolsAndViews return null without it.
    // The session gets its view before the first resource is shown and rendered.
    m_session.SetView(GetView());
    GetToolsAndViews()->m_sessionCommand = [this](int id) { OnCommand(WPARAM(id), 0); };
    GetView()->OnSetCurrentResource();
    GetToolsAndViews()->UpdateControls();
    Process();
    return true;
}

void PlainSessionDialog::Process()
{
    // The request carries the poll through which the render learns of a cancel. No request means
    // no effect to render, so work still under way is cancelled.
    if (std::unique_ptr<EffectFilter> request = m_session.CreateEffectFilter(false, &m_cancelPoll))
        m_processing.Process(std::move(request));
    else
        m_processing.Cancel();
}

void PlainSessionDialog::OnOK()
{
    // A tool still open keeps its work; the final picture is that of the profile as it stands now.
    m_session.SetMode(Corvane::ModeNone, Corvane::Keep);
    // Takes in the render submitted earlier, if there is one, before Process submits the profile
    // as the closed tool left it. The second wait then brings the final picture, and the base's
    // OnOK comes last because it ends the dialog.
    EndFilter(m_processing.WaitForResult(true));
    Process();
    EndFilter(m_processing.WaitForResult(true));
    CDialog::OnOK();
}

// Null is allowed and does nothing. The request is owned here and freed on return, so the session
// is given its result and image first, and only then is the view told.
void PlainSessionDialog::EndFilter(std::unique_ptr<EffectFilter> request)
{
    if (!request) return;
    m_session.EndOperation(request->GetResult(), request->GetImage());
    if (m_frame) GetView()->OnEndOperation();
}

LRESULT PlainSessionDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CVN_RESULT_READY:
        // The message is just a signal; the finished request is fetched from the thread.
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
    // A key pressed with Alt arrives as WM_SYSKEYDOWN. It counts only with Ctrl held too, so plain
    // Alt combinations go on to the dialog.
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
        if (m_frame) {
            GetView()->OnSetCurrentResource();
            GetToolsAndViews()->UpdateControls();
        }
        Process();
        return true;
    default:
        // The frame is offered other commands first; what it declines, the dialog handles.
        if (m_frame && m_frame->OnCmdMsg(LOWORD(DWORD(wParam)))) return true;
        return CDialog::OnCommand(wParam, lParam);
    }
}

} // namespace OndixCorvane
