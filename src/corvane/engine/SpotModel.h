#pragma once
// Spot: the spot repairs of one image, in the order added, and the brush sizes (radii) a spot
// of that image may take.
#include "src/corvane/engine/SpotRepair.h"

#include <algorithm>
#include <memory>
#include <vector>

class CCompositeFilterParams;
class CFilterParams;
namespace Kernel {
class CBaseBitmap;
}

namespace OndixCorvane {

class Spot {
public:
    static constexpr int kMinimumSize = 1;
    static constexpr int kMaximumSize = 100;
    static constexpr int kDefaultSize = 25;

    // Fits the size limits to an image: no spot is wider than the picture is high.
    void Init(CSize imageSize);

    int GetMinimumSize() const { return kMinimumSize; }
    int GetMaximumSize() const { return m_maximumSize; }
    int GetDefaultSize() const { return std::min(kDefaultSize, m_maximumSize); }

    void AddSpot(const SpotElement& spot) { m_spots.push_back(spot); }
    // Removes the spot at that place; false when there is none.
    bool DetachSpot(size_t index);
    void ResetSpot() { m_spots.clear(); }
    const std::vector<SpotElement>& GetSpots() const { return m_spots; }
    bool HasEffect() const { return !m_spots.empty(); }
    // Repairs every spot of target, in order, from the pixels of source (a picture of the same
    // format and size): a clone copies the source circle, a heal keeps its texture while its
    // colour follows the target around the circle (OndixRaster::HealRegion); both blend in by
    // the spot's opacity through a soft edge. False, nothing changed, for pictures other than
    // 8 or 16 bits per channel or of different formats.
    bool Apply(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source) const;
    // The spots as spot-heal parameters added to the composite, made when null; nothing for
    // an empty list.
    void GetFilterParams(std::unique_ptr<CCompositeFilterParams>& composite) const;
    // Appends the spots of spot-heal parameters; false for other parameters.
    bool SetFilterParams(const CFilterParams& params);

    bool operator==(const Spot&) const = default;

private:
    std::vector<SpotElement> m_spots;
    int m_maximumSize = kMaximumSize;
};

} // namespace OndixCorvane
