#pragma once
// The text tool's key controller: turns typed characters and editing keys into text engine
// commands, and moves the caret for the caret keys (Shift extends the selection).
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"

namespace Prosel {
class CCmdWithSelection;
class CColumn;
class CSelection;
}

namespace TextKeyController {
// Null for a character that types nothing (control characters).
Kernel::CPtr<Prosel::CCmdWithSelection> CommandForChar(Prosel::CSelection& selection, UINT ch);
// Backspace, Delete and Return; null for other keys.
Kernel::CPtr<Prosel::CCmdWithSelection> CommandForKey(Prosel::CSelection& selection, UINT key);
// Left, Right, Home and End; false for other keys.
bool MoveCaret(Prosel::CSelection& selection, Prosel::CColumn& column, UINT key, bool extend);
} // namespace TextKeyController
