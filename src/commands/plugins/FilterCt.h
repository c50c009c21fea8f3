#pragma once
// CFilterCt: the command target of the "Plugin Filters" submenu. Item kFirstPluginId + i runs
// plug-in i of the plug-in list on the bitmap of the active document's edit target, inside
// the selection when there is one, as one undo step named "Filter".
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <vector>

class CCmdUI;
class CPluginFilter;
class CTavrinDoc;
class LockedBitmap;

class CFilterCt : public CBaseCt {
public:
    // The target's place in the main frame's list of command targets (counted from 0).
    static constexpr int kFramePosition = 21;

    // Joins the main frame's broadcast ("FilterCt", line 70 when it is missing).
    CFilterCt();

private:
    void OnUpdatePluginMenu(CCmdUI* pCmdUI);
    void OnRunPlugin(UINT nID);
    void OnUpdateRunPlugin(CCmdUI* pCmdUI);
    // Gives the filter the selection's rectangle and mask over the bitmap, or no mask.
    void PrepareSelection(const CTavrinDoc& document, const LockedBitmap& bitmap, CPluginFilter& filter);

    // The selection mask of the last run, one byte a pixel of its bitmap.
    std::vector<BYTE> m_selectionBuffer;

    DECLARE_MESSAGE_MAP()
};

void RegisterFilterTarget(CommandTargetRegistry& registry);
