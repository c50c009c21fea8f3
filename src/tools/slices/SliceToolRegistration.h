#pragma once
// Makes the Slice Tool and files its commands for macros.
#include "src/undo/core/CommandRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

void RegisterSliceTool(MouseToolRegistry& tools, CommandRegistry& commands);
