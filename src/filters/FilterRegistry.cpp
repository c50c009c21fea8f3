/*
 * Holds the one shared registry, constructed on first call.
 */
#include "src/filters/FilterRegistry.h"

FilterRegistry& ProgramFilters()
{
    static FilterRegistry registry;
    return registry;
}
