#pragma once
// The selection a Colour Range builds: the replace-colour filter's match weights of a bitmap
// as an 8-bit region of the bitmap's size.
#include <memory>

class CRegion;
class CReplaceColourFilter;
namespace Kernel {
class CBaseBitmap;
}

// Null for a missing bitmap, one the filter has no weight for (colour order, selected
// colour), or when the mask cannot be made.
std::unique_ptr<CRegion> CreateColourRangeRegion(const CReplaceColourFilter& filter, const Kernel::CBaseBitmap* bitmap);
