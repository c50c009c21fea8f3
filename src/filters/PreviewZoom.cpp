/*
 * Doubles or halves a factor and clamps it at 16 and 1/16, updating both button flags at each
 * step.
 */
#include "src/filters/PreviewZoom.h"

#include <cmath>

void CPreviewZoom::ZoomIn()
{
    m_factor *= 2.0f;
    m_canZoomOut = true;
    m_canZoomIn = m_factor < 16.0f;
    if (!m_canZoomIn) m_factor = 16.0f;
}

void CPreviewZoom::ZoomOut()
{
    m_factor *= 0.5f;
    m_canZoomIn = true;
    m_canZoomOut = m_factor > 0.0625f;
    if (!m_canZoomOut) m_factor = 0.0625f;
}

std::string CPreviewZoom::GetLabel() const
{
    if (m_factor >= 1.0f) return std::to_string(int(m_factor)) + ":1";
    // Below 1 the reciprocal is shown: 0.25 gives "1:4".
    return "1:" + std::to_string(int(1.0f / m_factor));
}

int CPreviewZoom::GetZoomNumerator() const
{
    return int(std::lround(m_factor * 100.0f));
}
