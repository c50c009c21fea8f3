/*
 * Passes messages to one process-wide handler, or to the debug output while none is set.
 */
#include "platform/common/OCMessage.h"

#include "platform/win/Debug.h"

#include <mutex>
#include <string>

namespace {

struct Handler {
    std::mutex mutex;
    OCMessageHandler handler;
};

Handler& TheHandler()
{
    static Handler instance;
    return instance;
}

} // namespace

void OCShowMessage(OCMessageKind kind, std::string_view text)
{
    OCMessageHandler handler;
    {
        // The handler is copied under the lock and called after it is released, so it may itself
        // show a message or set another handler without deadlock.
        std::lock_guard lock(TheHandler().mutex);
        handler = TheHandler().handler;
    }
    if (handler) {
        handler(kind, text);
        return;
    }
    // Indexed by the kind's value, so the order must match OCMessageKind.
    static constexpr const char* kLabels[] = {"Error", "Warning", "Information"};
    OutputDebugString(std::string(kLabels[int(kind)]) + ": " + std::string(text) + "\n");
}

void OCSetMessageHandler(OCMessageHandler handler)
{
    std::lock_guard lock(TheHandler().mutex);
    TheHandler().handler = std::move(handler);
}
