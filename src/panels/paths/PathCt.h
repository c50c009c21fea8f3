#pragma once
// CPathCt: the command target of the Paths tab. It runs the path commands (new, duplicate,
// delete, rename, selection to path, path to selection, stroke and fill) on the active
// document as one step each, sets the tab's thumbnail size, and passes document updates to
// the tab's tree, except while a mouse tool tracks a drag or a dialog previews.
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CCmdUI;
class CPathManagerDlg;
class CXTPMDIFrameWnd;

class CPathCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 8;
    static constexpr int kSmallThumbnails = 36;
    static constexpr int kLargeThumbnails = 64;

    // Joins the main frame's broadcast and the Paths tab's ("PathCt", lines 71 and 72).
    explicit CPathCt(CXTPMDIFrameWnd& frame);

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;

private:
    void OnNewPath();
    void OnDuplicatePath();
    void OnDeletePath();
    void OnRenamePath();
    void OnSelectionToPath();
    void OnPathToSelection();
    void OnStrokePath();
    void OnFillPath();
    void OnSmallThumbnails();
    void OnLargeThumbnails();
    // A document is open.
    void OnUpdateNewPath(CCmdUI* pCmdUI);
    // The document has an active path.
    void OnUpdateActivePath(CCmdUI* pCmdUI);
    // As above, while no animation preview plays.
    void OnUpdateRenamePath(CCmdUI* pCmdUI);
    // The document has a selection that is not empty.
    void OnUpdateSelectionToPath(CCmdUI* pCmdUI);
    // The active path has at least one item.
    void OnUpdatePathToSelection(CCmdUI* pCmdUI);
    // As above, with an active layer that is no vector layer, and a brush tool current.
    void OnUpdateStrokePath(CCmdUI* pCmdUI);
    // As above, without the brush tool.
    void OnUpdateFillPath(CCmdUI* pCmdUI);
    void OnUpdateSmallThumbnails(CCmdUI* pCmdUI);
    void OnUpdateLargeThumbnails(CCmdUI* pCmdUI);
    void SetThumbnailSize(int size);

    CPathManagerDlg* m_tab = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Files the tab under its pane id and the target under its place.
void RegisterPathsTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
