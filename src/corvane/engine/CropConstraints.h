#pragma once
// CropConstraints: the geometry that keeps a (turned, moved) clip inside its picture. The crop
// tool's own geometry replaces the stand-in below, which accepts every clip as it is; the
// session asks it at the moments its crop operations name.
#include "platform/win/Geometry.h"

#include <memory>

namespace OndixCorvane {

class Crop;

class CropConstraints {
public:
    virtual ~CropConstraints() = default;
    // Fits the clip into the turned picture of the image rectangle, updating the crop; false
    // when no clip fits.
    virtual bool ConstrainClip(Crop& crop, const CRect& image, const CRect& clip) const;
    // The clip an aspect drag may keep.
    virtual CRect ConstrainDragAspect(const Crop& crop, const CRect& image, const CRect& clip) const;
    // Whether the moved picture still covers the clip.
    virtual bool ConstraintMove(const Crop& crop, const CRect& image, const CRect& clip) const;
};

// The constraints sessions use; replaceable (tests refuse with their own).
std::shared_ptr<const CropConstraints>& CurrentCropConstraints();

} // namespace OndixCorvane
