#pragma once
// OCWorkerThread: runs one long job (Go, supplied by a subclass) on a thread of its own and
// tells a window on the UI thread how it went, with message 0x83E8:
//   code 2       progress changed (sent by subclasses)
//   code 1       Go returned and no abort was asked for: the run completed
//   code 0       Go returned after an abort, or threw: the run ended without result
//   code 0x8001  the result is ready, the worker itself in lParam (sent by subclasses, last in Go)
// Notifications are posted: the sender never waits for the receiver, which may even delete
// the worker on receiving one (never on the worker's own thread). The UI thread aborts a worker and waits for it before it
// changes its parameters, restarts it or deletes it; the destructor does the same, so the
// object's memory outlives its thread. A subclass touches none of its members after its last
// notification, and a subclass that owns members Go uses aborts and waits in its own destructor.
#include "platform/win/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// The window side of the notifications. PostMessage queues the message for the window's own
// thread and returns at once; it is called on the worker's thread.
class OCNotifyWindow {
public:
    virtual ~OCNotifyWindow() = default;
    virtual void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// A manual-reset event: set until reset.
class OCEvent {
public:
    void Set() { m_set.store(true); }
    void Reset() { m_set.store(false); }
    bool IsSet() const { return m_set.load(); }

private:
    std::atomic<bool> m_set{false};
};

class OCWorkerThread {
public:
    static constexpr UINT kNotifyMessage = 0x83E8;
    static constexpr WPARAM kRunEnded = 0;
    static constexpr WPARAM kRunCompleted = 1;
    static constexpr WPARAM kProgress = 2;
    static constexpr WPARAM kResultReady = 0x8001;
    static constexpr DWORD INFINITE = 0xFFFFFFFF;

    OCWorkerThread() = default;
    virtual ~OCWorkerThread();
    OCWorkerThread(const OCWorkerThread&) = delete;
    OCWorkerThread& operator=(const OCWorkerThread&) = delete;

    // Runs Go on a new thread with the abort event cleared; false while a run is under way.
    bool Start();
    // Asks the run to stop and returns at once.
    void Abort() { m_abortEvent.Set(); }
    // Waits until no run is under way; false when the time ran out first.
    virtual bool WaitUntilFinished(DWORD milliseconds) const;
    bool IsRunning() const;

    // The window that receives the notifications; set before Start.
    OCNotifyWindow* m_pNotifyWnd = nullptr;
    // Set when a stop was asked for; Go polls it between steps.
    OCEvent m_abortEvent;

protected:
    virtual void Go() = 0;
    void SendNotification(WPARAM code, LPARAM value);

private:
    void Run();
    void JoinEndedThread();
    bool IsOwnThread() const;

    std::thread m_thread;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_finished;
    bool m_running = false;
};
