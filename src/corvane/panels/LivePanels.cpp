/*
 * Carries histogram values and calls over to the UI thread for panels registered by id. Post
 * counts the bitmap on the calling thread and queues just the values and the ink flag. The id is
 * looked up again when the queued call runs, because the panel may have been removed in between.
 * One mutex guards the map of sinks.
 */
#include "src/corvane/panels/LivePanels.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <map>
#include <mutex>

namespace OndixCorvane::LivePanels {

namespace {

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::map<int, HistogramSink>& Panels()
{
    static std::map<int, HistogramSink> panels;
    return panels;
}

// Runs on the UI thread: the sink of a panel still live takes the values.
void Deliver(int id, const HistogramValues& values, bool cmyk)
{
    // The sink is copied so that it runs with the lock released; the mutex is not recursive, so a
    // sink calling Add, Remove or IsLive under it would deadlock.
    HistogramSink sink;
    {
        const std::lock_guard<std::mutex> held(Lock());
        const auto found = Panels().find(id);
        if (found == Panels().end()) return;
        sink = found->second;
    }
    if (sink) sink(values, cmyk);
}

} // namespace

int NewId()
{
    static std::atomic<int> next{1};
    return next++;
}

void Add(int id, HistogramSink sink)
{
    const std::lock_guard<std::mutex> held(Lock());
    Panels()[id] = std::move(sink);
}

void Remove(int id)
{
    const std::lock_guard<std::mutex> held(Lock());
    Panels().erase(id);
}

bool IsLive(int id)
{
    const std::lock_guard<std::mutex> held(Lock());
    return Panels().count(id) != 0;
}

void Post(int id, const Kernel::CBaseBitmap& bitmap)
{
    QCoreApplication* application = QCoreApplication::instance();
    // Checked before counting to spare the work for a panel already gone; Deliver makes the check
    // that decides.
    if (!application || !IsLive(id)) return;
    HistogramCounts counts;
    if (!AccumulateHistogram(bitmap, counts)) return;
    const HistogramValues values = NormaliseHistogram(counts);
    const bool cmyk = counts.cmyk;
    QMetaObject::invokeMethod(application, [id, values, cmyk] { Deliver(id, values, cmyk); }, Qt::QueuedConnection);
}

void RunWhenLive(int id, std::function<void()> call)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || !IsLive(id)) return;
    QMetaObject::invokeMethod(
        application,
        [id, call = std::move(call)] {
            if (IsLive(id)) call();
        },
        Qt::QueuedConnection);
}

} // namespace OndixCorvane::LivePanels
