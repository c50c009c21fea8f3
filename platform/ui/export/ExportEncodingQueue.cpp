/*
 * Runs encodings one after another on a single thread. Start appends a task and wakes Serve, which
 * takes tasks from the front and calls Run; Wait blocks until Run has marked the task done. The
 * queue's lock guards the list and each task's lock guards its own state, and neither is held
 * while an encoding runs.
 */
#include "platform/ui/export/ExportEncodingQueue.h"

namespace OndixUiGdi {

bool ExportEncodingQueue::Task::IsDone() const
{
    const std::lock_guard hold(m_lock);
    return m_done;
}

ExportEncodingQueue::Data ExportEncodingQueue::Task::Wait() const
{
    std::unique_lock hold(m_lock);
    m_ended.wait(hold, [this] { return m_done; });
    return m_result;
}

void ExportEncodingQueue::Task::Cancel()
{
    const std::lock_guard hold(m_lock);
    m_cancelled = true;
    // A callback that Run has already taken out is still called.
    m_finished = nullptr;
    if (!m_done) m_work = nullptr; // what it would have read
}

void ExportEncodingQueue::Task::Run()
{
    Work work;
    {
        const std::lock_guard hold(m_lock);
        if (!m_cancelled) work = std::move(m_work);
    }
    Data result = work ? work() : nullptr;
    std::function<void()> finished;
    {
        const std::lock_guard hold(m_lock);
        // Looks at the flag again, since Cancel may have come while the encoding ran.
        m_result = m_cancelled ? nullptr : std::move(result);
        m_done = true;
        finished = std::move(m_finished);
        m_ended.notify_all();
    }
    // What the encoding read is released here, on the worker, before anyone is told.
    work = nullptr;
    // Called without the lock, so the callback may ask the task for its state or result.
    if (finished) finished();
}

ExportEncodingQueue& ExportEncodingQueue::Instance()
{
    static ExportEncodingQueue queue;
    return queue;
}

std::shared_ptr<ExportEncodingQueue::Task> ExportEncodingQueue::Start(Work work, std::function<void()> finished)
{
    auto task = std::make_shared<Task>(std::move(work), std::move(finished));
    const std::lock_guard hold(m_lock);
    if (!m_worker.joinable()) m_worker = std::thread([this] { Serve(); });
    m_tasks.push_back(task);
    m_queued.notify_one();
    return task;
}

ExportEncodingQueue::~ExportEncodingQueue()
{
    {
        const std::lock_guard hold(m_lock);
        m_stopping = true;
        // Cancelled tasks stay in the list. Serve still passes each through Run, which does no
        // work but marks it done, so that a thread in Wait wakes up.
        for (const auto& task : m_tasks) task->Cancel();
        m_queued.notify_one();
    }
    if (m_worker.joinable()) m_worker.join();
}

void ExportEncodingQueue::Serve()
{
    for (;;) {
        std::shared_ptr<Task> task;
        {
            std::unique_lock hold(m_lock);
            m_queued.wait(hold, [this] { return m_stopping || !m_tasks.empty(); });
            // The list can be empty here only when stopping, so the thread ends after the last
            // task.
            if (m_tasks.empty()) return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task->Run();
    }
}

} // namespace OndixUiGdi
