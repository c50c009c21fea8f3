/*
 * Turns the path commands of menus and buttons into command objects run on the active document,
 * and decides in the update handlers when each is enabled. The path commands leave the tree alone:
 * the document's own update comes back through OnUpdate, which filters it and passes it to the
 * tree model. The update handlers read the active document afresh on each call and accept a
 * missing one. The thumbnail size goes another way: it is a preference, so its handlers store it
 * and rebuild the tree directly.
 */
#include "src/panels/paths/PathCt.h"

#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/paths/PathCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathOwner.h"
#include "src/panels/paths/PathManagerDlg.h"
#include "src/panels/paths/PathsCommandIds.h"
#include "src/panels/paths/PathsTreeModel.h"
#include "src/settings/Preferences.h"
#include "src/tools/brush/BrushMt.h"
#include "src/tools/vector/PathCmds.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

// Duplicate and Delete share one update handler because both need just an active path. Rename has
// its own, as it must also wait for an animation to stop.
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
    ON_UPDATE_COMMAND_UI(ID_PATH_TO_SELECTION, &CPathCt::OnUpdatePathToSelection)
    ON_COMMAND(ID_PATH_STROKE, &CPathCt::OnStrokePath)
    ON_UPDATE_COMMAND_UI(ID_PATH_STROKE, &CPathCt::OnUpdateStrokePath)
    ON_COMMAND(ID_PATH_FILL, &CPathCt::OnFillPath)
    ON_UPDATE_COMMAND_UI(ID_PATH_FILL, &CPathCt::OnUpdateFillPath)
    ON_COMMAND(ID_PATHS_SMALL_THUMBNAILS, &CPathCt::OnSmallThumbnails)
    ON_UPDATE_COMMAND_UI(ID_PATHS_SMALL_THUMBNAILS, &CPathCt::OnUpdateSmallThumbnails)
    ON_COMMAND(ID_PATHS_LARGE_THUMBNAILS, &CPathCt::OnLargeThumbnails)
    ON_UPDATE_COMMAND_UI(ID_PATHS_LARGE_THUMBNAILS, &CPathCt::OnUpdateLargeThumbnails)
END_MESSAGE_MAP()

namespace {

const CPath* PathCtActivePath()
{
    // Null stands for three cases alike: no document, no active path owner, or an owner that holds
    // no path. Callers need one test only.
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    const CPathOwner* owner = document ? document->GetActivePathOwner() : nullptr;
    return owner ? owner->GetPath() : nullptr;
}

bool PathCtHasItems()
{
    const CPath* path = PathCtActivePath();
    return path && path->HasItems();
}

// The active layer takes pixels: there is one and it is no vector layer.
bool PathCtPixelLayer()
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    return layer && !layer->IsVectorLayer();
}

} // namespace

CPathCt::CPathCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("PathCt", 71);
    // The cast gives null when the registration yields no Paths tab, so OnUpdate and
    // SetThumbnailSize test m_tab before using it.
    m_tab = dynamic_cast<CPathManagerDlg*>(RegisterWithStudioTab(frame, CPathManagerDlg::kPaneId, "PathCt", 72));
}

void RegisterPathsTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets)
{
    // Both entries are factories, so neither object is built here. The pane id filed for the tab
    // must stay the one the CPathCt constructor asks for, or the target will not find its tab.
    tabs.Add(CPathManagerDlg::kPaneId, [] { return std::make_unique<CPathManagerDlg>(); });
    targets.Add(CPathCt::kFramePlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CPathCt>(frame); });
}

