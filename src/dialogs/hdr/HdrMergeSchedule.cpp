/*
 * Keeps one deadline and a few flags that decide which tone mapping work is due, and picks the
 * zoom steps. A request sets its pending flag and moves the deadline; Fire spends the deadline and
 * hands out one piece of work, a restart before a render; RunFinished then settles the busy state.
 */
#include "src/dialogs/hdr/HdrMergeSchedule.h"

#include <array>
#include <cmath>

void CHdrMergeSchedule::MergeFinished(bool hasImage, long long now)
{
    // One report counts per merge; Remerge clears the flag so that the next merge's report is
    // taken.
    if (m_mergeHandled) return;
    m_mergeHandled = true;
    m_haveImage = hasImage;
    RequestRestart(now);
}

void CHdrMergeSchedule::ToneChanged(ToneControl control, int kind, long long now)
{
    switch (control) {
    case ToneControl::Compression:
    case ToneControl::Brightness:
        if (kind == 1)
            RequestRender(now);
        else
            RequestRestart(now);
        return;
    case ToneControl::LocalContrastRadius: RequestRestart(now); return;
    case ToneControl::BlackPoint:
    case ToneControl::Temperature:
    case ToneControl::Saturation: RequestRender(now); return;
    }
}

void CHdrMergeSchedule::RequestRestart(long long now)
{
    if (!m_haveImage) return;
    m_restartPending = m_busy = true;
    Arm(now);
}

void CHdrMergeSchedule::RequestRender(long long now)
{
    if (!m_haveImage) return;
    m_renderPending = m_busy = true;
    Arm(now);
}

CHdrMergeSchedule::Due CHdrMergeSchedule::Fire(long long now)
{
    // A change at 5000 sets the deadline to 6000: Fire at 5999 gives Nothing, at 6000 the work.
    if (!m_deadline || now < *m_deadline) return Due::Nothing;
    m_deadline.reset();
    if (m_restartPending) {
        m_restartPending = false;
        m_running = true;
        return Due::ToneMapRun;
    }
    if (m_renderPending) {
        // A run in progress finishes with the values current then.
        if (m_running) return Due::Nothing;
        m_renderPending = false;
        return Due::Finish;
    }
    return Due::SourceCheck;
}

void CHdrMergeSchedule::RunFinished()
{
    m_running = false;
    m_renderPending = false;
    // A restart asked for during the run keeps the schedule busy, so OK stays disabled until that
    // run has finished too.
    m_busy = m_restartPending;
}

void CHdrMergeSchedule::Remerge()
{
    m_running = m_restartPending = m_renderPending = false;
    m_busy = true;
    m_mergeHandled = m_haveImage = false;
}

namespace HdrZoom {

namespace {
constexpr std::array<double, 7> kSteps = {0.125, 0.25, 0.5, 1, 2, 4, 8};
}

bool NeedsFinalRun(double zoom, int previewWidth, int previewHeight, int fullWidth, int fullHeight)
{
    return std::abs(zoom - 1) > 1e-6 || previewWidth != fullWidth || previewHeight != fullHeight;
}

double ZoomIn(double zoom)
{
    // From 0.3 the next step is 0.5; at 8 no step is larger and 8 comes back.
    for (double step : kSteps)
        if (step > zoom) return step;
    return kSteps.back();
}

double ZoomOut(double zoom)
{
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it < zoom) return *it;
    return kSteps.front();
}

} // namespace HdrZoom
