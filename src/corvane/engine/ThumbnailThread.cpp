/*
 * Renders single thumbnails on request. Request copies the parameters into a job and gives it to
 * the loop, which calls Render; the window is shared between threads and guarded by the lock.
 */
#include "src/corvane/engine/ThumbnailThread.h"

#include "platform/raster/filters/FilterParams.h"
#include "src/corvane/engine/ThumbnailRender.h"

namespace OndixCorvane {

struct ThumbnailThread::Job {
    PhotoResource* image = nullptr;
    std::unique_ptr<CFilterParams> params;
};

ThumbnailThread::ThumbnailThread()
    : m_loop([this](std::unique_ptr<Job>& job) { Render(job); }, [](const Job&) { return false; })
{
}

ThumbnailThread::~ThumbnailThread() { m_loop.Stop(); }

void ThumbnailThread::SetOwner(OCNotifyWindow* window)
{
    std::lock_guard lock(m_lock);
    m_window = window;
}

void ThumbnailThread::Request(PhotoResource* image, const CFilterParams* params)
{
    if (!image) return;
    auto job = std::make_unique<Job>();
    job->image = image;
    if (params) job->params = params->Clone();
    m_loop.Submit(std::move(job));
}

void ThumbnailThread::Render(std::unique_ptr<Job>& job)
{
    if (!job->params) return;
    Kernel::CPtr<LockedBitmap> thumbnail = RenderThumbnail(*job->image, job->params.get());
    if (!thumbnail) return;
    // Taken only after the slow render, so SetOwner need not wait for it. It covers both test and
    // post: once SetOwner has returned, nothing more goes to the previous window.
    std::lock_guard lock(m_lock);
    if (m_window) PostThumbnail(*m_window, std::move(thumbnail), job->image);
}

} // namespace OndixCorvane
