#pragma once
// CDEWarpQuad: the warp's span filler. Along a span the patch parameters (u, v) step linearly;
// each pixel evaluates the source patch at (u, v) and samples the source bitmap there.
#include "platform/raster/PolyScan.h"
#include "platform/raster/Resampler.h"
#include "src/mesh/MeshPatch.h"

class CDEWarpQuad : public CPolyScan_Polygon {
public:
    static constexpr int kInterpolationMask = 480; // x, y, u, v
    // Without a resampler, spans are left as they are.
    CDEWarpQuad(Kernel::CBaseBitmap& bitmap, const CRect& clip, const CResampler* resampler, const CRect& sourceRect);
    void SetSourcePatch(const CMesh_Patch* patch) { m_source = patch; }

protected:
    void FillSpan(int y, const PolyScanVertex& left, const PolyScanVertex& right) override;

private:
    Kernel::CBaseBitmap& m_bitmap;
    CBlendPixelFormat m_format;
    const CResampler* m_resampler;
    const CMesh_Patch* m_source = nullptr;
    double m_x0, m_y0, m_width, m_height;
};
