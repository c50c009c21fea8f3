/*
 * Keeps a worker's stage, step total and step count, turns them into a percentage on request and
 * notifies the window when they change.
 */
#include "src/hdr/HdrThread.h"

#include <algorithm>

namespace {

std::function<void(CHdrThread&)>& StepHook()
{
    // Built on first use, so it exists whenever it is set or tested.
    static std::function<void(CHdrThread&)> hook;
    return hook;
}

} // namespace

void CHdrThread::SetStepHook(std::function<void(CHdrThread&)> hook)
{
    StepHook() = std::move(hook);
}

void CHdrThread::GetProgress(int& stage, int& percent) const
{
    std::lock_guard lock(m_lock);
    stage = m_stage;
    // The product is formed in 64 bits because step × 100 can exceed an int.
    percent = m_total > 0 ? int(std::min<long long>(100, (long long)m_step.load() * 100 / m_total)) : 0;
}

void CHdrThread::SetStage(int stage, int total)
{
    std::lock_guard lock(m_lock);
    m_stage = stage;
    m_total = total;
    m_step.store(0);
    SendNotification(kProgress, 0);
}

void CHdrThread::StepProgress()
{
    m_step.fetch_add(1);
    if (StepHook()) StepHook()(*this);
    SendNotification(kProgress, 0);
}
