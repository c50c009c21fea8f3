#pragma once
// Spot repair: a spot copies or heals a round target area from a source area of the same
// size. The patch search that finds a source resembling the target is made by an exchangeable
// maker (the brute-force search of PatchSearch.h); without one no source is searched.
#include "platform/win/Geometry.h"

#include <functional>
#include <memory>

class LockedBitmap;

namespace OndixCorvane {

// How a spot is repaired: its source copied as it is, or healed into the target's surroundings.
enum SpotType : int { SpotClone = 0, SpotHeal = 1 };

struct SpotElement {
    CPoint target; // centre of the area repaired
    CPoint source; // centre of the area taken
    int radius = 1;
    int opacity = 100; // percent
    SpotType type = SpotHeal;
    bool operator==(const SpotElement&) const = default;
    CRect TargetRect() const { return CRect(target.x - radius, target.y - radius, target.x + radius, target.y + radius); }
    CRect SourceRect() const { return CRect(source.x - radius, source.y - radius, source.x + radius, source.y + radius); }
};

class PatchFinder {
public:
    virtual ~PatchFinder() = default;
    // The patch of the target's size that best matches it; an empty rectangle when there is none.
    virtual CRect FindPatch(const LockedBitmap& image, const CRect& target) = 0;
};

using PatchFinderFactory = std::function<std::unique_ptr<PatchFinder>()>;
PatchFinderFactory& PatchFinderMaker();

} // namespace OndixCorvane
