#pragma once
// CRawImportProgressDlg: "HDR Merge" (template 1235) while one camera RAW file is developed on
// its worker: "Loading <file>" over a percentage bar that a 1 ms timer keeps at the worker's
// percentage, and Cancel, which asks the worker to stop; only the worker's end notice closes
// the window. DoModal answers 1 when the worker finished (with or without a picture), 2 when
// it was stopped.
#include "platform/ui/WndNotifyWindow.h"
#include "platform/ui/dialog/Dialog.h"

#include <filesystem>
#include <memory>
#include <string>

class CRawStudioRenderThread;
class LockedBitmap;
class QProgressBar;

class CRawImportProgressDlg : public CDialog {
public:
    static constexpr UINT IDD = 1235;
    static constexpr UINT IDC_CAPTION = 2160;
    static constexpr UINT IDC_PROGRESS = 2159;
    static constexpr UINT_PTR kTimer = 100;

    // The worker comes from GetRawRenderWorkerMaker and is not started yet.
    explicit CRawImportProgressDlg(const std::filesystem::path& path, QWidget* parent = nullptr);
    ~CRawImportProgressDlg() override;

    // After DoModal answered 1: the developed picture; none when the file gave none.
    Kernel::CPtr<LockedBitmap> GetBitmap() const;
    CRawStudioRenderThread& GetWorker() const { return *m_worker; }
    int GetPercent() const;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void OnTimer(UINT_PTR id);
    LRESULT OnWorkerNotification(WPARAM code, LPARAM);

    std::unique_ptr<CRawStudioRenderThread> m_worker;
    QProgressBar* m_progress = nullptr;
    std::string m_caption;
    UINT_PTR m_timer = 0;
    CWndNotifyWindow m_notices{*this};
    DECLARE_MESSAGE_MAP()
};
