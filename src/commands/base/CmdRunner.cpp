/*
 * Executes each command in a CmdSession built for that one call and returns what Execute answers.
 * The document is set on the command before the session starts, except in RunWithoutDocument,
 * where neither is given one. LeavePaintToSelectMode goes through RunNested, and only when the
 * mode is on.
 */
#include "src/commands/base/CmdRunner.h"

#include "src/commands/base/SetPaintToSelectCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/CmdSession.h"

int RunOnActiveDocument(Kernel::CPtr<CCmd> command)
{
    CTavrinDoc* document = CCmd::GetActiveDocument();
    if (!document || !command) return CmdResult::NothingDone;
    command->SetDocument(document);
    CmdSession session(document);
    return session.Execute(std::move(command));
}

int RunWithoutDocument(Kernel::CPtr<CCmd> command)
{
    CmdSession session(nullptr);
    return session.Execute(std::move(command));
}

int RunNested(CTavrinDoc& document, Kernel::CPtr<CCmd> command)
{
    command->SetDocument(&document);
    CmdSession session(&document);
    return session.Execute(std::move(command));
}

void LeavePaintToSelectMode(CTavrinDoc& document)
{
    if (document.IsQuickMask()) RunNested(document, new CSetPaintToSelectCmd(false));
}
