#pragma once
// LoadingProgressDlg ("Loading..."): shown while a raw image of the session is developed for
// the first time. A moment after it opens the development starts on a worker of its own; the
// bar follows the worker's progress (0 to 1000). Closing the window (Escape, the close box)
// stops the development: the image stays without a picture and the window ends with IDCANCEL;
// a developed picture goes to the image and the window ends with IDOK.
#include "src/corvane/workspace/ColourDialog.h"

#include <atomic>
#include <thread>

class QProgressBar;

namespace OndixCorvane {

class PhotoResource;

class LoadingProgressDlg : public CColourDialog {
public:
    static constexpr UINT IDD = 1161;
    static constexpr UINT IDC_PROGRESS = 1414;
    static constexpr UINT kStartTimer = 1;
    static constexpr UINT kStartDelayMs = 20;
    static constexpr int kRange = 1000;

    explicit LoadingProgressDlg(PhotoResource& image, QWidget* parent = nullptr);
    ~LoadingProgressDlg() override;
    static void InstallTemplate();

    // Moves the bar; any thread.
    void SetProgress(int position);
    int GetProgress() const;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void StartLoading();
    void Finished(bool developed);

    PhotoResource& m_image;
    QProgressBar* m_bar = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
};

} // namespace OndixCorvane
