#pragma once
// The mouse tools the main frame creates, each under its command id, in the order they are
// created. A library that defines tools adds them with its own Register function, for example
// RegisterPaintTools(registry) beside the paint tools; start-up fills the program's registry
// and the main frame hands every tool of it to the tool manager.
#include "src/view/toolbase/BaseMt.h"
#include "src/util/FactoryRegistry.h"

// A factory gets the command id and answers the tool carrying it (the filter dialogs' origin
// tools set their ids themselves).
using MouseToolRegistry = FactoryRegistry<int, CBaseMt, int>;

// The program's registry: empty until start-up registers the tools.
MouseToolRegistry& ProgramMouseTools();
