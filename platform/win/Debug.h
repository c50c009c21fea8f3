#pragma once
// Diagnostic output (the debugger's output window on the original platform) and breaking
// into an attached debugger.
#include <functional>
#include <string_view>

void OutputDebugString(std::string_view text);
// Replaces where diagnostic text goes (standard error by default); null restores the default.
void SetDebugOutputSink(std::function<void(std::string_view)> sink);
// Whether a debugger is attached to the process.
bool IsDebuggerPresent();
// Stops in the debugger when one is attached; does nothing otherwise.
void DebugBreakIfAttached();
