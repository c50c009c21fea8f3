#pragma once
// A copy of a region, or none for none.
#include "src/util/region/Region.h"

#include <memory>

inline std::unique_ptr<CRegion> CopyOfRegion(const CRegion* region)
{
    return region ? std::make_unique<CRegion>(*region) : nullptr;
}
