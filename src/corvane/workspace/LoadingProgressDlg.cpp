/*
 * Runs the development of a raw image on a worker thread behind a progress bar. A short timer lets
 * the window open first, then StartLoading starts the worker, which reports through SetProgress
 * and ends by queueing Finished on the window's thread. m_cancel is the way back: the progress
 * callback returns it to the worker.
 */
#include "src/corvane/workspace/LoadingProgressDlg.h"

#include "platform/ui/dialog/DialogTemplate.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/Theme.h"

#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>

namespace OndixCorvane {

LoadingProgressDlg::LoadingProgressDlg(PhotoResource& image, QWidget* parent)
    : CColourDialog(IDD, parent, kThemeBackground), m_image(image)
{
}

LoadingProgressDlg::~LoadingProgressDlg()
{
    // The thread uses this object, and destroying a joinable std::thread ends the program, so it
    // is told to stop and waited for.
    m_cancel = true;
    if (m_worker.joinable()) m_worker.join();
}

void LoadingProgressDlg::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"Loading...", {227, 22}, {{IDC_PROGRESS, DlgItemKind::Placeholder, {7, 7, 220, 15}, "", 0}}},
                          GetResourceModule());
}

BOOL LoadingProgressDlg::OnInitDialog()
{
    CColourDialog::OnInitDialog();
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, kRange);
    m_bar->setTextVisible(false);
    m_bar->setGeometry(GetDlgItem(IDC_PROGRESS)->GetWidget()->geometry());
    m_bar->show();
    SetTimer(kStartTimer, kStartDelayMs);
    return true;
}

void LoadingProgressDlg::SetProgress(int position)
{
    QPointer<QProgressBar> bar = m_bar;
    // Queued, because widgets may be touched only on their own thread.
    QMetaObject::invokeMethod(this, [bar, position] {
        if (bar) bar->setValue(std::clamp(position, 0, kRange));
    }, Qt::QueuedConnection);
}

int LoadingProgressDlg::GetProgress() const { return m_bar ? m_bar->value() : 0; }

LRESULT LoadingProgressDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kStartTimer) {
        KillTimer(kStartTimer);
        StartLoading();
        return 0;
    }
    return CColourDialog::WindowProc(message, wParam, lParam);
}

void LoadingProgressDlg::StartLoading()
{
    m_worker = std::thread([this] {
        const bool developed = m_image.ReloadRaw(nullptr, [this](int percent) {
            // Percent becomes the bar's scale: 50 gives 500.
            SetProgress(percent * kRange / 100);
            return m_cancel.load();
        });
        QMetaObject::invokeMethod(this, [this, developed] { Finished(developed); }, Qt::QueuedConnection);
    });
}

void LoadingProgressDlg::Finished(bool developed)
{
    // Queueing this call was the worker's last act, so the wait is short.
    if (m_worker.joinable()) m_worker.join();
    // A cancel that arrives after the development succeeded still counts, and the picture is then
    // not taken.
    const bool taken = developed && !m_cancel && m_image.TakeDeveloped();
    EndDialog(taken ? IDOK : IDCANCEL);
}

void LoadingProgressDlg::OnCancel()
{
    // The worker stops at its next progress step; the window ends once it has.
    if (m_worker.joinable()) {
        m_cancel = true;
        return;
    }
    // No worker is running here, so no Finished will end the window; it closes at once, and the
    // timer must not start one.
    m_cancel = true;
    KillTimer(kStartTimer);
    CColourDialog::OnCancel();
}

} // namespace OndixCorvane
