/*
 * Adds reports to a sink on top of the base class's counting: each change of position is made
 * first and then sent, measured from the minimum.
 */
#include "src/util/progress/TavrinProgress.h"

#include "src/util/progress/ProgressSink.h"

void CTavrinProgress::SetFrame(IProgressSink* frame, std::string caption)
{
    m_frame = frame;
    m_caption = std::move(caption);
}

void CTavrinProgress::SendPosition()
{
    // Widened before subtracting, as the distance between two ints may not fit in an int.
    if (m_frame) m_frame->SendProgress((long long)GetPos() - GetMin(), (long long)GetMax() - GetMin());
}

void CTavrinProgress::Start()
{
    if (!m_frame) return;
    m_frame->SetProgressText(m_caption);
    m_frame->SendProgress(0, (long long)GetMax() - GetMin());
}

void CTavrinProgress::Finish()
{
    if (m_frame) m_frame->EndProgress();
}

void CTavrinProgress::Step()
{
    // A disabled progress does not count the step but still reports.
    if (IsEnabled()) OCProgress::Step();
    SendPosition();
}

void CTavrinProgress::StepBy(int delta)
{
    OCProgress::StepBy(delta);
    SendPosition();
}

void CTavrinProgress::SetPos(int value)
{
    OCProgress::SetPos(value);
    SendPosition();
}

CProgressScope::CProgressScope(std::string caption)
{
    m_progress.SetFrame(GetProgressSink(), std::move(caption));
    // Set before Start, which sends the range.
    m_progress.SetPercentRange(false);
    m_progress.Start();
}
