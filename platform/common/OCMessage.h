#pragma once
// Messages for the user from code without windows (archive errors, load warnings). The
// program installs a handler that shows them in a message box; without one they go to the
// diagnostic output.
#include <functional>
#include <string_view>

enum class OCMessageKind { Error, Warning, Information };

using OCMessageHandler = std::function<void(OCMessageKind, std::string_view text)>;

void OCShowMessage(OCMessageKind kind, std::string_view text);
// Replaces the handler; an empty one restores the diagnostic output.
void OCSetMessageHandler(OCMessageHandler handler);
