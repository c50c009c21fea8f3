#pragma once
// Crop: how one image of a session is cropped, in the pixels of its original: the clip kept,
// the centre the picture turns about, the turn (radians, anticlockwise) and the move applied
// before the clip, and whether the user changed it. Every change sets the dirty flag; a clip
// is stored with left ≤ right and top ≤ bottom.
#include "platform/win/Geometry.h"
#include "src/corvane/engine/CorvaneExport.h"

namespace OndixCorvane {

class ONDIX_CORVANE_API Crop {
public:
    // The whole image of that size, turned about its middle by nothing.
    void Reset(CSize size);

    const CRect& GetClip() const { return m_clip; }
    void SetClip(const CRect& clip);
    const CPoint& GetRotationCentre() const { return m_centre; }
    void SetRotationCentre(CPoint centre);
    double GetRotation() const { return m_rotation; }
    void SetRotation(double radians);
    const CPoint& GetTranslation() const { return m_translation; }
    void SetTranslation(CPoint translation);
    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool dirty) { m_dirty = dirty; }

    // Two crops that differ only in the dirty flag are equal.
    bool operator==(const Crop& o) const;

private:
    CRect m_clip;
    CPoint m_centre;
    double m_rotation = 0.0;
    CPoint m_translation;
    bool m_dirty = false;
};

} // namespace OndixCorvane
