/*
 * Keeps one installable lookup function in an atomic pointer, loaded once per call, and answers
 * filter names through it.
 */
#include "src/document/layer/FilterNames.h"

#include <atomic>

namespace {
std::atomic<FilterNameLookup> g_filterNameLookup{nullptr};
} // namespace

void SetFilterNameLookup(FilterNameLookup lookup)
{
    g_filterNameLookup = lookup;
}

std::string GetFilterKindName(int type)
{
    const FilterNameLookup lookup = g_filterNameLookup.load();
    return lookup ? lookup(type) : std::string();
}
