#pragma once
// OndixUiGdi::FileListPreviewThread: renders the preview of one entry of a file list with
// previews on a worker thread. A subclass supplies GetPreview, which checks the stop event
// between its long steps; the list control starts the thread and takes the preview when the
// worker notifies it (code kResultReady, the thread's serial number in lParam).
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/BaseBitmap.h"

#include <filesystem>

namespace OndixUiGdi {

class FileListPreviewControl;

class FileListPreviewThread : public OCWorkerThread {
public:
    // path: the entry's file; index: the entry's place in the control's list.
    FileListPreviewThread(std::filesystem::path path, int index, FileListPreviewControl* control);
    ~FileListPreviewThread() override;

    const std::filesystem::path& GetFilePath() const { return m_path; }
    int GetIndex() const { return m_index; }
    // Set when the control no longer wants the preview.
    const OCEvent& GetStopEvent() const { return m_abortEvent; }

    // The preview the worker made, once it has notified; null when it made none.
    Kernel::CPtr<Kernel::CBaseBitmap> TakePreview();

protected:
    // Runs on the worker: the preview, or null when stopped or when the file has none.
    virtual Kernel::CPtr<Kernel::CBaseBitmap> GetPreview() = 0;
    // The preview the control held already for this file when it started the thread.
    const Kernel::CPtr<Kernel::CBaseBitmap>& GetHeldPreview() const { return m_heldPreview; }
    FileListPreviewControl* GetControl() const { return m_control; }

private:
    friend class FileListPreviewControl;
    void Go() override;

    std::filesystem::path m_path;
    int m_index;
    FileListPreviewControl* m_control;
    LPARAM m_serial = 0;
    Kernel::CPtr<Kernel::CBaseBitmap> m_heldPreview;
    Kernel::CPtr<Kernel::CBaseBitmap> m_preview;
};

} // namespace OndixUiGdi
