#pragma once
// CHdrProgressDlg: "HDR Merge" (template 1235), the small window in which an HDR worker runs
// to its end: the stage's text over a percentage bar, and Cancel, which asks the worker to stop
// and waits for its end notice. DoModal starts the worker and answers 1 when it finished, 2
// when it was stopped or failed; the worker has always ended by then.
#include "platform/ui/WndNotifyWindow.h"
#include "src/dialogs/base/LXBaseDialog.h"

class CHdrThread;
class QProgressBar;

// Template 1235, which the RAW development window shares: a text over a bar, and Cancel.
void InstallHdrProgressTemplate();

class CHdrProgressDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1235;
    static constexpr UINT IDC_STAGE = 2160;
    static constexpr UINT IDC_PROGRESS = 2159;

    explicit CHdrProgressDlg(CHdrThread& worker, QWidget* parent = nullptr);

    std::string GetStageText() const { return GetDlgItemText(IDC_STAGE); }
    int GetPercent() const;
    // True when the run ended because the user pressed Cancel, false when it failed.
    bool WasCancelled() const { return m_cancelled; }

protected:
    BOOL OnInitDialog() override;
    // Asks the worker to stop; its end notice closes the window.
    void OnCancel() override;

private:
    LRESULT OnWorkerNotice(WPARAM code, LPARAM);
    void UpdateDisplay();

    CHdrThread& m_worker;
    QProgressBar* m_progress = nullptr;
    bool m_cancelled = false;
    CWndNotifyWindow m_notices{*this};
    DECLARE_MESSAGE_MAP()
};
