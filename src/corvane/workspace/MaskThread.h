#pragma once
// MaskThread: the mask dialog's worker for refined previews. One run at a time renders with
// the feather, opacity and expansion asked; a request made while a run is busy waits, and a
// later one replaces it, so a quick slider drag gives one run at a time plus one with the
// last values. When a run ends the window thread is told (finished), takes the result under
// the worker's lock and starts the waiting request.
#include "src/util/bitmap/LockedBitmap.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace OndixCorvane {

class MaskThread {
public:
    struct Values {
        int feather = 0, opacity = 0, expand = 0;
        bool operator==(const Values&) const = default;
    };
    // render runs on the worker; finished is called on the worker when a run ends and must
    // post to the window thread.
    using Render = std::function<void(Kernel::CPtr<LockedBitmap>& result, const Values& values)>;
    MaskThread(Render render, std::function<void()> finished) : m_render(std::move(render)), m_finished(std::move(finished)) {}
    // Waits for a run still busy.
    ~MaskThread() { Stop(); }

    void Request(const Values& values);
    // Window thread, after finished: the result handed to take under the lock, then the
    // waiting request started.
    void TakeResult(const std::function<void(const Kernel::CPtr<LockedBitmap>&)>& take);
    void RunPending();
    // Waits for the run, drops the waiting request; nothing renders after it.
    void Stop();
    bool IsExecuting() const { return m_executing; }

private:
    void Start(const Values& values);

    Render m_render;
    std::function<void()> m_finished;
    std::thread m_thread;
    std::atomic<bool> m_executing = false;
    std::mutex m_section;
    Kernel::CPtr<LockedBitmap> m_result;
    Values m_current, m_pending;
    bool m_hasPending = false;
};

} // namespace OndixCorvane
