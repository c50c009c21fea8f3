#include "platform/common/OCMessage.h"

#include "platform/win/Debug.h"

#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;
OCMessageHandler g_handler;

} // namespace

void OCShowMessage(OCMessageKind kind, std::string_view text)
{
    OCMessageHandler handler;
    {
        std::lock_guard lock(g_mutex);
        handler = g_handler;
    }
    if (handler) {
        handler(kind, text);
        return;
    }
    static constexpr const char* kLabels[] = {"Error", "Warning", "Information"};
    OutputDebugString(std::string(kLabels[int(kind)]) + ": " + std::string(text) + "\n");
}

void OCSetMessageHandler(OCMessageHandler handler)
{
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}
