#pragma once
// Files the effect command under its class name, and gives the red-eye tool its command.
#include "src/undo/core/CommandRegistry.h"

void RegisterEffectCommand(CommandRegistry& registry);
// Makes the red-eye tool apply its filter through the effect command.
void InstallRedEyeCommand();
