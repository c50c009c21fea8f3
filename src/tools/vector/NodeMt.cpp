/*
 * Finds the item of the active path under a view point by moving the point into the path's own
 * coordinates, and uses that for the hover mode on a move and for choosing the active item on a
 * press.
 */
#include "src/tools/vector/NodeMt.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathOwner.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

CNodeMt::CNodeMt(int commandId) : CBaseMt(commandId) {}

void CNodeMt::FillContextToolbar() { AddContextControl(kNoOptionsLabel); }

// The result is also -1 when there is no view, document or path.
int CNodeMt::HitTestItems(CPoint point) const
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    const CPathOwner* owner = document ? document->GetActivePathOwner() : nullptr;
    const CPath* path = owner ? owner->GetPath() : nullptr;
    if (!path) return -1;
    O2DDblPoint local(point.x, point.y);
    view->GetViewToObjectTransform(path).ApplyTo(local);
    return path->HitTestLocal(local);
}

void CNodeMt::SelectItemAt(CPoint point)
{
    const CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    const CPath* path = document ? document->GetActivePath() : nullptr;
    if (!path || !path->HasItems()) return;
    HideFeedback(0);
    const int index = HitTestItems(point);
    // A miss clears the active item.
    document->SetActivePathItem(index >= 0 ? path->GetItem(index) : nullptr);
    document->BeginEdit();
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    // Sent after the item is set, so the tool is chosen for the new item; SendMessage returns when
    // the command has been handled, and the feedback is shown after that.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, WPARAM(ID_TOOLS_NODE));
    ShowFeedback(0);
}

void CNodeMt::OnHover(UINT flags, CPoint point)
{
    CBaseMt::OnHover(flags, point);
    SetMode(HitTestItems(point) >= 0 ? kModeOverItem : kModeNone);
}

void CNodeMt::BeginTracking(UINT, CPoint point) { SelectItemAt(point); }
