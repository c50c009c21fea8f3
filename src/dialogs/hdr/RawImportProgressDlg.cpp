/*
 * Develops one RAW file on a worker thread while a modal window shows how far it is. OnInitDialog
 * starts the worker, and the timer copies its percentage to the bar. The end notice reaches
 * OnWorkerNotification, which waits for the thread and then closes the window. Cancel merely asks
 * for the stop, so a cancelled run closes along the same path.
 */
#include "src/dialogs/hdr/RawImportProgressDlg.h"

#include "src/dialogs/hdr/HdrDialogStrings.h"
#include "src/dialogs/hdr/HdrProgressDlg.h"
#include "src/importexport/raw/RawStudioRenderThread.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QProgressBar>

BEGIN_MESSAGE_MAP(CRawImportProgressDlg, CDialog)
    ON_WM_TIMER(&CRawImportProgressDlg::OnTimer)
    ON_MESSAGE(OCWorkerThread::kNotifyMessage, &CRawImportProgressDlg::OnWorkerNotification)
END_MESSAGE_MAP()

CRawImportProgressDlg::CRawImportProgressDlg(const std::filesystem::path& path, QWidget* parent)
    : CDialog(IDD, parent), m_worker(GetRawRenderWorkerMaker()(path)),
      m_caption(HdrDialogStrings::Format(HdrDialogStrings::LoadingFile, path.filename().string()))
{
    InstallHdrProgressTemplate();
}

CRawImportProgressDlg::~CRawImportProgressDlg()
{
    if (!m_worker) return;
    // Without the abort first, the wait would last until the whole development is done.
    m_worker->Abort();
    m_worker->WaitUntilFinished(OCWorkerThread::INFINITE);
    m_worker->m_pNotifyWnd = nullptr;
}

Kernel::CPtr<LockedBitmap> CRawImportProgressDlg::GetBitmap() const
{
    return m_worker ? m_worker->GetResult() : Kernel::CPtr<LockedBitmap>();
}

int CRawImportProgressDlg::GetPercent() const
{
    return m_progress ? m_progress->value() : 0;
}

BOOL CRawImportProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CAPTION, m_caption);
    if (CWnd* place = GetDlgItem(IDC_PROGRESS)) {
        m_progress = new QProgressBar(this);
        m_progress->setGeometry(place->GetWidget()->geometry());
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        m_progress->show();
    }
    if (!m_worker) {
        EndDialog(IDCANCEL);
        return true;
    }
    // Set before Start, so that a run which ends at once still has a window to notify.
    m_worker->m_pNotifyWnd = &m_notices;
    // A worker that cannot start ends the window as stopped.
    if (!m_worker->Start()) {
        m_worker->Abort();
        // Posted, not sent: the notice is handled after m_timer is set below, while
        // OnWorkerNotification would drop one that came with m_timer still 0.
        PostMessage(OCWorkerThread::kNotifyMessage, OCWorkerThread::kResultReady, 0);
    }
    m_timer = SetTimer(kTimer, 1);
    return true;
}

void CRawImportProgressDlg::OnTimer(UINT_PTR id)
{
    // A tick that comes after the worker ended, before its end notice, leaves the bar: the
    // window is about to close.
    if (id == m_timer && m_progress && m_worker->IsRunning()) m_progress->setValue(m_worker->GetProgress());
}

void CRawImportProgressDlg::OnCancel()
{
    if (m_worker) m_worker->Abort();
}

LRESULT CRawImportProgressDlg::OnWorkerNotification(WPARAM code, LPARAM)
{
    // m_timer at 0 also marks the end as handled, so a second notice cannot end the dialog twice.
    if (code != OCWorkerThread::kResultReady || !m_timer) return 0;
    KillTimer(m_timer);
    m_timer = 0;
    // The notice comes just before the run ends; its result is read after the thread ended.
    m_worker->WaitUntilFinished(OCWorkerThread::INFINITE);
    EndDialog(m_worker->m_abortEvent.IsSet() ? IDCANCEL : IDOK);
    return 0;
}
