#pragma once
// OndixUiGdi::ExportEncodingQueue: the one worker thread on which the export optimiser's panes
// encode, one encoding at a time, in the order asked. An encoding owns copies of all it reads,
// so the window that asked for it can close without waiting: a cancelled encoding that has not
// started is skipped, and one that runs ends on its own and its bytes are dropped.
#include "platform/win/WinTypes.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace OndixUiGdi {

class ExportEncodingQueue {
public:
    using Data = std::shared_ptr<const std::vector<BYTE>>;
    using Work = std::function<Data()>;

    // One encoding: its work, its result once done, and whom to tell (on the worker thread).
    class Task {
    public:
        Task(Work work, std::function<void()> finished) : m_work(std::move(work)), m_finished(std::move(finished)) {}
        bool IsDone() const;
        // The bytes, waiting for the encoding to end; null when it failed or was cancelled.
        Data Wait() const;
        // The encoding is skipped when it has not started, and no one is told when it ends.
        void Cancel();

    private:
        friend class ExportEncodingQueue;
        void Run();

        mutable std::mutex m_lock;
        mutable std::condition_variable m_ended;
        Work m_work;
        std::function<void()> m_finished;
        Data m_result;
        bool m_cancelled = false;
        bool m_done = false;
    };

    // The process's queue; its thread starts with the first encoding.
    static ExportEncodingQueue& Instance();
    // Queues the work; finished is called on the worker thread once it has ended.
    std::shared_ptr<Task> Start(Work work, std::function<void()> finished);
    // Cancels what waits and waits for the encoding that runs.
    ~ExportEncodingQueue();

private:
    ExportEncodingQueue() = default;
    void Serve();

    std::mutex m_lock;
    std::condition_variable m_queued;
    std::deque<std::shared_ptr<Task>> m_tasks;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace OndixUiGdi
