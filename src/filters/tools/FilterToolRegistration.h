#pragma once
// Adds the mouse tools of filter panels to the program's tool registry.
#include "src/view/toolbase/MouseToolRegistry.h"

void RegisterFilterTools(MouseToolRegistry& registry);
