#pragma once
// CropGeometry: keeps a crop's clip inside its turned and moved picture. The clip is a
// rectangle of the crop frame, where an image point p lies at R(p − c) + c + t (R the crop's
// turn, c its centre, t its translation); a clip fits when its four corners, mapped back into
// the image frame and rounded to whole pixels, lie in the image rectangle. The operations work
// on those four corners against the image's outline and store a clip only when it fits.
// Installed into sessions as their crop constraints (CropGeometryConstraints).
#include "platform/geom2d/O2DTransform.h"
#include "platform/geom2d/O2DVector.h"
#include "src/corvane/engine/CropConstraints.h"

#include <array>

namespace OndixCorvane {

class Crop;

// A clip's corners in the image frame: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
using CropCorners = std::array<O2DDblPoint, 4>;

class CropGeometry {
public:
    // Works on crop, whose picture is the image rectangle (left and top taken as 0).
    CropGeometry(Crop& crop, const CRect& image);

    // wanted resized to reference's aspect: the width is kept when byMagnitude is false and
    // the width grows less than the height, or when byMagnitude is true and it changes more.
    static CSize ConstrainAspect(const CSize& reference, const CSize& wanted, bool byMagnitude);
    // The handle code (0-7) as seen on the rectangle once normalised: mirrored left-right when
    // it is inverted across, then top-bottom when inverted down.
    static int ReverseCorner(const CRect& rect, int corner);

    // After the translation changed: shifts the clip back inside once per outside corner;
    // false (crop unchanged) when a corner stays outside.
    bool ConstraintMove(const CRect& clip);
    // Fits the clip into the turned picture by repeated passes that move the outside corners
    // onto the outline and shrink the rectangle (keeping its aspect when asked); false (crop
    // unchanged) when the passes run out with a corner still outside.
    bool ConstrainClip(const CRect& clip, bool keepAspect);
    // The clip ConstrainClip would make of rect, keeping its aspect; the crop keeps its clip.
    CRect ConstrainDrag2(const CRect& rect);
    // A handle drag asking for clip from start; false in aspect mode, else whether a clip was
    // stored.
    bool ConstraintScale(const CRect& start, const CRect& clip, int corner, bool keepAspect);

    // Whether every corner of the clip lies inside the turned picture.
    bool Fits(const CRect& clip) const;

private:
    bool ConstraintScaleFree(CRect clip, int corner);
    bool ConstraintScaleAspect(CRect start, CRect clip, int corner);
    bool ContraintScaleMove(CropCorners& c, int m, int n, int o, int p, bool moveCorner) const;
    bool ConstraintScaleAspectCorner(const CropCorners& r, CropCorners& w, int m, int n, int o, int p) const;
    bool ConstraintScaleAspectSide(CropCorners r, CropCorners& w, const CropCorners& s, int a, int b, int c,
                                   int d) const;

    CropCorners PointsFromRectangle(const CRect& rect) const;
    CRect RectangleFromPoints(const CropCorners& corners) const;
    bool IsOutside(O2DDblPoint point) const;
    bool AnyOutside(const CropCorners& corners) const;
    // The nearest point of the outline to q: a foot on a side, else the nearest image corner.
    O2DDblPoint GetMinDistance(O2DDblPoint q) const;
    // The nearest crossing of the outline's lines strictly between p and p + v; p without one.
    O2DDblPoint GetMinDistanceVector(O2DDblPoint p, const O2DVector& v) const;
    void ConstrainProjectMove(CropCorners& c, int i) const;
    void ConstrainProjectSide(CropCorners& c, int i, int next, int previous) const;
    void ConstrainProjectSide(CropCorners& c, int i, int next, int opposite, int previous) const;
    // Stores the clip (normalised) when it fits; false, crop unchanged, otherwise.
    bool StoreFitting(CRect clip);

    Crop& m_crop;
    CRect m_image;
    O2DLtGeneral m_transform; // image frame to crop frame
    O2DLtGeneral m_inverse;
    std::array<O2DDblPoint, 4> m_points; // the image outline: point k and side k from it
    std::array<O2DVector, 4> m_sides;
};

// The session's crop constraints over CropGeometry.
class CropGeometryConstraints : public CropConstraints {
public:
    bool ConstrainClip(Crop& crop, const CRect& image, const CRect& clip) const override;
    CRect ConstrainDragAspect(const Crop& crop, const CRect& image, const CRect& clip) const override;
    bool ConstraintMove(Crop& crop, const CRect& image, const CRect& clip) const override;
    void ConstraintScale(Crop& crop, const CRect& image, const CRect& start, const CRect& clip, int corner,
                         bool keepAspect) const override;
};

} // namespace OndixCorvane
