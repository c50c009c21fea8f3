/*
 * Translates between the model's spots and the raster library's heal spots. Apply hands the
 * converted list to ApplySpots, GetFilterParams packs it into spot-heal parameters, and
 * SetFilterParams reads such parameters back. The order of the spots is kept both ways.
 */
#include "src/corvane/engine/SpotModel.h"

#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/SpotHeal.h"

namespace OndixCorvane {

namespace {

OndixRaster::HealSpot ToHealSpot(const SpotElement& spot)
{
    return {spot.target, spot.source, spot.radius, spot.opacity,
            spot.type == SpotClone ? OndixRaster::HealSpot::Clone : OndixRaster::HealSpot::Heal};
}

} // namespace

bool Spot::Apply(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source) const
{
    std::vector<OndixRaster::HealSpot> spots;
    for (const SpotElement& spot : m_spots) spots.push_back(ToHealSpot(spot));
    return OndixRaster::ApplySpots(target, source, spots);
}

void Spot::GetFilterParams(std::unique_ptr<CCompositeFilterParams>& composite) const
{
    if (m_spots.empty()) return;
    // A composite passed in keeps what it holds and gains one more entry; an empty spot list has
    // already returned, leaving even a null composite null.
    if (!composite) composite = std::make_unique<CCompositeFilterParams>();
    auto params = std::make_unique<CSpotHealParams>();
    for (const SpotElement& spot : m_spots) params->AddSpot(ToHealSpot(spot));
    composite->AddParams(std::move(params));
}

bool Spot::SetFilterParams(const CFilterParams& params)
{
    // The runtime type decides. Spots are appended to those present, so a caller wanting a
    // replacement calls ResetSpot first.
    const auto* spots = dynamic_cast<const CSpotHealParams*>(&params);
    if (!spots) return false;
    for (const OndixRaster::HealSpot& spot : spots->m_spots)
        m_spots.push_back({spot.target, spot.source, spot.radius, spot.opacity,
                           spot.type == OndixRaster::HealSpot::Clone ? SpotClone : SpotHeal});
    return true;
}

} // namespace OndixCorvane
