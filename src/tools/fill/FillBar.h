#pragma once
// The fill tools' bar controls: finding one while the bar shows it, and showing a tool's value
// in the control being updated.
#include "platform/win/WinTypes.h"

class CCmdUI;
class CXTPControl;

// The context toolbar's control with the id, while the bar shows it; null otherwise.
CXTPControl* FillBarControl(UINT id);
// Selects the item whose data is the value (none when no item has it) in the combo box being
// updated, unless it is open. An update that precedes a command has no control and leaves
// the user's choice alone.
void ShowComboData(CCmdUI* pCmdUI, int data);
