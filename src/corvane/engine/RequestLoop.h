#pragma once
// RequestLoop: the shape every request worker of the engine shares. One thread serves
// requests one at a time; a pending slot holds the newest request not yet taken (a newer one
// replaces it, unserved), and a cancel flag asks the request being served to stop. The flag
// belongs to that request alone: it is cleared whenever the next one is taken. A request
// submitted is counted as outstanding until it has been served or replaced, so a wait right
// after a submission covers it.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace OndixCorvane {

template <class Request>
class RequestLoop {
public:
    // serve runs on the worker for each request taken; it may move the request out to keep it,
    // else the loop destroys it. yields answers, for a request being served, whether a newer
    // submission cancels it.
    using Serve = std::function<void(std::unique_ptr<Request>&)>;
    using Yields = std::function<bool(const Request&)>;

    RequestLoop(Serve serve, Yields yields) : m_serve(std::move(serve)), m_yields(std::move(yields))
    {
        m_thread = std::thread([this] { Loop(); });
    }
    ~RequestLoop() { Stop(); }
    RequestLoop(const RequestLoop&) = delete;
    RequestLoop& operator=(const RequestLoop&) = delete;

    // Makes the request pending, dropping an earlier pending one, and cancels the request being
    // served when it yields.
    void Submit(std::unique_ptr<Request> request)
    {
        std::unique_ptr<Request> replaced;
        {
            std::lock_guard lock(m_mutex);
            if (m_quit) return;
            if (m_busy && m_currentYields) m_cancelled = true;
            replaced = std::move(m_pending);
            m_pending = std::move(request);
        }
        m_changed.notify_all();
    }
    // Cancels the request being served; false when none is.
    bool CancelCurrent()
    {
        std::lock_guard lock(m_mutex);
        if (m_busy) m_cancelled = true;
        return m_busy;
    }
    // Called while serving: true when the request being served was cancelled.
    bool IsCancelled() const
    {
        std::lock_guard lock(m_mutex);
        return m_cancelled;
    }
    // True when no request is pending or being served.
    bool IsIdle() const
    {
        std::lock_guard lock(m_mutex);
        return !m_pending && !m_busy;
    }
    // Blocks until the loop is idle.
    void WaitIdle() const
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return (!m_pending && !m_busy) || m_quit || m_paused > 0; });
    }
    // Cancels the request being served and returns once it is over; until Resume no request
    // is taken (one submitted meanwhile waits). For changing what serve reads.
    void Pause()
    {
        std::unique_lock lock(m_mutex);
        ++m_paused;
        if (m_busy) m_cancelled = true;
        m_changed.wait(lock, [this] { return !m_busy; });
    }
    void Resume()
    {
        {
            std::lock_guard lock(m_mutex);
            --m_paused;
        }
        m_changed.notify_all();
    }
    // Cancels the request being served, drops the pending one and ends the thread. Owners
    // whose members serve uses call it in their destructors, after letting a held request go.
    void Stop()
    {
        std::unique_ptr<Request> dropped;
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
            m_cancelled = m_busy;
            dropped = std::move(m_pending);
        }
        m_changed.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void Loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_quit || (m_pending && m_paused == 0); });
            if (m_quit) break;
            std::unique_ptr<Request> request = std::move(m_pending);
            m_busy = true;
            m_cancelled = false;
            m_currentYields = m_yields && m_yields(*request);
            lock.unlock();
            m_serve(request);
            request.reset();
            lock.lock();
            m_busy = false;
            m_changed.notify_all();
        }
    }

    Serve m_serve;
    Yields m_yields;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::unique_ptr<Request> m_pending;
    bool m_busy = false;
    bool m_currentYields = false;
    bool m_cancelled = false;
    bool m_quit = false;
    int m_paused = 0;
    std::thread m_thread;
};

} // namespace OndixCorvane
