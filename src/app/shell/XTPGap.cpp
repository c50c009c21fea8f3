/*
 * Shows a plain empty widget and keeps its fixed size in step with the side at which the bar is
 * docked.
 */
#include "src/app/shell/XTPGap.h"

#include "platform/ui/bars/XTPCommandBar.h"

#include <QWidget>

IMPLEMENT_DYNCREATE(CXTPGap, CXTPWidgetControl)

CXTPGap::CXTPGap() { SetFlags(xtpFlagSkipFocus | xtpFlagManualUpdate | xtpFlagNoMovable); }

CSize CXTPGap::GetSize() const
{
    CSize size = CXTPWidgetControl::GetSize();
    int position = GetParent() ? GetParent()->GetPosition() : xtpBarTop;
    // A gap set to 4 by 20 measures 20 by 4 on a left or right bar; without a parent it counts as
    // a top bar.
    return position == xtpBarLeft || position == xtpBarRight ? CSize(size.cy, size.cx) : size;
}

QWidget* CXTPGap::CreateWidget() { return new QWidget; }

void CXTPGap::OnSyncAction(QAction* action)
{
    CXTPWidgetControl::OnSyncAction(action);
    // The widget may not have been created yet; the size is worked out anew at each sync because
    // the bar may have changed sides.
    if (QWidget* gap = ExistingWidget()) {
        CSize size = GetSize();
        gap->setFixedSize(int(size.cx), int(size.cy));
    }
}
