/*
 * Stores the tip on the control's own widget; a null control is ignored.
 */
#include "platform/ui/dialog/ToolTipCtrl.h"

#include "platform/ui/Wnd.h"

#include <QWidget>

void CToolTipCtrl::AddTool(CWnd* control, const std::string& text)
{
    if (control) control->GetWidget()->setToolTip(QString::fromStdString(text));
}
