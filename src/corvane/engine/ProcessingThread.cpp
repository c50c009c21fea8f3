/*
 * Carries requests from the window's thread through m_loop to Serve, which renders, waits at the
 * gate, then stores the result and posts a message for the window to fetch it. Window, results and
 * gate each have a lock of their own; SetModal is the one place that takes two, results before
 * gate.
 */
#include "src/corvane/engine/ProcessingThread.h"

#include "src/corvane/engine/WorkerMessages.h"
#include "src/util/progress/LocalWait.h"

namespace OndixCorvane {

ProcessingThread::ProcessingThread()
    : m_loop([this](std::unique_ptr<EffectFilter>& request) { Serve(request); },
             [](const EffectFilter& running) { return !running.IsPreview(); })
{
}

ProcessingThread::~ProcessingThread()
{
    // A render held at the gate would never see the end: cancel it and let it go first.
    m_loop.CancelCurrent();
    SetModal(false, false);
    m_loop.Stop();
}

void ProcessingThread::SetWindow(OCNotifyWindow* window)
{
    std::lock_guard lock(m_windowLock);
    m_window = window;
}

void ProcessingThread::Process(std::unique_ptr<EffectFilter> request)
{
    if (request) m_loop.Submit(std::move(request));
}

bool ProcessingThread::SetModal(bool hold, bool cancel)
{
    if (hold) {
        std::lock_guard results(m_resultsLock);
        if (!m_results.empty()) return false;
        std::lock_guard gate(m_gateLock);
        m_gateOpen = false;
        return true;
    }
    // Cancelling comes before the gate opens, so a render held there wakes up already cancelled
    // and Serve drops it.
    if (cancel) Cancel();
    {
        std::lock_guard gate(m_gateLock);
        m_gateOpen = true;
    }
    m_gateOpened.notify_all();
    return true;
}

void ProcessingThread::Wait(bool pump)
{
    if (pump)
        WaitLocally([this] { return m_loop.IsIdle(); }, {});
    else
        m_loop.WaitIdle();
}

std::unique_ptr<EffectFilter> ProcessingThread::TakeResult()
{
    std::lock_guard lock(m_resultsLock);
    if (m_results.empty()) return nullptr;
    std::unique_ptr<EffectFilter> oldest = std::move(m_results.front());
    m_results.erase(m_results.begin());
    return oldest;
}

std::unique_ptr<EffectFilter> ProcessingThread::WaitForResult(bool pump)
{
    Wait(pump);
    return TakeResult();
}

void ProcessingThread::ClearResults()
{
    // Declared before the lock, so the dropped requests are destroyed after it is released.
    std::vector<std::unique_ptr<EffectFilter>> dropped;
    std::lock_guard lock(m_resultsLock);
    dropped.swap(m_results);
}

void ProcessingThread::Serve(std::unique_ptr<EffectFilter>& request)
{
    const bool progress = request->ShowsProgress();
    if (progress) Post(WM_CVN_PROGRESS_START, 0);
    const int code = request->Render();
    WaitAtGate();
    // Read after the gate, so that a cancel during the hold still counts.
    const bool cancelled = m_loop.IsCancelled();
    if (progress) {
        request->EndProgress();
        Post(WM_CVN_PROGRESS_END, 0);
    }
    if (!cancelled && code == CEffectFilter::kDone) {
        std::vector<std::unique_ptr<EffectFilter>> older;
        {
            std::lock_guard lock(m_resultsLock);
            // Unclaimed results are swapped out first, which leaves at most one, and they are
            // destroyed outside the lock.
            older.swap(m_results);
            m_results.push_back(std::move(request));
        }
        Post(WM_CVN_RESULT_READY, 0);
        return;
    }
    // A cancelled render is dropped silently; a failure is reported, a stop never is.
    request.reset();
    if (code != CEffectFilter::kDone && code != EffectFilter::kCancelled) Post(WM_CVN_RENDER_FAILED, code);
}

void ProcessingThread::WaitAtGate()
{
    std::unique_lock lock(m_gateLock);
    m_gateOpened.wait(lock, [this] { return m_gateOpen; });
}

void ProcessingThread::Post(UINT message, LPARAM lParam)
{
    // Posting under the lock means that once SetWindow returns, the former window gets no more
    // messages from here.
    std::lock_guard lock(m_windowLock);
    if (m_window) m_window->PostMessage(message, 0, lParam);
}

} // namespace OndixCorvane
