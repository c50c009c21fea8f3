#pragma once
// The filter and adjustment kinds the program offers, by filter type id. A factory answers a
// new parameter object of its kind with the kind's starting values. A library that defines
// filters adds them with its own Register function, for example RegisterBlurFilters(registry)
// beside the blur filters; start-up fills the program's registry.
#include "platform/afx/Object.h"
#include "src/util/FactoryRegistry.h"

using FilterRegistry = FactoryRegistry<int, CObject>;

// The program's registry: empty until start-up registers the filters.
FilterRegistry& ProgramFilters();
