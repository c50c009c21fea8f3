/*
 * Finds the view that commands work on, asking the tool manager first and the host frame second,
 * and passes null on when neither has one.
 */
#include "src/view/toolbase/ActiveView.h"

#include "src/view/toolbase/ToolHostFrame.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/toolbase/ToolView.h"

IToolView* GetActiveToolView()
{
    if (IToolView* view = CToolManager::Instance().GetCurrentView()) return view;
    IToolHostFrame* host = GetToolHostFrame();
    return host ? host->GetActiveChildView() : nullptr;
}

CTavrinView* GetActiveView()
{
    IToolView* view = GetActiveToolView();
    return view ? view->GetTavrinView() : nullptr;
}

CTavrinDoc* GetActiveDocument()
{
    IToolView* view = GetActiveToolView();
    return view ? view->GetDocument() : nullptr;
}

CTavrinView* GetMouseView()
{
    // There is no fallback to the host frame here, unlike for the active view.
    IToolView* view = CToolManager::Instance().GetMouseView();
    return view ? view->GetTavrinView() : nullptr;
}
