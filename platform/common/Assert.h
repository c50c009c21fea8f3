#pragma once
// OCAssertFailed reports a failed verification ("Verify failed") with the module tag, the
// source file and the line to the diagnostic output. True asks the caller to break into the
// debugger, which it does only when one is attached.
#include <string_view>

bool OCAssertFailed(std::string_view text, std::string_view module, std::string_view source, int line);
// The script host's hook: it receives each failure's message as well; null removes it.
void OCSetRegressionAssertHook(void (*hook)(std::string_view message));

#define OC_VERIFY(module, expr)                                                                                        \
    do {                                                                                                               \
        if (!(expr) && OCAssertFailed("Verify failed", module, __FILE__, __LINE__)) DebugBreakIfAttached();             \
    } while (0)
