/*
 * Works through a queue of images on one thread. The queue has no lock: the caller fills it before
 * Start, and from then on it belongs to Run until the thread is joined. IsRunning stays true after
 * Run has finished, until Abort or Wait joins, and meanwhile AddImage and Start do nothing.
 */
#include "src/corvane/engine/ThumbnailBulkThread.h"

#include "platform/raster/filters/FilterParams.h"
#include "src/corvane/engine/ThumbnailRender.h"
#include "src/corvane/engine/UISettings.h"

#include <chrono>

namespace OndixCorvane {

struct ThumbnailBulkThread::ToDo {
    // Borrowed, so the image must outlive the run.
    PhotoResource* image = nullptr;
    std::unique_ptr<CFilterParams> params;
};

ThumbnailBulkThread::ThumbnailBulkThread(const UISettings& settings) : m_settings(settings) {}

ThumbnailBulkThread::~ThumbnailBulkThread() { Abort(); }

void ThumbnailBulkThread::AddImage(PhotoResource* image, const CFilterParams* params)
{
    if (!image || !m_settings.m_bMediaList || IsRunning()) return;
    m_toDo.push_back(std::make_unique<ToDo>(ToDo{image, params ? params->Clone() : nullptr}));
}

bool ThumbnailBulkThread::Start()
{
    if (m_toDo.empty() || IsRunning()) return false;
    m_abort = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void ThumbnailBulkThread::Abort()
{
    m_abort = true;
    Wait();
}

void ThumbnailBulkThread::Wait()
{
    if (m_thread.joinable()) m_thread.join();
}

void ThumbnailBulkThread::Run()
{
    // The session window opens first.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const std::unique_ptr<ToDo>& toDo : m_toDo) {
        if (m_abort) break;
        Kernel::CPtr<LockedBitmap> thumbnail = RenderThumbnail(*toDo->image, toDo->params.get());
        // The flag is tested again because an abort may arrive during the render.
        if (thumbnail && !m_abort && m_window) PostThumbnail(*m_window, std::move(thumbnail), toDo->image);
    }
    // Also drops what an abort left over, so a later run starts with an empty queue.
    m_toDo.clear();
}

} // namespace OndixCorvane
