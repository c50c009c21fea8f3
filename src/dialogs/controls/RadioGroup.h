#pragma once
// Data exchange of a group of radio buttons with the index of the checked one: loading checks
// the button at the index; saving takes the index of the checked button, or leaves the value
// when none is checked.
#include "platform/ui/dialog/Dialog.h"

#include <initializer_list>

void DDX_RadioGroup(CDataExchange* pDX, std::initializer_list<UINT> ids, int& value);