void CPathCt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseCt::OnUpdate(pSender, lHint, pHint);
    if (!m_tab) return;
    CTavrinDoc* document = GetActiveDocument();
    if (!document) {
        // Without a document the model is told whatever the hint is. It then drops its rows and
        // its document pointer, so no row is left pointing into a closed document.
        m_tab->GetTreeModel().OnUpdate(nullptr, lHint);
        return;
    }
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    // An update that arrives during a drag or a dialog preview is dropped, not queued. The tree
    // keeps its old rows and thumbnails until a later update with one of the hints below.
    if ((tool && tool->IsTracking()) || document->IsDialogPreview()) return;
    switch (lHint) {
    // This list has to match the switch in CPathsTreeModel::OnUpdate: a hint handled there but
    // missing here would not reach the tree from this target.
    case Hint::EverythingChanged: case Hint::DocumentLoaded: case Hint::ViewActivated: case Hint::PathsAddedOrRemoved:
    case Hint::ActivePathChanged: case Hint::PathNameChanged: case Hint::PathSelectionChanged:
        m_tab->GetTreeModel().OnUpdate(document, lHint);
        break;
    default: break;
    }
}

// Each handler makes a fresh command and checks nothing itself; the conditions for running it
// stand in the update handlers below.
void CPathCt::OnNewPath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CCreatePathCmd)); }
void CPathCt::OnDuplicatePath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CDuplicatePathCmd)); }
void CPathCt::OnDeletePath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CDeletePathCmd)); }
void CPathCt::OnRenamePath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CSetPathNameCmd)); }
void CPathCt::OnSelectionToPath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CCreatePathFromSelectionCmd)); }
void CPathCt::OnPathToSelection() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CPathToSelectionCmd)); }
void CPathCt::OnStrokePath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CStrokePathCmd)); }
void CPathCt::OnFillPath() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CFillPathCmd)); }

void CPathCt::OnUpdateNewPath(CCmdUI* pCmdUI) { pCmdUI->Enable(CCmd::GetActiveDocument() != nullptr); }

void CPathCt::OnUpdateActivePath(CCmdUI* pCmdUI) { pCmdUI->Enable(PathCtActivePath() != nullptr); }

void CPathCt::OnUpdateRenamePath(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    // The document needs no null test of its own: an active path is found only through an open
    // document, and && evaluates that side first.
    pCmdUI->Enable(PathCtActivePath() && !document->IsAnimationPlaying());
}

void CPathCt::OnUpdateSelectionToPath(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    // A missing region and an empty one both count as no selection.
    pCmdUI->Enable(selection && !selection->IsEmpty());
}

void CPathCt::OnUpdatePathToSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(PathCtHasItems()); }

void CPathCt::OnUpdateStrokePath(CCmdUI* pCmdUI)
{
    // dynamic_cast on a null tool gives null, so having no current tool disables the command too.
    // Tools derived from CBrushMt pass the test.
    pCmdUI->Enable(PathCtHasItems() && PathCtPixelLayer() &&
                   dynamic_cast<const CBrushMt*>(CToolManager::Instance().GetCurrentTool()) != nullptr);
}

void CPathCt::OnUpdateFillPath(CCmdUI* pCmdUI) { pCmdUI->Enable(PathCtHasItems() && PathCtPixelLayer()); }

void CPathCt::SetThumbnailSize(int size)
{
    // Stored before the tab test, so the choice is kept without a tab; CPathManagerDlg reads it
    // when it is built.
    GetPreferences().SetPathsTabItemHeight(size);
    if (!m_tab) return;
    CPathsTreeModel& tree = m_tab->GetTreeModel();
    // The height has to be set before the update, because the rebuilt rows size their thumbnails
    // from it: 64 gives a side of 56, 36 gives 28.
    tree.SetDefaultItemHeight(size);
    if (CTavrinDoc* document = GetActiveDocument()) tree.OnUpdate(document, Hint::EverythingChanged);
}

void CPathCt::OnSmallThumbnails() { SetThumbnailSize(kSmallThumbnails); }
void CPathCt::OnLargeThumbnails() { SetThumbnailSize(kLargeThumbnails); }

void CPathCt::OnUpdateSmallThumbnails(CCmdUI* pCmdUI)
{
    // Both check marks compare the stored preference, so at most one is set, and a height other
    // than 36 or 64 leaves both clear.
    pCmdUI->SetCheck(GetPreferences().GetPathsTabItemHeight() == kSmallThumbnails);
}

void CPathCt::OnUpdateLargeThumbnails(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GetPreferences().GetPathsTabItemHeight() == kLargeThumbnails);
}
