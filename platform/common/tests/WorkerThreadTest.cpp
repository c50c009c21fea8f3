#include "platform/common/OCWorkerThread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

namespace {

// The UI side: notifications are queued here by the worker thread and taken on the test's thread.
class Queue : public OCNotifyWindow {
public:
    struct Message {
        UINT message;
        WPARAM code;
        LPARAM value;
    };
    void PostMessage(UINT message, WPARAM code, LPARAM value) override
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({message, code, value});
        m_arrived.notify_all();
    }
    Message Take()
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait(lock, [&] { return !m_messages.empty(); });
        Message m = m_messages.front();
        m_messages.pop_front();
        return m;
    }
    size_t Pending()
    {
        std::lock_guard lock(m_mutex);
        return m_messages.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<Message> m_messages;
};

// Reports progress, then waits until released or aborted; optionally announces its result.
class Worker : public OCWorkerThread {
public:
    explicit Worker(bool announceResult) : m_announce(announceResult) {}
    ~Worker() override
    {
        Abort();
        WaitUntilFinished(INFINITE);
    }
    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_change.notify_all();
    }
    int runs = 0;

protected:
    void Go() override
    {
        ++runs;
        SendNotification(kProgress, 0);
        std::unique_lock lock(m_mutex);
        while (!m_released && !m_abortEvent.IsSet()) m_change.wait_for(lock, std::chrono::milliseconds(1));
        m_released = false;
        if (m_announce) SendNotification(kResultReady, LPARAM(this));
    }

private:
    bool m_announce;
    std::mutex m_mutex;
    std::condition_variable m_change;
    bool m_released = false;
};

} // namespace

TEST(OCWorkerThread, ACompletedRunSendsOneAndAnAbortedRunZero)
{
    Queue window;
    Worker worker(false);
    worker.m_pNotifyWnd = &window;
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(worker.Start()); // one run at a time
    EXPECT_EQ(window.Take().code, OCWorkerThread::kProgress);
    worker.Release();
    Queue::Message done = window.Take();
    EXPECT_EQ(done.message, 0x83E8u);
    EXPECT_EQ(done.code, 1u);
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    EXPECT_FALSE(worker.IsRunning());

    // Abort, wait, then start again: the new run begins with the abort cleared and completes.
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(window.Take().code, OCWorkerThread::kProgress);
    worker.Abort();
    EXPECT_EQ(window.Take().code, 0u);
    EXPECT_TRUE(worker.WaitUntilFinished(OCWorkerThread::INFINITE));
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(worker.m_abortEvent.IsSet());
    EXPECT_EQ(window.Take().code, OCWorkerThread::kProgress);
    worker.Release();
    EXPECT_EQ(window.Take().code, 1u);
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
    EXPECT_EQ(worker.runs, 3);
}

TEST(OCWorkerThread, TheReceiverOfTheResultMayDeleteTheWorker)
{
    Queue window;
    auto* worker = new Worker(true);
    worker->m_pNotifyWnd = &window;
    ASSERT_TRUE(worker->Start());
    EXPECT_EQ(window.Take().code, OCWorkerThread::kProgress);
    worker->Release();
    Queue::Message ready = window.Take();
    ASSERT_EQ(ready.code, OCWorkerThread::kResultReady);
    // The receiver deletes the worker at once; deleting waits until its thread has ended, so
    // the thread's closing notification has been sent by the time delete returns (0 or 1,
    // depending on whether the deletion's abort came before Go returned).
    delete reinterpret_cast<Worker*>(ready.value);
    EXPECT_EQ(window.Pending(), 1u);
    EXPECT_LE(window.Take().code, 1u);
}

TEST(OCWorkerThread, WaitingWithATimeOutReportsARunStillUnderWay)
{
    Worker worker(false);
    ASSERT_TRUE(worker.Start());
    EXPECT_FALSE(worker.WaitUntilFinished(0));
    worker.Abort();
    EXPECT_TRUE(worker.WaitUntilFinished(OCWorkerThread::INFINITE));
}

namespace {
class Throwing : public OCWorkerThread {
public:
    ~Throwing() override { WaitUntilFinished(INFINITE); }
    bool throws = true;

protected:
    void Go() override
    {
        if (throws) throw std::runtime_error("damaged archive");
    }
};
} // namespace

TEST(OCWorkerThread, AGoThatThrowsEndsAsAStoppedRunAndTheWorkerRunsAgain)
{
    Queue window;
    Throwing worker;
    worker.m_pNotifyWnd = &window;
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(window.Take().code, OCWorkerThread::kRunEnded);
    EXPECT_TRUE(worker.WaitUntilFinished(OCWorkerThread::INFINITE));
    EXPECT_TRUE(worker.m_abortEvent.IsSet());
    // The next start clears the stop the exception left and completes.
    worker.throws = false;
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(window.Take().code, OCWorkerThread::kRunCompleted);
}

TEST(OCWorkerThreadDeathTest, AWorkerDeletedOnItsOwnThreadStopsTheProgram)
{
    struct SelfDeleting : OCWorkerThread {
        void Go() override { delete this; }
    };
    EXPECT_DEATH(
        {
            auto* worker = new SelfDeleting;
            worker->Start();
            worker->WaitUntilFinished(OCWorkerThread::INFINITE);
        },
        "");
}
