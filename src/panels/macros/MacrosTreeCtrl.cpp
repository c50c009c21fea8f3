#include "src/panels/macros/MacrosTreeCtrl.h"

CMacrosTreeCtrl::CMacrosTreeCtrl(CMacroManager& manager, QWidget* parent)
    : CLXTreeCtrl(std::make_unique<CMacrosTreeModel>(manager), parent)
{
    SetDlgCtrlID(kControlId);
    CMacrosTreeModel& model = GetModel();
    model.SetWindow(this);
    model.onCategoryChanged = [this] {
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(kControlId, kCategoryChanged), 0);
    };
    model.onContextMenu = [this](CPoint point) {
        if (onContextMenu) onContextMenu(mapToGlobal(QPoint(point.x, point.y)));
    };
}
