/*
 * Formats a failed verification as one line, such as "Core: Verify failed at a.cpp(12)", and sends
 * it to the debug output, then to the hook if one is set.
 */
#include "platform/common/Assert.h"

#include "platform/win/Debug.h"

#include <string>

namespace {
void (*g_regressionHook)(std::string_view) = nullptr;
}

void OCSetRegressionAssertHook(void (*hook)(std::string_view message)) { g_regressionHook = hook; }

bool OCAssertFailed(std::string_view text, std::string_view module, std::string_view source, int line)
{
    std::string message;
    message.append(module).append(": ").append(text).append(" at ").append(source).append("(");
    message.append(std::to_string(line)).append(")\n");
    OutputDebugString(message);
    if (g_regressionHook) g_regressionHook(message);
    // Always true, so OC_VERIFY goes on to DebugBreakIfAttached after each failure.
    return true;
}
