#include "src/corvane/engine/SpotRepair.h"

namespace OndixCorvane {

PatchFinderFactory& PatchFinderMaker()
{
    static PatchFinderFactory maker;
    return maker;
}

} // namespace OndixCorvane
