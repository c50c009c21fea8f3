#include "platform/ui/FileListPreviewThread.h"

namespace OndixUiGdi {

FileListPreviewThread::FileListPreviewThread(std::filesystem::path path, int index, FileListPreviewControl* control)
    : m_path(std::move(path)), m_index(index), m_control(control)
{
}

FileListPreviewThread::~FileListPreviewThread()
{
    Abort();
    WaitUntilFinished(INFINITE);
}

Kernel::CPtr<Kernel::CBaseBitmap> FileListPreviewThread::TakePreview() { return std::move(m_preview); }

void FileListPreviewThread::Go()
{
    // Nothing thrown may leave the worker: a preview that fails is no preview.
    try {
        m_preview = GetPreview();
    } catch (...) {
        m_preview = nullptr;
    }
    SendNotification(kResultReady, m_serial);
}

} // namespace OndixUiGdi
