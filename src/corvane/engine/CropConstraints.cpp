/*
 * Geometry that accepts what it is asked for, and the single shared slot through which another
 * geometry can take its place.
 */
#include "src/corvane/engine/CropConstraints.h"

#include "src/corvane/engine/Crop.h"

namespace OndixCorvane {

bool CropConstraints::ConstrainClip(Crop& crop, const CRect&, const CRect& clip) const
{
    if (!clip.IsRectEmpty()) crop.SetClip(clip);
    return true;
}

CRect CropConstraints::ConstrainDragAspect(const Crop&, const CRect&, const CRect& clip) const { return clip; }

bool CropConstraints::ConstraintMove(Crop&, const CRect&, const CRect&) const { return true; }

void CropConstraints::ConstraintScale(Crop& crop, const CRect&, const CRect&, const CRect& clip, int, bool) const
{
    // Stored without a check; only SetClip's normalising applies to it.
    crop.SetClip(clip);
}

std::shared_ptr<const CropConstraints>& CurrentCropConstraints()
{
    // Made on the first call and returned by reference, so assigning to the result changes the
    // constraints for later callers.
    static std::shared_ptr<const CropConstraints> constraints = std::make_shared<CropConstraints>();
    return constraints;
}

} // namespace OndixCorvane
