/*
 * Each request becomes a job that owns its parameters and shares its bitmap. The worker filters,
 * counts and normalises without holding a lock, then publishes the values and only afterwards
 * tells the window. Values and window have separate locks, which are never held together.
 */
#include "src/corvane/engine/HistogramThread.h"

#include "platform/raster/filters/FilterParams.h"
#include "src/corvane/engine/WorkerMessages.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

struct HistogramThread::Job {
    Kernel::CPtr<LockedBitmap> bitmap;
    std::unique_ptr<CFilterParams> params;
};

HistogramThread::HistogramThread()
    : m_loop([this](std::unique_ptr<Job>& job) { Count(job); }, [](const Job&) { return false; })
{
}

HistogramThread::~HistogramThread() { m_loop.Stop(); }

void HistogramThread::SetWindow(OCNotifyWindow* window)
{
    std::lock_guard lock(m_windowLock);
    m_window = window;
}

void HistogramThread::Request(const LockedBitmap* bitmap, const CFilterParams* params)
{
    if (!bitmap) return;
    auto job = std::make_unique<Job>();
    job->bitmap = const_cast<LockedBitmap*>(bitmap);
    // A copy, so the caller may change or free its parameters while the job waits.
    if (params) job->params = params->Clone();
    m_loop.Submit(std::move(job));
}

std::array<double, kHistogramValues> HistogramThread::GetValues(bool* cmyk) const
{
    // One lock covers both, so the values and the ink flag come from the same count.
    std::lock_guard lock(m_valuesLock);
    if (cmyk) *cmyk = m_cmyk;
    return m_values;
}

void HistogramThread::Count(std::unique_ptr<Job>& job)
{
    // Seen through its parameters: their effect on a copy.
    Kernel::CPtr<LockedBitmap> picture = job->bitmap;
    if (const std::unique_ptr<CEffectFilter> filter = job->params ? job->params->CreateFilter() : nullptr) {
        Kernel::CPtr<LockedBitmap> filtered = picture->Clone();
        // If the copy or the filter fails, the unfiltered picture is counted.
        if (filtered && filter->Do(filtered.get())) picture = filtered;
    }
    HistogramCounts counts;
    // A bitmap that cannot be counted leaves the last values standing, yet the window is still
    // told.
    if (AccumulateHistogram(*picture, counts)) {
        const auto values = NormaliseHistogram(counts);
        std::lock_guard lock(m_valuesLock);
        m_values = values;
        m_cmyk = counts.cmyk;
    }
    std::lock_guard lock(m_windowLock);
    if (m_window) m_window->PostMessage(WM_CVN_HISTOGRAM_READY, 0, 0);
}

} // namespace OndixCorvane
