#pragma once
// The mark of a modal window that holds no document up the stack (the start-up wizard): while
// it is open, automation calls are served as if it were not there. Set it as a Qt property:
// widget->setProperty(kServedWhileOpen, true).
inline constexpr const char* kServedWhileOpen = "automationServedWhileOpen";
