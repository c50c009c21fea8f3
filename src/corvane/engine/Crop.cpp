#include "src/corvane/engine/Crop.h"

namespace OndixCorvane {

void Crop::Reset(CSize size)
{
    m_clip = CRect(CPoint(0, 0), size);
    m_centre = CPoint(size.cx / 2, size.cy / 2);
    m_rotation = 0.0;
    m_translation = CPoint(0, 0);
}

} // namespace OndixCorvane
