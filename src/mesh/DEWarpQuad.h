#pragma once
// CDEWarpQuad: the warp's span filler. Its U and V elements carry source positions (in source
// bitmap pixels), which step linearly along a span; each pixel keeps its source position (a
// later span over the same pixel replaces it, as its colour would). Flush samples the kept
// positions of every row of the clip rectangle from the source bitmap, run by run.
// It scans its quadrilaterals itself, by the polygon scanner's rules but with only the four
// elements it uses: the render scans hundreds of thousands of them, a few pixels each.
#include "platform/raster/PolyScan.h"
#include "platform/raster/Resampler.h"

#include <memory>
#include <vector>

class CDEWarpQuad : public CPolyScan_Polygon {
public:
    static constexpr int kInterpolationMask = 480; // x, y, u, v
    // Without a resampler, spans are left as they are.
    CDEWarpQuad(Kernel::CBaseBitmap& bitmap, const CRect& clip, const CResampler* resampler);
    ~CDEWarpQuad() override;
    CDEWarpQuad(const CDEWarpQuad&) = delete;
    CDEWarpQuad& operator=(const CDEWarpQuad&) = delete;
    void PolyScan() override;
    void Flush() override;

private:
    CBlendPixelFormat m_format;
    BYTE* m_bits; // the bitmap's pixels, its scan line and pixel sizes
    std::ptrdiff_t m_scanline;
    int m_pixelBytes;
    const CResampler* m_resampler;
    // The source position of every pixel of the clip rectangle, row by row; no number where no
    // span has been or the position lies outside any bitmap. The thread's own lists while no
    // other scanner of the thread holds them (they stay allocated from band to band).
    struct Positions {
        std::vector<double> xs, ys;
        bool held = false;
    };
    static Positions& OfThisThread();
    std::unique_ptr<Positions> m_own;
    Positions* m_positions;
};
