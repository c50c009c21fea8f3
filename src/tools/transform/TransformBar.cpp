/*
 * Translates between the rows of a bar's combo box and the option values they stand for.
 * FillBarChoices stores each value as item data, SelectedBarChoice reads it from the chosen row
 * and ShowBarChoice searches the rows for it, so callers never depend on row order.
 */
#include "src/tools/transform/TransformBar.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolHostFrame.h"

CXTPControl* TransformBarControl(UINT id)
{
    IToolHostFrame* host = GetToolHostFrame();
    return host ? host->FindContextToolbarControl(int(id)) : nullptr;
}

void FillBarChoices(XTPCreateControlRequest* request)
{
    auto* combo = request ? dynamic_cast<CXTPControlComboBox*>(request->pControl) : nullptr;
    const std::vector<TransformToolStrings::Choice>* choices =
        combo ? TransformToolStrings::BarChoices(UINT(request->nID)) : nullptr;
    if (!choices) return;
    combo->ResetContent();
    for (const TransformToolStrings::Choice& choice : *choices)
        combo->SetItemData(combo->AddString(TransformToolStrings::Text(choice.text)), std::uintptr_t(choice.value));
    SizeComboToContents(combo);
    combo->SetCurSel(0);
}

std::optional<int> SelectedBarChoice(UINT id)
{
    const auto* combo = dynamic_cast<const CXTPControlComboBox*>(TransformBarControl(id));
    if (!combo || combo->GetCurSel() < 0) return std::nullopt;
    return int(combo->GetItemData(combo->GetCurSel()));
}

void ShowBarChoice(CCmdUI* pCmdUI, int value)
{
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(pCmdUI));
    // An open list is left alone so that an update cannot move the selection while the user is
    // choosing.
    if (!combo || combo->GetDroppedState()) return;
    int row = -1;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (int(combo->GetItemData(i)) == value) row = i;
    // A row of -1 clears the selection; a row that is already selected is not set again.
    if (combo->GetCurSel() != row) combo->SetCurSel(row);
}
