#pragma once
// Files the effect command under its class name.
#include "src/undo/core/CommandRegistry.h"

void RegisterEffectCommand(CommandRegistry& registry);
