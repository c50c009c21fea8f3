#pragma once
// The transform tools' bar controls: finding one while the bar shows it, and the combo boxes
// whose items stand for values (TransformToolStrings::BarChoices).
#include "platform/win/WinTypes.h"

#include <optional>

class CCmdUI;
class CXTPControl;
struct XTPCreateControlRequest;

// The context toolbar's control with the id, while the bar shows it; null otherwise.
CXTPControl* TransformBarControl(UINT id);
// Gives a new combo box of a bar its items and selects the first; other controls are left.
void FillBarChoices(XTPCreateControlRequest* request);
// The value of the combo box's selected item; none without the box or a selection.
std::optional<int> SelectedBarChoice(UINT id);
// Selects the item of the value (none when no item has it) in the combo box being updated,
// unless it is open. The update that precedes a choice's command has no control and leaves the
// choice alone.
void ShowBarChoice(CCmdUI* pCmdUI, int value);
