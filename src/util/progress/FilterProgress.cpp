/*
 * Runs an effect filter and passes its percentage to a progress sink. For a composite filter, Go
 * runs on the worker and PostProgress only stores the percentage, which the waiting thread reads
 * and sends; other filters run and report directly.
 */
#include "src/util/progress/FilterProgress.h"

#include "platform/raster/filters/CompositeEffectFilter.h"
#include "src/util/progress/EscapeRequest.h"
#include "src/util/progress/LocalWait.h"
#include "src/util/progress/ProgressSink.h"

CFilterProgress::~CFilterProgress()
{
    // The worker uses this object's members, so they must outlast it.
    WaitUntilFinished(INFINITE);
}

void CFilterProgress::SetFrame(IProgressSink* frame, std::string caption)
{
    m_frame = frame;
    m_caption = std::move(caption);
}

void CFilterProgress::Start()
{
    if (!m_frame) return;
    m_frame->SetProgressText(m_caption);
    m_frame->SendProgress(0, 100);
}

void CFilterProgress::Finish()
{
    if (m_frame) m_frame->EndProgress();
}

bool CFilterProgress::IsCancelRequested()
{
    if (m_cancelled.load()) return true;
    if (!TakeEscapeRequest()) return false;
    // Taking the request clears it, so the cancellation is kept here for later calls to see.
    m_cancelled = true;
    return true;
}

bool CFilterProgress::SetProgress(int percent)
{
    const bool go_on = CEffectFilterProgress::SetProgress(percent);
    PostProgress();
    return go_on;
}

bool CFilterProgress::StepProgress()
{
    const bool go_on = CEffectFilterProgress::StepProgress();
    PostProgress();
    return go_on;
}

void CFilterProgress::PostProgress()
{
    if (m_threaded) {
        m_lastPercent.store(GetPercent());
        return;
    }
    if (m_frame && IsProgressSinkThread()) m_frame->SendProgress(GetPercent(), 100);
}

int CFilterProgress::ApplyEffectFilterThreaded(CEffectFilter& filter, const FilterParamBlock& block)
{
    m_cancelled = false;
    filter.SetProgress(this);
    if (!dynamic_cast<CCompositeEffectFilter*>(&filter)) {
        m_threaded = false;
        return filter.Apply(block);
    }
    m_threaded = true;
    // Stays -1 until Go stores the filter's answer; -2 means that the thread did not start.
    m_result = -1;
    m_filter = &filter;
    m_block = block;
    m_lastPercent = 0;
    if (!OCWorkerThread::Start()) return m_result = -2;
    // No percentage equals -1, so even 0 is sent once; after that only changes are sent.
    int shown = -1;
    WaitLocally([this] { return !IsRunning(); },
                [this, &shown] {
                    const int percent = m_lastPercent.load();
                    if (percent == shown || !m_frame) return;
                    shown = percent;
                    m_frame->SendProgress(percent, 100);
                });
    WaitUntilFinished(INFINITE);
    m_threaded = false;
    return m_result.load();
}

void CFilterProgress::Go()
{
    m_result = m_filter->Apply(m_block);
}
