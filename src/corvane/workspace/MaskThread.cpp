/*
 * Runs one render at a time on a std::thread; m_executing decides whether Request starts a run or
 * just stores its values, and m_section guards m_result between the render and its taker.
 */
#include "src/corvane/workspace/MaskThread.h"

namespace OndixCorvane {

void MaskThread::Request(const Values& values)
{
    if (m_executing) {
        m_pending = values;
        m_hasPending = true;
        return;
    }
    Start(values);
}

void MaskThread::Start(const Values& values)
{
    // A thread that has finished stays joinable, and assigning over a joinable std::thread
    // terminates the program.
    if (m_thread.joinable()) m_thread.join();
    m_current = values;
    m_executing = true;
    m_thread = std::thread([this, values] {
        {
            const std::lock_guard lock(m_section);
            m_render(m_result, values);
        }
        // Cleared before m_finished, since RunPending does nothing while a run counts as busy.
        m_executing = false;
        if (m_finished) m_finished();
    });
}

void MaskThread::TakeResult(const std::function<void(const Kernel::CPtr<LockedBitmap>&)>& take)
{
    const std::lock_guard lock(m_section);
    if (m_result) take(m_result);
}

void MaskThread::RunPending()
{
    if (!m_hasPending || m_executing) return;
    m_hasPending = false;
    Start(m_pending);
}

void MaskThread::Stop()
{
    m_hasPending = false;
    if (m_thread.joinable()) m_thread.join();
}

} // namespace OndixCorvane
