// The session's histogram: which picture it counts and when.
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/SessionHistogram.h"

namespace OndixCorvane {

// Null detaches the histogram; IsHistogramEnabled then answers false and updates do nothing.
void Corvane::SetHistogram(SessionHistogram* histogram)
{
    m_pHistogram = histogram;
    RefreshHistogram();
}

bool Corvane::IsHistogramEnabled() const { return m_pHistogram && m_pHistogram->IsEnabled(); }

void Corvane::OnHistogram()
{
    if (!m_pHistogram) return;
    // The histogram handles the event first, so the refresh sees its state afterwards.
    m_pHistogram->OnHistogram();
    RefreshHistogram();
}

void Corvane::UpdateHistogram(bool lowRes, const LockedBitmap* bitmap, const CFilterParams* params)
{
    if (!IsHistogramEnabled()) return;
    if (!bitmap) {
        bitmap = lowRes ? m_pLoResTarget.get() : GetCurrentBitmap(true);
        // Parameters apply only to a bitmap passed with them; the session's own picture is counted
        // as it stands.
        params = nullptr;
    }
    m_pHistogram->UpdateHistogram(bitmap, params);
}

} // namespace OndixCorvane
