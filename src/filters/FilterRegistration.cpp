/*
 * Adds one maker per factory entry to a registry; each maker clones the prototype only when it is
 * called.
 */
#include "src/filters/FilterRegistration.h"

#include "src/filters/FilterFactory.h"

void RegisterFilterKinds(FilterRegistry& registry)
{
    for (const FilterFactoryEntry& entry : GetFilterFactory().GetEntries()) {
        const int type = entry.prototype->GetType();
        // Captures the id by value, so the maker does not depend on the loop's entry reference.
        registry.Add(type, [type]() -> std::unique_ptr<CObject> { return GetFilterFactory().CreateParams(type); });
    }
}
