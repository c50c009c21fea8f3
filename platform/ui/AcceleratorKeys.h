#pragma once
// Key presses turned into commands through the current keyboard context.
#include "platform/ui/core/Accelerators.h"

namespace OndixACC {

// Sends the command that a key-down message reaches in the current context, or else in the
// window's own accelerator table (TranslateTableShortcut), to the window given to
// InitAccelerators, as WM_COMMAND from an accelerator; true when it did. Keys are not
// translated inside an exempted dialog, nor without Ctrl or Alt while a text field has the
// focus (they are typing).
bool TranslateAccelerator(const MSG& msg, std::span<const ACCEL> windowTable = {});

// Sends the command of the table's first entry with the key-down message's key and modifiers
// to the receiver, as WM_COMMAND from an accelerator; true when it did. The keyboard context
// is not asked: the table alone decides.
bool TranslateAcceleratorTo(CWnd& receiver, const MSG& msg, std::span<const ACCEL> table);

} // namespace OndixACC
