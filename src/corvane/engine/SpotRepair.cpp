/*
 * Holds the exchangeable patch finder maker, preset to the brute-force search and replaced through
 * the returned reference.
 */
#include "src/corvane/engine/SpotRepair.h"

#include "src/corvane/engine/PatchSearch.h"

namespace OndixCorvane {

PatchFinderFactory& PatchFinderMaker()
{
    static PatchFinderFactory maker = [] { return std::make_unique<BruteForcePatchFinder>(); };
    return maker;
}

} // namespace OndixCorvane
