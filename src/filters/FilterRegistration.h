#pragma once
// Files every filter kind of the factory under its type id: a factory of new parameter
// objects with the kind's starting values.
#include "src/filters/FilterRegistry.h"

void RegisterFilterKinds(FilterRegistry& registry);
