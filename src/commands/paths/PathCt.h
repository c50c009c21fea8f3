#pragma once
// CPathCt: the command target of the path commands (new, duplicate, delete, rename, selection
// to path, path to selection, stroke and fill), each run on the active document as one step.
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CCmdUI;

class CPathCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 8;

    CPathCt();

private:
    void OnNewPath();
    void OnDuplicatePath();
    void OnDeletePath();
    void OnRenamePath();
    void OnSelectionToPath();
    void OnPathToSelection();
    void OnStrokePath();
    void OnFillPath();
    // A document is open.
    void OnUpdateNewPath(CCmdUI* pCmdUI);
    // The document has an active path.
    void OnUpdateActivePath(CCmdUI* pCmdUI);
    // As above, while no animation preview plays.
    void OnUpdateRenamePath(CCmdUI* pCmdUI);
    // The document has a selection that is not empty.
    void OnUpdateSelectionToPath(CCmdUI* pCmdUI);
    // The active path has at least one item.
    void OnUpdatePathItems(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

void RegisterPathTarget(CommandTargetRegistry& registry);
