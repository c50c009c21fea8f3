/*
 * Decides which pixels the inherited flood fill may enter and marks those it takes. Fill turns the
 * start pixel into channel bounds and a transparency flag, which IsFillable then reads for each
 * candidate.
 */
#include "src/document/vector/RegionFinder.h"

#include "platform/kernel/BaseBitmap.h"

#include <algorithm>

std::int64_t CRegionFinder::Fill(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& marks, CPoint start,
                                 int tolerance, BYTE markValue)
{
    m_source = &source;
    m_marks = &marks;
    m_bytesPerPixel = source.GetBytesPerPixel();
    m_markValue = markValue;
    if ((m_bytesPerPixel != 1 && m_bytesPerPixel != 4) || marks.GetBytesPerPixel() != 1 ||
        marks.GetSize() != source.GetSize() || !source.GetBounds().PtInRect(start))
        return 0;
    const BYTE* pixel = source.GetBits(start);
    m_transparentStart = m_bytesPerPixel == 4 && pixel[3] == 0;
    for (int c = 0; c < std::min(m_bytesPerPixel, 3); ++c) {
        // Clamped before the cast: 250 with tolerance 25 gives 225 to 255, where an unclamped 275
        // would wrap to 19.
        m_low[c] = BYTE(std::max(0, pixel[c] - tolerance));
        m_high[c] = BYTE(std::min(255, pixel[c] + tolerance));
    }
    SetRect(source.GetBounds());
    return DoFill(start.x, start.y);
}

bool CRegionFinder::IsFillable(LONG x, LONG y)
{
    if (*m_marks->GetBits(CPoint(x, y)) == 0) return false;
    const BYTE* pixel = m_source->GetBits(CPoint(x, y));
    if (m_bytesPerPixel == 1) return pixel[0] >= m_low[0] && pixel[0] <= m_high[0];
    // Colour bytes count only when both pixels are non-transparent; two transparent pixels match
    // whatever their colour.
    if (m_transparentStart || pixel[3] == 0) return m_transparentStart && pixel[3] == 0;
    for (int c = 0; c < 3; ++c)
        if (pixel[c] < m_low[c] || pixel[c] > m_high[c]) return false;
    return true;
}

void CRegionFinder::FillPixel(LONG x, LONG y) { *m_marks->GetBits(CPoint(x, y)) = m_markValue; }
