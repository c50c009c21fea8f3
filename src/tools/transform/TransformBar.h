#pragma once
// The context toolbar's control with the id, while the bar shows it; null otherwise.
#include "platform/win/WinTypes.h"

class CXTPControl;

CXTPControl* TransformBarControl(UINT id);
