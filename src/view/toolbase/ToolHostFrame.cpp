/*
 * The cast also gives null when the main window is no IToolHostFrame.
 */
#include "src/view/toolbase/ToolHostFrame.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

IToolHostFrame* GetToolHostFrame() { return dynamic_cast<IToolHostFrame*>(AfxGetMainWnd()); }
