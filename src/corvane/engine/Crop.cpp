/*
 * Plain storage for a crop's parts, in which each setter raises the dirty flag even when the value
 * stored equals the old one.
 */
#include "src/corvane/engine/Crop.h"

namespace OndixCorvane {

void Crop::Reset(CSize size)
{
    m_clip = CRect(CPoint(0, 0), size);
    // Integer halves: a 5 by 3 image turns about (2, 1).
    m_centre = CPoint(size.cx / 2, size.cy / 2);
    m_rotation = 0.0;
    m_translation = CPoint(0, 0);
    // A caller that wants a reset crop to count as untouched must call SetDirty(false) afterwards.
    m_dirty = true;
}

void Crop::SetClip(const CRect& clip)
{
    m_clip = clip;
    m_clip.NormalizeRect();
    m_dirty = true;
}

void Crop::SetRotationCentre(CPoint centre)
{
    m_centre = centre;
    m_dirty = true;
}

void Crop::SetRotation(double radians)
{
    m_rotation = radians;
    m_dirty = true;
}

void Crop::SetTranslation(CPoint translation)
{
    m_translation = translation;
    m_dirty = true;
}

bool Crop::operator==(const Crop& o) const
{
    return m_clip == o.m_clip && m_centre == o.m_centre && m_rotation == o.m_rotation &&
           m_translation == o.m_translation;
}

} // namespace OndixCorvane
