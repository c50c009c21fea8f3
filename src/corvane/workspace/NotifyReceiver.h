#pragma once
// NotifyReceiver: where a worker delivers its finished records (a gallery picture, a
// thumbnail). It keeps each record and posts the message to the window, which takes the
// records on its own thread; records still waiting when the receiver goes are freed with it.
#include "platform/common/OCWorkerThread.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <mutex>
#include <vector>

namespace OndixCorvane {

template <class Record>
class NotifyReceiver : public OCNotifyWindow {
public:
    explicit NotifyReceiver(CWnd& window) : m_window(window) {}
    // lParam: a Record, which the receiver now owns.
    void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        {
            std::lock_guard lock(m_lock);
            m_waiting.emplace_back(reinterpret_cast<Record*>(lParam));
        }
        m_window.PostMessage(message, wParam, 0);
    }
    // The records delivered so far, oldest first.
    std::vector<std::unique_ptr<Record>> Take()
    {
        std::lock_guard lock(m_lock);
        return std::exchange(m_waiting, {});
    }

private:
    CWnd& m_window;
    std::mutex m_lock;
    std::vector<std::unique_ptr<Record>> m_waiting;
};

} // namespace OndixCorvane
