/*
 * Runs an HDR worker behind a modal window and turns its notices into the dialog's result.
 * OnInitDialog builds the bar, connects m_notices to the worker and starts it. A progress notice
 * makes UpdateDisplay fetch stage and percentage from the worker; an end notice joins the thread,
 * disconnects the worker and closes the window.
 */
#include "src/dialogs/hdr/HdrProgressDlg.h"

#include "src/dialogs/hdr/HdrDialogStrings.h"
#include "src/hdr/HdrStrings.h"
#include "src/hdr/HdrThread.h"

#include <QProgressBar>

void InstallHdrProgressTemplate()
{
    if (FindDialogTemplate(CHdrProgressDlg::IDD)) return;
    InstallDialogTemplate(CHdrProgressDlg::IDD,
                          {HdrDialogStrings::Text(HdrDialogStrings::ProgressCaption),
                           {200, 62},
                           {{CHdrProgressDlg::IDC_STAGE, DlgItemKind::Static, {7, 7, 193, 17}, "", WS_VISIBLE},
                            {CHdrProgressDlg::IDC_PROGRESS, DlgItemKind::Placeholder, {7, 20, 193, 32}, ""},
                            {IDCANCEL, DlgItemKind::PushButton, {143, 40, 193, 54}, "Cancel"}}});
}

BEGIN_MESSAGE_MAP(CHdrProgressDlg, CLXBaseDialog)
    ON_MESSAGE(OCWorkerThread::kNotifyMessage, &CHdrProgressDlg::OnWorkerNotice)
END_MESSAGE_MAP()

CHdrProgressDlg::CHdrProgressDlg(CHdrThread& worker, QWidget* parent) : CLXBaseDialog(IDD, parent), m_worker(worker)
{
    InstallHdrProgressTemplate();
}

int CHdrProgressDlg::GetPercent() const
{
    // The bar exists only once OnInitDialog has run; before that the answer is 0.
    return m_progress ? m_progress->value() : 0;
}

BOOL CHdrProgressDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    if (CWnd* place = GetDlgItem(IDC_PROGRESS)) {
        m_progress = new QProgressBar(this);
        m_progress->setGeometry(place->GetWidget()->geometry());
        m_progress->setRange(0, 100);
        m_progress->show();
    }
    UpdateDisplay();
    // Set before Start, so that the run's first notices already have a receiver.
    m_worker.m_pNotifyWnd = &m_notices;
    // Without a run there is no end notice, and the window would stay open; the dialog posts one
    // to itself and closes with IDCANCEL.
    if (!m_worker.Start()) PostMessage(OCWorkerThread::kNotifyMessage, OCWorkerThread::kRunEnded, 0);
    return true;
}

void CHdrProgressDlg::OnCancel()
{
    m_cancelled = true;
    m_worker.Abort();
}

LRESULT CHdrProgressDlg::OnWorkerNotice(WPARAM code, LPARAM)
{
    if (code == OCWorkerThread::kProgress) {
        UpdateDisplay();
    } else if (code == OCWorkerThread::kRunCompleted || code == OCWorkerThread::kRunEnded) {
        // The notice is posted as the run ends; the thread is joined before the caller reads it.
        m_worker.WaitUntilFinished(OCWorkerThread::INFINITE);
        // The worker belongs to the caller and outlives this dialog, so it must not keep a pointer
        // to the member m_notices.
        m_worker.m_pNotifyWnd = nullptr;
        EndDialog(code == OCWorkerThread::kRunCompleted ? IDOK : IDCANCEL);
    }
    return 0;
}

void CHdrProgressDlg::UpdateDisplay()
{
    int stage = 0, percent = 0;
    m_worker.GetProgress(stage, percent);
    SetDlgItemText(IDC_STAGE, HdrStrings::StageText(stage));
    if (m_progress) m_progress->setValue(percent);
}
