#include "src/corvane/engine/SpotModel.h"

#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/Heal.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

// The soft edge: the outer part of the radius over which a repair fades out.
constexpr double kEdgeShare = 0.25;

// The spot's weights over the area (16-bit grey): full inside, fading to 0 over the soft edge
// at the rim, times the spot's opacity.
bool SpotMask(const SpotElement& spot, const CRect& area, CRasterMemoryBitmap& mask)
{
    if (!mask.Create(area.Width(), area.Height(), 16, Kernel::ColourOrder::Grey, 0)) return false;
    const double edge = std::max(1.0, spot.radius * kEdgeShare), opacity = std::clamp(spot.opacity, 0, 100) / 100.0;
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) {
            const double distance = std::hypot(area.left + x + 0.5 - spot.target.x, area.top + y + 0.5 - spot.target.y);
            const double weight = std::clamp((spot.radius - distance) / edge, 0.0, 1.0) * opacity;
            Kernel::WriteSample(mask.GetBits(CPoint(x, y)), 0, 2, unsigned(std::lround(weight * 65535)));
        }
    return true;
}

} // namespace

bool Spot::Apply(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source) const
{
    const Kernel::PixelLayout layout = target.GetLayout();
    if (!layout.IsValid() || target.GetColourOrder() != source.GetColourOrder() ||
        target.GetBitsPerPixel() != source.GetBitsPerPixel() || target.GetSize() != source.GetSize())
        return false;
    for (const SpotElement& spot : m_spots) {
        // The part of the circle whose target and source both lie on the picture.
        const CSize offset = spot.source - spot.target;
        const CRect area = spot.TargetRect() & target.GetBounds() & (source.GetBounds() - CPoint(offset.cx, offset.cy));
        CRasterMemoryBitmap mask;
        if (area.IsRectEmpty() || !SpotMask(spot, area, mask)) continue;
        const CRect from = area + CPoint(offset.cx, offset.cy), whole = mask.GetBounds();
        const bool done = spot.type == SpotHeal
                              ? OndixRaster::HealRegion(target, area, target, area, source, from, &mask, whole)
                              : OndixRaster::CloneRegion(target, area, source, from, &mask, whole);
        if (!done) return false;
    }
    return true;
}

} // namespace OndixCorvane
