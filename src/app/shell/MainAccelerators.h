#pragma once
// The main window's accelerator table, resource IDR_MAINFRAME: the default keys of the main
// keyboard context, and a few keys that no shortcut row carries.
#include "platform/win/WinTypes.h"

constexpr UINT IDR_MAINFRAME = 128;

// Installs the table under IDR_MAINFRAME (see platform/ui/core/AccelResource.h).
void InstallMainAccelerators();
