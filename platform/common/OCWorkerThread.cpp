#include "platform/common/OCWorkerThread.h"

#include <chrono>

OCWorkerThread::~OCWorkerThread()
{
    Abort();
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id()) {
        // Deleted from inside its own run (a receiver that handled a notification on the
        // worker's thread instead of posting it): it cannot wait for itself.
        m_thread.detach();
        return;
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
    try {
        m_thread = std::thread(&OCWorkerThread::Run, this);
    } catch (const std::system_error&) {
        std::lock_guard lock(m_mutex);
        m_running = false;
        return false;
    }
    return true;
}

void OCWorkerThread::JoinEndedThread()
{
    if (m_thread.joinable()) m_thread.join();
}

void OCWorkerThread::Run()
{
    Go();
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
