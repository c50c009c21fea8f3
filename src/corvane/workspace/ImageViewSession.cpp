/*
 * Builds the crop transform from the session's own getters, so implementations share one geometry.
 */
#include "src/corvane/workspace/ImageViewSession.h"

namespace OndixCorvane {

O2DLtGeneral ImageViewSession::GetCropTransform() const
{
    O2DLtGeneral transform;
    if (!HasImage()) return transform;
    const CPoint centre = GetRotationCentre();
    const CPoint translation = GetTranslation();
    const CRect clip = GetClip();
    transform += O2DLtTranslate(-centre.x, -centre.y);
    transform += O2DLtRotate(GetRotation());
    // Centre (100, 80), no translation and a clip from (20, 10) give a shift of (80, 70).
    transform += O2DLtTranslate(centre.x + translation.x - clip.left, centre.y + translation.y - clip.top);
    return transform;
}

} // namespace OndixCorvane
