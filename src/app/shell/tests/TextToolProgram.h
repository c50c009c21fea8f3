#pragma once
// The running program on a white 300 x 150 picture shown at 100 %, for driving the text tool
// with clicks at document points.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/app/shell/tests/ViewMouse.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"

struct TextToolProgram : RunningProgram {
    CTavrinView* view = nullptr;
    CTavrinDoc* doc = nullptr;

    void SetUp() override
    {
        Start(QSize(300, 150), qRgb(255, 255, 255));
        view = app.GetDocumentWindows()->GetActiveFrame()->GetView();
        doc = view->GetDocument();
        view->SetZoom(1, 1);
    }
    void Click(CPoint docPoint)
    {
        SendViewMouse(*view, QEvent::MouseButtonPress, docPoint);
        SendViewMouse(*view, QEvent::MouseButtonRelease, docPoint);
    }
    bool HasSelection() const { return doc->GetSelectionRegion() && !doc->GetSelectionRegion()->IsEmpty(); }
};
