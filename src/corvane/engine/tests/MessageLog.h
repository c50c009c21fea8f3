#pragma once
// A window for the worker tests that keeps every message posted to it, from any thread.
#include "platform/common/OCWorkerThread.h"

#include <mutex>
#include <utility>
#include <vector>

class MessageLog : public OCNotifyWindow {
public:
    void PostMessage(UINT message, WPARAM, LPARAM lParam) override
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({message, lParam});
    }
    std::vector<std::pair<UINT, LPARAM>> Messages()
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    int Count(UINT message)
    {
        int n = 0;
        for (const auto& [m, l] : Messages()) n += m == message;
        return n;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<UINT, LPARAM>> m_messages;
};
