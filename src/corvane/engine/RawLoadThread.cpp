/*
 * Runs raw developments on the RequestLoop's worker thread, one at a time. Request and
 * RequestWithProgress pack a Job and submit it; Serve passes it to m_develop with a callback that
 * forwards the percentage and answers true once the job is cancelled. The window, the progress
 * receiver and the finished image are shared between threads under m_lock, and the window learns
 * of events by posted messages.
 */
#include "src/corvane/engine/RawLoadThread.h"

#include "src/corvane/engine/Profile.h"

namespace OndixCorvane {

struct RawLoadThread::Job {
    PhotoResource* image = nullptr;
    std::unique_ptr<Profile> profile;
    RawLoadProgress* dialog = nullptr;
    bool quiet = false;
};

// The second function answers true for each job, so a newer submission cancels whichever job is
// running.
RawLoadThread::RawLoadThread(Develop develop)
    : m_develop(std::move(develop)), m_loop([this](std::unique_ptr<Job>& job) { Serve(job); }, [](const Job&) { return true; })
{
}

RawLoadThread::~RawLoadThread() { m_loop.Stop(); }

void RawLoadThread::SetOwner(OCNotifyWindow* window)
{
    std::lock_guard lock(m_lock);
    m_window = window;
}

void RawLoadThread::SetProgress(RawLoadProgress* progress)
{
    std::lock_guard lock(m_lock);
    m_progress = progress;
}

void RawLoadThread::Request(PhotoResource* image, const Profile* profile, bool quiet)
{
    if (!image) return;
    auto job = std::make_unique<Job>();
    job->image = image;
    if (profile) job->profile = std::make_unique<Profile>(*profile);
    job->quiet = quiet;
    m_loop.Submit(std::move(job));
}

void RawLoadThread::RequestWithProgress(RawLoadProgress* dialog, PhotoResource* image)
{
    if (!image) return;
    auto job = std::make_unique<Job>();
    job->image = image;
    job->dialog = dialog;
    m_loop.Submit(std::move(job));
}

PhotoResource* RawLoadThread::PopLoaded()
{
    std::lock_guard lock(m_lock);
    return std::exchange(m_loaded, nullptr);
}

void RawLoadThread::Post(UINT message)
{
    std::lock_guard lock(m_lock);
    if (m_window) m_window->PostMessage(message, 0, 0);
}

void RawLoadThread::Serve(std::unique_ptr<Job>& job)
{
    const bool reports = !job->dialog;
    if (reports) Post(WM_CVN_RAW_BUSY);
    const auto progress = [&](int percent) {
        if (m_loop.IsCancelled()) return true;
        if (job->dialog) {
            job->dialog->SetPercent(percent);
        } else {
            // Held during the call, so once SetProgress returns the earlier receiver is no longer
            // in use. SetPercent must not call back into a method that takes m_lock.
            std::lock_guard lock(m_lock);
            if (m_progress) m_progress->SetPercent(percent);
        }
        return false;
    };
    m_develop(*job->image, job->profile.get(), progress);
    {
        std::lock_guard lock(m_lock);
        m_loaded = job->image;
    }
    if (reports && !job->quiet && !m_loop.IsCancelled()) Post(WM_CVN_RAW_LOADED);
    if (reports) Post(WM_CVN_RAW_IDLE);
}

} // namespace OndixCorvane
