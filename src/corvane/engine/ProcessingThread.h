#pragma once
// ProcessingThread: renders a session's requests off the user-interface thread, one at a
// time. Only the newest waiting request is kept; a newer request cancels a running full render
// (its result is dropped) but lets a running preview finish; only the newest finished result
// is kept until the window takes it. The window learns through posted messages
// (WorkerMessages.h): progress start and end around a render that shows progress, a result
// waiting, a failure other than a cancel. Results can be held back at a gate while the window
// runs a popup menu of its own.
#include "platform/common/OCWorkerThread.h"
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/RequestLoop.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace OndixCorvane {

class ProcessingThread {
public:
    ProcessingThread();
    // Lets a held render go, cancels it and ends the worker.
    virtual ~ProcessingThread();
    ProcessingThread(const ProcessingThread&) = delete;
    ProcessingThread& operator=(const ProcessingThread&) = delete;

    // The window the messages go to; none (null) posts nothing.
    void SetWindow(OCNotifyWindow* window);
    // Submits a request; the thread owns it from then on.
    void Process(std::unique_ptr<EffectFilter> request);
    // Asks the running render to stop; its result is dropped.
    void Cancel() { m_loop.CancelCurrent(); }
    // Polled from inside the render (the window's progress object answers with it).
    bool IsCancelled() const { return m_loop.IsCancelled(); }
    // hold: closes the gate, so a finished render waits before it is delivered; refused (false)
    // while a result waits to be taken. Release (hold false) opens it again, first cancelling
    // the running render when cancel is set.
    bool SetModal(bool hold, bool cancel);
    // Returns once every request submitted so far is rendered or dropped; with pump the window
    // keeps painting meanwhile.
    void Wait(bool pump);
    // The oldest finished request not yet taken, or null; the caller owns it.
    std::unique_ptr<EffectFilter> TakeResult();
    std::unique_ptr<EffectFilter> WaitForResult(bool pump);
    void ClearResults();

private:
    void Serve(std::unique_ptr<EffectFilter>& request);
    void WaitAtGate();
    void Post(UINT message, LPARAM lParam);

    std::mutex m_windowLock;
    OCNotifyWindow* m_window = nullptr;
    std::mutex m_resultsLock;
    std::vector<std::unique_ptr<EffectFilter>> m_results;
    std::mutex m_gateLock;
    std::condition_variable m_gateOpened;
    bool m_gateOpen = true;
    RequestLoop<EffectFilter> m_loop; // last: its thread uses the members above
};

} // namespace OndixCorvane
