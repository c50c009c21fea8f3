#pragma once
// Context help: the help topic of the window a click in context-help mode lands on. The walk
// goes from the clicked widget up through its parents to the first that has a topic or ends
// the search: the main frame, a document frame (no help), the status bar, a toolbar (by its bar
// id) or a studio pane (by the pane id it carries in kPaneIdProperty).
#include "platform/win/WinTypes.h"

#include <optional>

class QWidget;

namespace ContextHelp {

// The Qt property in which a studio pane's outermost widget carries its pane id.
inline constexpr const char* kPaneIdProperty = "lumvexPaneId";

// The topic of the window under a click, none where the program gives no help.
std::optional<DWORD> TopicAt(const QWidget* clicked);

} // namespace ContextHelp
