/*
 * Fills a combo box with units and converts between its selection and unit numbers, which travel
 * as item data.
 */
#include "src/dialogs/imagesize/SizeUnitList.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/util/units/UnitTable.h"

void FillUnitList(CComboBox& list, std::initializer_list<int> units)
{
    list.ResetContent();
    for (const int unit : units) list.SetItemData(list.AddString(GetUnitName(unit)), std::uintptr_t(unit));
}

void SelectUnitByName(CComboBox& list, int unit)
{
    const std::string name = GetUnitName(unit);
    for (int i = 0; i < list.GetCount(); ++i) {
        // The name must stand at the start of the entry. An empty name is refused because it would
        // match the first entry.
        if (!name.empty() && list.GetLBText(i).rfind(name, 0) == 0) {
            list.SetCurSel(i);
            return;
        }
    }
    list.SetCurSel(-1);
}

int SelectedUnit(const CComboBox& list, int fallback)
{
    const int index = list.GetCurSel();
    return index < 0 ? fallback : int(list.GetItemData(index));
}
