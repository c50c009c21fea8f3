#pragma once
// CRegionFinder: the flood fill of the bitmap tracer. From a start pixel it marks every
// connected pixel of roughly the start pixel's colour in an 8-bit mark bitmap. Pixels where
// the mark bitmap holds 0 are refused, so consumed areas are never found again.
#include "platform/geom2d/O2DFloodFill.h"

namespace Kernel { class CBaseBitmap; }

class CRegionFinder : public O2DFloodFill {
public:
    // Sources of 8 or 32 bits per pixel; the mark bitmap is 8 bits and of the source's size.
    // Each channel (bytes 0 to 2 of a 32-bit pixel) may differ from the start pixel's by the
    // tolerance; a transparent start pixel gathers exactly the transparent pixels and any
    // other start refuses them. Answers the number of pixels marked.
    std::int64_t Fill(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& marks, CPoint start, int tolerance,
                      BYTE markValue);

protected:
    bool IsFillable(LONG x, LONG y) override;
    void FillPixel(LONG x, LONG y) override;

private:
    const Kernel::CBaseBitmap* m_source = nullptr;
    Kernel::CBaseBitmap* m_marks = nullptr;
    int m_bytesPerPixel = 1;
    BYTE m_low[3] = {};
    BYTE m_high[3] = {};
    bool m_transparentStart = false;
    BYTE m_markValue = 127;
};
