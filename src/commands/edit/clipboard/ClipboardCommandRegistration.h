#pragma once
// Files the clipboard commands (copy, paste, delete) under their class names.
#include "src/undo/core/CommandRegistry.h"

void RegisterClipboardCommands(CommandRegistry& registry);
