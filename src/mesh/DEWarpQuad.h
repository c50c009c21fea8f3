#pragma once
// CDEWarpQuad: the warp's span filler. Along a span the patch parameters (u, v) step linearly;
// each pixel evaluates the source patch at (u, v), and the span's source positions are
// sampled from the source bitmap together.
#include "platform/raster/PolyScan.h"
#include "platform/raster/Resampler.h"
#include "src/mesh/MeshPatchPolynomial.h"

#include <vector>

class CDEWarpQuad : public CPolyScan_Polygon {
public:
    static constexpr int kInterpolationMask = 480; // x, y, u, v
    // Without a resampler, spans are left as they are.
    CDEWarpQuad(Kernel::CBaseBitmap& bitmap, const CRect& clip, const CResampler* resampler, const CRect& sourceRect);
    void SetSourcePatch(const CMesh_PatchPolynomial* patch) { m_source = patch; }

protected:
    void FillSpan(int y, const PolyScanVertex& left, const PolyScanVertex& right) override;

private:
    CBlendPixelFormat m_format;
    BYTE* m_bits; // the bitmap's pixels, its scan line and pixel sizes
    std::ptrdiff_t m_scanline;
    int m_pixelBytes;
    const CResampler* m_resampler;
    const CMesh_PatchPolynomial* m_source = nullptr;
    double m_x0, m_y0, m_width, m_height;
    std::vector<double> m_xs, m_ys; // a span's source positions
};
