// Edit > Undo and Redo of the active document, one step at a time.
#include "src/app/shell/TavrinApp.h"

#include "platform/ui/core/CmdUI.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/view/childframe/DocumentWindows.h"

// Looked up afresh for each command and update, so the answer follows the active document; null
// before the document windows exist.
LumivexCmdStack* CTavrinApp::ActiveCommandStack() const
{
    return m_documentWindows ? GetCommandStack(m_documentWindows->GetActiveDocument()) : nullptr;
}

void CTavrinApp::OnEditUndo()
{
    // CanUndo() is tested again here, so a command that arrives when there is nothing to undo does
    // nothing.
    if (LumivexCmdStack* stack = ActiveCommandStack(); stack && stack->CanUndo()) stack->Undo();
}

void CTavrinApp::OnEditRedo()
{
    if (LumivexCmdStack* stack = ActiveCommandStack(); stack && stack->CanRedo()) stack->Redo();
}

void CTavrinApp::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    const LumivexCmdStack* stack = ActiveCommandStack();
    // Without a stack the item is disabled.
    pCmdUI->Enable(stack && stack->CanUndo());
}

void CTavrinApp::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    const LumivexCmdStack* stack = ActiveCommandStack();
    pCmdUI->Enable(stack && stack->CanRedo());
}
