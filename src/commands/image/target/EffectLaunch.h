#pragma once
// The adjustments and effects that the Adjust and Effects menus start: for each command id the
// filter type that enables it and the parameters it starts with.
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

#include <memory>

class CFilterParams;

// The filter type that the menus' update rule checks for a command: every adjustment and
// effect, plus Filter Gallery, Auto Levels, Auto Contrast and Calculations; 0 for any other id.
int EffectTypeOfCommand(UINT commandId);

// True for the commands that start one adjustment or effect through the effect command.
bool IsEffectLaunchCommand(UINT commandId);

// The parameters a launch command starts its filter with, on a canvas of the given size (the
// document's, or 0 x 0 without one); null for an id that starts none.
std::unique_ptr<CFilterParams> MakeEffectLaunchParams(UINT commandId, CSize canvas);
