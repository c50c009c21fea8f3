#pragma once
// CXTPGap: empty space of a set size between the controls of a bar (control 4444, 4 pixels).
// It takes no focus, has no command state and cannot be moved.
#include "platform/ui/bars/XTPControlWidgets.h"

class CXTPGap : public CXTPWidgetControl {
    DECLARE_DYNCREATE(CXTPGap)
public:
    CXTPGap();
    // The width and height as set, swapped on a bar docked at the left or right edge.
    CSize GetSize() const override;

protected:
    QWidget* CreateWidget() override;
    void OnSyncAction(QAction* action) override;
};
