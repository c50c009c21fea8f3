#pragma once
// CToolCt: the command target of the Tools toolbar and menu. Each tool's command selects the
// tool; a fly-out member's command also records it as its group's member and makes the
// group's button show it; a group's command selects the recorded member. Two groups choose by
// the document: the vector gradient fill tool stands in for the gradient fill tool on vector
// layers, and the curve and QuickShape node tools for the node edit tool on such items. Every
// item is checked while its tool is current and disabled while the document's animation
// plays or when its tool does not exist.
#include "src/view/toolbase/BaseCt.h"

#include <functional>

class CCmdUI;
class CXTPMDIFrameWnd;

class CToolCt : public CBaseCt {
public:
    explicit CToolCt(CXTPMDIFrameWnd& frame);

    static constexpr UINT kPressureStudio = 12693;

    // The tool a fly-out group's command selects now (0 for an id that is no group).
    static int ToolForGroup(int groupId);
    // What the pressure input command opens; the dialogs library installs it.
    static std::function<void()>& PressureStudioHook();

private:
    void OnToolCommand(UINT id);
    void OnUpdateTool(CCmdUI* pCmdUI);
    void OnImageMapTools();
    void OnPressureStudio();
    DECLARE_MESSAGE_MAP()
};
