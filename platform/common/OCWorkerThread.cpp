#include "platform/common/OCWorkerThread.h"

#include "platform/common/Assert.h"

#include <chrono>
#include <cstdlib>

OCWorkerThread::~OCWorkerThread()
{
    Abort();
    // Notifications are posted, so no receiver runs on the worker's thread: a worker deleted
    // there would wait for itself forever, or run on over freed members if it let its thread go.
    if (IsOwnThread()) {
        OCAssertFailed("Worker deleted on its own thread", "OndixCommon", __FILE__, __LINE__);
        std::abort();
    }
    WaitUntilFinished(INFINITE);
    JoinEndedThread();
}

bool OCWorkerThread::Start()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_running) return false;
        m_running = true;
    }
    JoinEndedThread();
    m_abortEvent.Reset();
    // The thread is made and stored under the lock, so a worker that reads m_thread on its own
    // thread (IsOwnThread) waits until it is stored.
    std::lock_guard lock(m_mutex);
    try {
        m_thread = std::thread(&OCWorkerThread::Run, this);
    } catch (const std::system_error&) {
        m_running = false;
        return false;
    }
    return true;
}

bool OCWorkerThread::IsOwnThread() const
{
    std::lock_guard lock(m_mutex);
    return m_thread.get_id() == std::this_thread::get_id();
}

void OCWorkerThread::JoinEndedThread()
{
    if (m_thread.joinable()) m_thread.join();
}

void OCWorkerThread::Run()
{
    // A job that throws (a damaged archive, a lack of memory) ends as a stopped run: the
    // exception would otherwise end the program, and a waiting dialog must still hear the end.
    try {
        Go();
    } catch (...) {
        m_abortEvent.Set();
    }
    SendNotification(m_abortEvent.IsSet() ? kRunEnded : kRunCompleted, 0);
    std::lock_guard lock(m_mutex);
    m_running = false;
    m_finished.notify_all();
}

bool OCWorkerThread::WaitUntilFinished(DWORD milliseconds) const
{
    std::unique_lock lock(m_mutex);
    auto ended = [this] { return !m_running; };
    if (milliseconds == INFINITE) {
        m_finished.wait(lock, ended);
        return true;
    }
    return m_finished.wait_for(lock, std::chrono::milliseconds(milliseconds), ended);
}

bool OCWorkerThread::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void OCWorkerThread::SendNotification(WPARAM code, LPARAM value)
{
    if (m_pNotifyWnd) m_pNotifyWnd->PostMessage(kNotifyMessage, code, value);
}
