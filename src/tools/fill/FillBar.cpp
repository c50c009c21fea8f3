/*
 * Looks up context toolbar controls through the tool host frame and brings a combo box into line
 * with a tool's value.
 */
#include "src/tools/fill/FillBar.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/view/toolbase/ToolHostFrame.h"

CXTPControl* FillBarControl(UINT id)
{
    IToolHostFrame* host = GetToolHostFrame();
    return host ? host->FindContextToolbarControl(int(id)) : nullptr;
}

void ShowComboData(CCmdUI* pCmdUI, int data)
{
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(pCmdUI));
    if (!combo || combo->GetDroppedState()) return;
    int row = -1;
    // The search does not stop at a match, so the last of several rows with equal data is
    // selected.
    for (int i = 0; i < combo->GetCount(); ++i)
        if (int(combo->GetItemData(i)) == data) row = i;
    if (combo->GetCurSel() != row) combo->SetCurSel(row);
}

