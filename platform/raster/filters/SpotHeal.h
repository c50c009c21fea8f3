#pragma once
// Spot repairs: each spot rebuilds a round target area from a source area of the same size,
// healed into the target's surroundings (HealRegion) or cloned, blended in by the spot's
// opacity through a soft rim. CSpotHealParams carries a list of spots as filter parameters,
// in pixels of the filtered bitmap, so that the repairs reach the document with the rest.
#include "platform/raster/filters/FilterParams.h"
#include "platform/raster/filters/FilterTypes.h"
#include "platform/win/Geometry.h"

#include <vector>

namespace Kernel {
class CBaseBitmap;
}

namespace OndixRaster {

struct HealSpot {
    enum Type : int { Clone = 0, Heal = 1 };
    CPoint target; // centre of the area repaired
    CPoint source; // centre of the area taken
    int radius = 1;
    int opacity = 100; // percent
    int type = Heal;
    bool operator==(const HealSpot&) const = default;
};

// Repairs the spots of target in order from the pixels of source (same format and size).
// False, nothing more changed, for pictures other than 8 or 16 bits per channel or of
// different formats.
bool ApplySpots(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source, const std::vector<HealSpot>& spots);

} // namespace OndixRaster

class CSpotHealParams : public TFilterParams<CSpotHealParams, FilterType::SpotHeal> {
    DECLARE_FILTER_PARAMS(CSpotHealParams)
public:
    static constexpr int kSchema = 1;
    // The most spots an archive may hold.
    static constexpr int kMaxStoredSpots = 4096;

    std::unique_ptr<CEffectFilter> CreateFilter() const override;
    void Serialize(CArchive& ar) override;
    bool IsEqual(const CFilterParams& other) const override;
    void AddSpot(const OndixRaster::HealSpot& spot) { m_spots.push_back(spot); }

    std::vector<OndixRaster::HealSpot> m_spots;

protected:
    void AssignOwn(const CSpotHealParams& other) override { m_spots = other.m_spots; }
};
