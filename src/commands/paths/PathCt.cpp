/*
 * Connects the path command ids to the commands. The message map gives each id a handler, which
 * runs a fresh command object on the active document, and an update handler, which enables or
 * greys its item. The update handlers only read the document's state and change nothing.
 */
#include "src/commands/paths/PathCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/paths/PathCmds.h"
#include "src/commands/paths/PathCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathOwner.h"
#include "src/tools/vector/PathCmds.h"
#include "src/util/region/Region.h"

// Each id needs both entries. Duplicate and Delete share one update handler, and to selection,
// stroke and fill share another, so changing a shared condition affects all of its items.
BEGIN_MESSAGE_MAP(CPathCt, CBaseCt)
    ON_COMMAND(ID_PATH_NEW, &CPathCt::OnNewPath)
    ON_UPDATE_COMMAND_UI(ID_PATH_NEW, &CPathCt::OnUpdateNewPath)
    ON_COMMAND(ID_PATH_DUPLICATE, &CPathCt::OnDuplicatePath)
    ON_UPDATE_COMMAND_UI(ID_PATH_DUPLICATE, &CPathCt::OnUpdateActivePath)
    ON_COMMAND(ID_PATH_DELETE, &CPathCt::OnDeletePath)
    ON_UPDATE_COMMAND_UI(ID_PATH_DELETE, &CPathCt::OnUpdateActivePath)
    ON_COMMAND(ID_PATH_RENAME, &CPathCt::OnRenamePath)
    ON_UPDATE_COMMAND_UI(ID_PATH_RENAME, &CPathCt::OnUpdateRenamePath)
    ON_COMMAND(ID_PATH_FROM_SELECTION, &CPathCt::OnSelectionToPath)
    ON_UPDATE_COMMAND_UI(ID_PATH_FROM_SELECTION, &CPathCt::OnUpdateSelectionToPath)
    ON_COMMAND(ID_PATH_TO_SELECTION, &CPathCt::OnPathToSelection)
    ON_UPDATE_COMMAND_UI(ID_PATH_TO_SELECTION, &CPathCt::OnUpdatePathItems)
    ON_COMMAND(ID_PATH_STROKE, &CPathCt::OnStrokePath)
    ON_UPDATE_COMMAND_UI(ID_PATH_STROKE, &CPathCt::OnUpdatePathItems)
    ON_COMMAND(ID_PATH_FILL, &CPathCt::OnFillPath)
    ON_UPDATE_COMMAND_UI(ID_PATH_FILL, &CPathCt::OnUpdatePathItems)
END_MESSAGE_MAP()

namespace {

// Goes through the path owner, not the path object, so the vector mask of a layer counts as an
// active path too. Null at any stage gives null.
const CPath* PathCtActivePath()
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    const CPathOwner* owner = document ? document->GetActivePathOwner() : nullptr;
    return owner ? owner->GetPath() : nullptr;
}

} // namespace

CPathCt::CPathCt() { RegisterWithMainFrame("PathCt", 71); }

void RegisterPathTarget(CommandTargetRegistry& registry)
{
    // The factory ignores the frame it is given and passes ownership of a new target to its
    // caller.
    registry.Add(CPathCt::kFramePlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CPathCt>(); });
}

void CPathCt::OnNewPath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CCreatePathCmd)); }
void CPathCt::OnDuplicatePath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CDuplicatePathCmd)); }
void CPathCt::OnDeletePath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CDeletePathCmd)); }
void CPathCt::OnRenamePath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CSetPathNameCmd)); }
void CPathCt::OnSelectionToPath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CCreatePathFromSelectionCmd)); }
// Starts from the default parameters: no feather, Replace, antialiased. In an interactive run
// these are the values the dialog opens with.
void CPathCt::OnPathToSelection() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CPathToSelectionCmd)); }
void CPathCt::OnStrokePath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CStrokePathCmd)); }
void CPathCt::OnFillPath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CFillPathCmd)); }

void CPathCt::OnUpdateNewPath(CCmdUI* pCmdUI) { pCmdUI->Enable(CCmd::GetActiveDocument() != nullptr); }

void CPathCt::OnUpdateActivePath(CCmdUI* pCmdUI) { pCmdUI->Enable(PathCtActivePath() != nullptr); }

void CPathCt::OnUpdateRenamePath(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    // The order matters: an active path implies an active document, so document is not null by the
    // time it is dereferenced.
    pCmdUI->Enable(PathCtActivePath() && !document->IsAnimationPlaying());
}

void CPathCt::OnUpdateSelectionToPath(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    // The same test CCreatePathFromSelectionCmd::Do() makes, so the item is enabled just when that
    // command has pixels to trace.
    pCmdUI->Enable(selection && !selection->IsEmpty());
}

void CPathCt::OnUpdatePathItems(CCmdUI* pCmdUI)
{
    const CPath* path = PathCtActivePath();
    // A path without items greys these entries, although it can still be duplicated, deleted or
    // renamed.
    pCmdUI->Enable(path && path->HasItems());
}
