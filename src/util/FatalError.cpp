/*
 * Reports fatal errors and failed assertions. FatalError formats a message, shows it through the
 * installed callbacks and then returns or ends the process as the choice demands; a shared depth
 * counter makes errors raised during that handling take ever shorter ways out. CKAssert throws an
 * exception instead, whose text is built when asked for.
 */
#include "src/util/FatalError.h"

#include "platform/common/ResString.h"
#include "platform/win/Debug.h"
#include "src/util/UtilStrings.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned kIdsAssertAt = 6051;
constexpr unsigned kIdsAssert = 6052;
constexpr const char* kFatalWithinFatal = "Fatal within Fatal\n";

std::atomic<int> g_depth{0};
FatalErrorUi g_ui;

[[noreturn]] void AfxAbort() { std::abort(); }

[[noreturn]] void FatalAppExit(const char* message)
{
    OutputDebugString(message);
    std::_Exit(3);
}

void ReleaseCapture()
{
    if (g_ui.releaseCapture) g_ui.releaseCapture();
}

} // namespace

void SetFatalErrorUi(FatalErrorUi ui) { g_ui = ui; }

unsigned FatalError(const char* format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string message(buffer);
    // Text of up to 126 characters gets a line end; longer text, which fills the buffer or is cut,
    // does not.
    if (written >= 0 && size_t(written) < sizeof buffer - 1) message += '\n';

    // The depth before this call picks the case. A call made from within a callback finds 1, and
    // each deeper level skips the step during which the previous one failed.
    switch (g_depth++) {
    case 0: {
        OutputDebugString(message);
        ReleaseCapture();
        FatalChoice choice = g_ui.present ? g_ui.present(message) : FatalChoice::Abort;
        // Lowered only after the callback has returned, so an error raised inside it counts as
        // nested.
        --g_depth;
        if (choice == FatalChoice::Ignore) return 0;
        if (choice == FatalChoice::Retry) {
            DebugBreakIfAttached();
            return 0xFFFFFFFFu;
        }
        AfxAbort();
    }
    case 1:
        ReleaseCapture();
        [[fallthrough]];
    case 2:
        OutputDebugString(kFatalWithinFatal);
        [[fallthrough]];
    case 3:
        DebugBreakIfAttached();
        [[fallthrough]];
    case 4:
        AfxAbort();
    default:
        FatalAppExit(kFatalWithinFatal);
    }
}

std::string CKAssertException::GetErrorMessage() const
{
    if (m_file.empty()) return OCResString(kIdsAssert, UtilStrings::Module()).str();
    std::string format = OCResString(kIdsAssertAt, UtilStrings::Module()).str();
    char buffer[512];
    // The resource text must take a string and then an int; the result is cut at 511 characters.
    std::snprintf(buffer, sizeof buffer, format.c_str(), m_file.c_str(), m_line);
    return buffer;
}

// A null file becomes an empty name, which selects the message without a place.
void CKAssert(const char* file, int line) { throw CKAssertException(file ? file : "", line); }
