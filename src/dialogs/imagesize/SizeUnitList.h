#pragma once
// The unit lists of the size dialogs: each entry shows a unit's full name and carries the
// unit's number.
#include <initializer_list>

class CComboBox;

void FillUnitList(CComboBox& list, std::initializer_list<int> units);
// Selects the first entry whose text begins with the unit's name; none when no entry does.
void SelectUnitByName(CComboBox& list, int unit);
// The unit of the selected entry, or the fallback with nothing selected.
int SelectedUnit(const CComboBox& list, int fallback);
