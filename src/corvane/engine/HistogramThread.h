#pragma once
// HistogramThread: counts the session's histogram off the user-interface thread. A request is
// a picture and, optionally, the filter parameters to see it through; requests made while one
// is counted merge into one, the last. Each finished count is normalised into the worker's own
// buffer and the window is told (message 2038); the control copies the values from there, so
// its painting never reads values being written.
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/RefCount.h"
#include "src/corvane/engine/HistogramCount.h"
#include "src/corvane/engine/RequestLoop.h"

#include <memory>
#include <mutex>

class CFilterParams;
class LockedBitmap;

namespace OndixCorvane {

class HistogramThread {
public:
    HistogramThread();
    virtual ~HistogramThread();
    HistogramThread(const HistogramThread&) = delete;
    HistogramThread& operator=(const HistogramThread&) = delete;

    void SetWindow(OCNotifyWindow* window);
    // Counts the bitmap as the parameters (copied; may be null) render it. A null bitmap is
    // ignored.
    void Request(const LockedBitmap* bitmap, const CFilterParams* params);
    // The values of the last finished count (zeros before the first), and whether they are inks.
    std::array<double, kHistogramValues> GetValues(bool* cmyk = nullptr) const;
    // Returns once every request made so far is counted.
    void Wait() const { m_loop.WaitIdle(); }

private:
    struct Job;
    void Count(std::unique_ptr<Job>& job);

    std::mutex m_windowLock;
    OCNotifyWindow* m_window = nullptr;
    mutable std::mutex m_valuesLock;
    std::array<double, kHistogramValues> m_values{};
    bool m_cmyk = false;
    RequestLoop<Job> m_loop; // last: its thread uses the members above
};

} // namespace OndixCorvane
