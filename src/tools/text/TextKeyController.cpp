/*
 * Maps characters and keys to engine commands on the given selection without running them; the
 * caller decides how a command runs and whether it can be undone. Caret keys need no command and
 * change the selection directly.
 */
#include "src/tools/text/TextKeyController.h"

#include "platform/prosel/Commands.h"
#include "platform/ui/core/VirtualKeys.h"

namespace TextKeyController {

Kernel::CPtr<Prosel::CCmdWithSelection> CommandForChar(Prosel::CSelection& selection, UINT ch)
{
    // A lone surrogate is no character: stored, it would make the document unreadable.
    if (ch < 0x20 || ch == 0x7F || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return nullptr;
    return Kernel::CPtr<Prosel::CCmdWithSelection>(new Prosel::CCmdInsertText(&selection, std::u32string(1, char32_t(ch))));
}

Kernel::CPtr<Prosel::CCmdWithSelection> CommandForKey(Prosel::CSelection& selection, UINT key)
{
    switch (key) {
    case VK_BACK: return Kernel::CPtr<Prosel::CCmdWithSelection>(new Prosel::CCmdDeleteText(&selection, false));
    case VK_DELETE: return Kernel::CPtr<Prosel::CCmdWithSelection>(new Prosel::CCmdDeleteText(&selection, true));
    case VK_RETURN: return Kernel::CPtr<Prosel::CCmdWithSelection>(new Prosel::CCmdInsertText(&selection, U"\n"));
    default: return nullptr;
    }
}

bool MoveCaret(Prosel::CSelection& selection, Prosel::CColumn& column, UINT key, bool extend)
{
    const int caret = selection.GetCaret();
    int to = caret;
    switch (key) {
    case VK_LEFT: to = caret - 1; break;
    case VK_RIGHT: to = caret + 1; break;
    case VK_HOME: to = column.LineExtent(caret).first; break;
    case VK_END: to = column.LineExtent(caret).second; break;
    default: return false;
    }
    // Without extend the anchor joins the caret and the selection becomes empty. With anchor 3 and
    // caret 5, Left gives 4 and 4, while Shift+Left gives 3 and 4.
    selection.Set(extend ? selection.GetAnchor() : to, to);
    return true;
}

} // namespace TextKeyController
