/*
 * Decides whether a view can filter what it draws: CanApplyAtDrawTime walks the parameters, going
 * down into composites, and builds each leaf's filter so that MapsColoursAlone can judge it by its
 * type.
 */
#include "platform/raster/filters/DrawTime.h"

#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/CurvesEffect.h"
#include "platform/raster/filters/FilterParams.h"
#include "platform/raster/filters/PointEffects.h"

bool MapsColoursAlone(const CEffectFilter& filter)
{
    return dynamic_cast<const CColourMapEffect*>(&filter) || dynamic_cast<const CCurvesEffect*>(&filter) ||
           dynamic_cast<const CInvertEffect*>(&filter) || dynamic_cast<const CThresholdEffect*>(&filter);
}

bool CanApplyAtDrawTime(const CFilterParams& params)
{
    if (params.HasMask()) return false;
    // Tested before the composite branch, so a muted composite passes without a look at its
    // members.
    if (params.IsMuted()) return true;
    if (const auto* composite = dynamic_cast<const CCompositeFilterParams*>(&params)) {
        for (int i = 0; i < composite->GetParamsCount(); ++i)
            if (!CanApplyAtDrawTime(*composite->GetParams(i))) return false;
        return true;
    }
    const std::unique_ptr<CEffectFilter> filter = params.CreateFilter();
    if (!filter) return true;
    params.SetIntoFilter(*filter);
    return MapsColoursAlone(*filter);
}
