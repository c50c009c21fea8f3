/*
 * Turns a change already made to the active path into a command: the changed path is copied, the
 * old state is put back, and the command then carries the copy. The overload with a callback takes
 * the old state itself.
 */
#include "src/tools/vector/PathEditCommit.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/Path.h"
#include "src/tools/vector/PathCmds.h"
#include "src/undo/core/CmdSession.h"

void CommitPathEdit(CTavrinDoc& document, const CPath& before)
{
    CPath* path = document.GetActivePath();
    if (!path) return;
    const int item = document.GetActivePathItemIndex();
    auto after = std::make_unique<CPath>(*path);
    path->CopyFrom(before);
    document.NotifyActivePathChanged();
    Kernel::CPtr<CCmd> command(new EditPathCmd(document.GetActivePathOwner(), std::move(after)));
    command->SetDocument(&document);
    CmdSession(&document).Execute(command);
    // The active item is found again by the index read before the rollback.
    if (const CPath* edited = document.GetActivePath()) document.SetActivePathItem(edited->GetItem(item));
}

void CommitPathEdit(CTavrinDoc& document, const std::function<void()>& change)
{
    const CPath* path = document.GetActivePath();
    if (!path) return;
    const CPath before(*path);
    change();
    document.NotifyActivePathChanged();
    CommitPathEdit(document, before);
}
