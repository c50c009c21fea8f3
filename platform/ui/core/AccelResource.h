#pragma once
// Accelerator-table resources: key-to-command tables that the program and its libraries
// install under a resource id at start-up and load by that id. A library with resources of
// its own installs its tables in its module (OCResourceModule, platform/common/ResString.h),
// so its ids may repeat the program's; a null module is the program's.
#include "platform/win/WinTypes.h"

#include <span>
#include <vector>

// ACCEL.fVirt bits.
constexpr BYTE FVIRTKEY = 0x01; // key is a virtual-key code, not a character
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

class OCResourceModule;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// Adds or replaces the table under an id of a module.
void InstallAcceleratorResource(UINT id, std::vector<ACCEL> entries, const OCResourceModule* module = nullptr);
// The table under an id of a module; empty when none was installed.
std::span<const ACCEL> LoadAcceleratorResource(UINT id, const OCResourceModule* module = nullptr);
