#pragma once
// CropConstraints: the geometry that keeps a (turned, moved) clip inside its picture. The
// workspace installs the crop tool's geometry; the stand-in below accepts every clip as it is.
// The session asks it at the moments its crop operations name.
#include "platform/win/Geometry.h"

#include <memory>

namespace OndixCorvane {

class Crop;

class CropConstraints {
public:
    virtual ~CropConstraints() = default;
    // Fits the clip, keeping its aspect, into the turned picture of the image rectangle and
    // stores it in the crop; false (crop unchanged) when no fitted clip is found.
    virtual bool ConstrainClip(Crop& crop, const CRect& image, const CRect& clip) const;
    // The clip an aspect change may keep; the crop is left as it is.
    virtual CRect ConstrainDragAspect(const Crop& crop, const CRect& image, const CRect& clip) const;
    // After the crop's translation changed: pushes the clip back inside the moved picture and
    // stores it; false (crop unchanged) when that is impossible.
    virtual bool ConstraintMove(Crop& crop, const CRect& image, const CRect& clip) const;
    // A handle drag (corner code 0-7, 8 for the whole rectangle) asks for clip, the drag having
    // started from start; stores the nearest acceptable clip, keeping the current clip's aspect
    // when keepAspect is set.
    virtual void ConstraintScale(Crop& crop, const CRect& image, const CRect& start, const CRect& clip, int corner,
                                 bool keepAspect) const;
};

// The constraints sessions use; replaceable (tests refuse with their own).
std::shared_ptr<const CropConstraints>& CurrentCropConstraints();

} // namespace OndixCorvane
