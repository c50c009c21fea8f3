#pragma once
// A main window for the smart selection workers' tests: it keeps the messages posted to it, from
// any thread.
#include "platform/common/OCWorkerThread.h"

#include <mutex>
#include <vector>

struct PostedMessages : OCNotifyWindow {
    std::mutex lock;
    std::vector<UINT> messages;
    void PostMessage(UINT message, WPARAM, LPARAM) override
    {
        std::lock_guard guard(lock);
        messages.push_back(message);
    }
};
