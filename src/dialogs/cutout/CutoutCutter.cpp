/*
 * Runs cuts one at a time on a worker and brings each result back through the UI thread's event
 * queue. m_pending gathers work on the UI thread, and StartPending hands it over whole, so the two
 * threads share no marks.
 */
#include "src/dialogs/cutout/CutoutCutter.h"

#include <QMetaObject>

#include <utility>

namespace {

std::function<void()>& CutHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void CutoutCutter::SetCutHook(std::function<void()> hook) { CutHook() = std::move(hook); }

CutoutCutter::~CutoutCutter()
{
    // The worker uses the segmenter and this object, so both must outlive it.
    if (m_running.valid()) m_running.wait();
}

void CutoutCutter::ClearMarks()
{
    // Dabs still waiting would be wiped anyway; later ones follow the clear.
    m_pending.dabs.clear();
    m_pending.clear = true;
}

void CutoutCutter::Request(float smoothness, int edgeWidth)
{
    m_pending.smoothness = smoothness;
    m_pending.edgeWidth = edgeWidth;
    m_pending.wanted = true;
    if (!m_running.valid()) StartPending();
}

void CutoutCutter::StartPending()
{
    m_running = std::async(std::launch::async, [this, work = std::exchange(m_pending, Work{})] {
        std::vector<std::uint8_t> cover = Cut(work);
        QMetaObject::invokeMethod(this, [this] { OnCutEnded(); }, Qt::QueuedConnection);
        return cover;
    });
}

std::vector<std::uint8_t> CutoutCutter::Cut(const Work& work)
{
    if (const auto& hook = CutHook()) hook();
    if (work.clear) m_segmenter.ClearMarks();
    for (const Dab& dab : work.dabs) m_segmenter.Mark(dab.centre, dab.radius, dab.keep);
    return m_segmenter.Cut(work.smoothness, work.edgeWidth);
}

void CutoutCutter::OnCutEnded()
{
    // Finish may have taken the cut already.
    if (!m_running.valid()) return;
    m_latest = m_running.get();
    // This cover is already out of date, so the waiting request is cut and onCut is not called.
    if (m_pending.wanted) return StartPending();
    if (onCut) onCut(m_latest);
}

std::vector<std::uint8_t> CutoutCutter::Finish()
{
    if (m_running.valid()) m_latest = m_running.get();
    // Cuts on the calling thread, with no call to onCut.
    if (m_pending.wanted) m_latest = Cut(std::exchange(m_pending, Work{}));
    return m_latest;
}
