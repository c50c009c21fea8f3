/*
 * Repairs round spots of a picture from other places in it, and stores the list of spots as filter
 * parameters. CSpotHealParams hands its spots to CSpotHealEffect, which copies the input twice:
 * one copy stays unchanged as the source, ApplySpots repairs the other, and only the requested
 * rectangle reaches the output. ApplySpots clips each spot, builds its soft mask and leaves the
 * blending to HealRegion or CloneRegion.
 */
#include "platform/raster/filters/SpotHeal.h"

#include "platform/afx/Exceptions.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/FilterParamsDefinition.h"
#include "platform/raster/filters/Heal.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <cmath>

namespace OndixRaster {

namespace {

// The soft edge: the outer part of the radius over which a repair fades out.
constexpr double kEdgeShare = 0.25;

// The spot's weights over the area (16-bit grey): full inside, fading to 0 over the soft edge
// at the rim, times the spot's opacity.
bool SpotMask(const HealSpot& spot, const CRect& area, CRasterMemoryBitmap& mask)
{
    if (!mask.Create(area.Width(), area.Height(), 16, Kernel::ColourOrder::Grey, 0)) return false;
    // With radius 20 the edge is 5: full weight up to distance 15, half at 17.5 and 0 at 20. The
    // minimum of 1 keeps a small spot's fade at least a pixel wide.
    const double edge = std::max(1.0, spot.radius * kEdgeShare), opacity = std::clamp(spot.opacity, 0, 100) / 100.0;
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) {
            // Measured from the pixel's centre in picture coordinates, so a spot clipped by the
            // border keeps its round shape.
            const double distance = std::hypot(area.left + x + 0.5 - spot.target.x, area.top + y + 0.5 - spot.target.y);
            const double weight = std::clamp((spot.radius - distance) / edge, 0.0, 1.0) * opacity;
            Kernel::WriteSample(mask.GetBits(CPoint(x, y)), 0, 2, unsigned(std::lround(weight * 65535)));
        }
    return true;
}

// Repairs the whole picture (the spots need their surroundings), from an unchanged copy.
class CSpotHealEffect : public CEffectFilter {
public:
    explicit CSpotHealEffect(std::vector<HealSpot> spots) : m_spots(std::move(spots)) {}
    bool Do(Kernel::CBaseBitmap* bitmap) override { return DoFromCopy(bitmap); }
    bool Do(const FilterParamBlock& block, const O2DLtGeneral&) override
    {
        if (!block.output || !block.output->HasPixels()) return false;
        const Kernel::CBaseBitmap& input = block.input ? *block.input : *block.output;
        if (input.GetSize() != block.output->GetSize() || !HandlesFormat(*block.output)) return false;
        const CRect rect = block.rectNow & block.output->GetBounds();
        if (rect.IsRectEmpty()) return true;
        CRasterMemoryBitmap source, repaired;
        // With two copies, a spot whose source overlaps an earlier target still takes the original
        // pixels.
        for (CRasterMemoryBitmap* copy : {&source, &repaired}) {
            if (!copy->Create(input.Width(), input.Height(), input.GetBitsPerPixel(), input.GetColourOrder(), 0))
                return false;
            copy->BitBlt(0, 0, input.Width(), input.Height(), &input, 0, 0);
        }
        if (!ApplySpots(repaired, source, m_spots)) return false;
        return block.output->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &repaired, rect.left, rect.top);
    }

private:
    std::vector<HealSpot> m_spots;
};

} // namespace

bool ApplySpots(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source, const std::vector<HealSpot>& spots)
{
    const Kernel::PixelLayout layout = target.GetLayout();
    if (!layout.IsValid() || target.GetColourOrder() != source.GetColourOrder() ||
        target.GetBitsPerPixel() != source.GetBitsPerPixel() || target.GetSize() != source.GetSize())
        return false;
    for (const HealSpot& spot : spots) {
        // The part of the circle whose target and source both lie on the picture.
        const CSize offset = spot.source - spot.target;
        // A target at 50 with radius 10 covers pixels 40 to 59, whose centres lie evenly around
        // 50.
        const CRect targetRect(spot.target.x - spot.radius, spot.target.y - spot.radius, spot.target.x + spot.radius,
                               spot.target.y + spot.radius);
        // The source's bounds are shifted back by the offset to clip in target coordinates. In a
        // picture 100 wide, with target x 10, source x 95 and radius 10, columns 0 to 14 remain,
        // taken from 85 to 99.
        const CRect area = targetRect & target.GetBounds() & (source.GetBounds() - CPoint(offset.cx, offset.cy));
        CRasterMemoryBitmap mask;
        if (area.IsRectEmpty() || !SpotMask(spot, area, mask)) continue;
        const CRect from = area + CPoint(offset.cx, offset.cy), whole = mask.GetBounds();
        // HealRegion is given the target as repaired so far, so the order of overlapping spots
        // matters. Any type other than Heal clones.
        const bool done = spot.type == HealSpot::Heal ? HealRegion(target, area, target, area, source, from, &mask, whole)
                                                      : CloneRegion(target, area, source, from, &mask, whole);
        // Earlier spots stay repaired in target; the effect then returns before its final BitBlt,
        // so its output is unchanged.
        if (!done) return false;
    }
    return true;
}

} // namespace OndixRaster

IMPLEMENT_FILTER_PARAMS(CSpotHealParams)
const CParamSchema<CSpotHealParams>& CSpotHealParams::Schema()
{
    static const CParamSchema<CSpotHealParams> schema(kSchema, {});
    return schema;
}

std::unique_ptr<CEffectFilter> CSpotHealParams::CreateFilter() const
{
    // Without spots there is no filter, which saves copying the picture twice for nothing.
    if (m_spots.empty()) return nullptr;
    return std::make_unique<OndixRaster::CSpotHealEffect>(m_spots);
}

void CSpotHealParams::Serialize(CArchive& ar)
{
    const int stored = SerializeSchemaAndBase(ar, Schema().GetSchema());
    Schema().SerializeFields(ar, *this, stored);
    int count = int(m_spots.size());
    OCFF::Serialize(ar, count);
    // Checked before the resize, so a damaged count cannot ask for a huge list. When storing, the
    // resize below changes nothing.
    if (ar.IsLoading() && (count < 0 || count > kMaxStoredSpots)) AfxThrowArchiveException(CArchiveException::badIndex);
    m_spots.resize(size_t(count));
    for (OndixRaster::HealSpot& spot : m_spots) {
        OCFF::Serialize(ar, spot.target);
        OCFF::Serialize(ar, spot.source);
        OCFF::Serialize(ar, spot.radius);
        OCFF::Serialize(ar, spot.opacity);
        OCFF::Serialize(ar, spot.type);
        if (!ar.IsLoading()) continue;
        // Stored values are held to what a spot can be.
        spot.radius = std::clamp(spot.radius, 1, 1 << 16);
        spot.opacity = std::clamp(spot.opacity, 0, 100);
        // Any number but Clone's loads as Heal, so 7 becomes 1; left as it was, ApplySpots would
        // clone it.
        spot.type = spot.type == OndixRaster::HealSpot::Clone ? OndixRaster::HealSpot::Clone : OndixRaster::HealSpot::Heal;
    }
}

bool CSpotHealParams::IsEqual(const CFilterParams& other) const
{
    // The cast is unchecked and is reached only when the base's comparison has held, so the order
    // of the two matters.
    return TFilterParams::IsEqual(other) && m_spots == static_cast<const CSpotHealParams&>(other).m_spots;
}
