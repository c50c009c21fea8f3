#pragma once
// CBitmapTracer: turns areas of a bitmap into outlines. Every connected area of a selection
// becomes one smoothed curve item of a new path; the outline of an area is its outer edge
// (holes are not cut out), and areas come in the order of their first pixel, row by row. A
// colour trace makes one filled polygon per connected area of roughly one colour.
#include <memory>

namespace Kernel { class CBaseBitmap; }
namespace OndixGDI { class CMetafile; }
class CPath;
class CRegion;
class O2DLtBase;

class CBitmapTracer {
public:
    // Colour tolerance of a colour trace, per channel.
    int GetTolerance() const { return m_tolerance; }
    void SetTolerance(int tolerance) { m_tolerance = tolerance; }
    // Smoothness of a colour trace: outlines are simplified within FitTolerance of their box,
    // in pixels; 0 keeps every corner.
    int GetSmoothness() const { return m_smoothness; }
    void SetSmoothness(int smoothness) { m_smoothness = smoothness; }

    // A path of one curve item per connected area of the region's non-zero pixels, or null
    // without a region or mask. The transform maps document pixels to path units; smoothness
    // sets the fitting tolerance, 1/2000 of an area's larger side per unit. The region itself
    // is left as it was.
    std::unique_ptr<CPath> TraceRegionToPath(const CRegion* region, const O2DLtBase& transform, int smoothness) const;

    // A metafile of the bitmap's size (8 or 32 bits per pixel) holding one polygon per area
    // of pixels connected to its first pixel whose channels lie within the tolerance of that
    // pixel's, in its colour, simplified by the smoothness; false for another depth or a size past 16-bit coordinates.
    bool TraceToMetafile(const Kernel::CBaseBitmap& bitmap, OndixGDI::CMetafile& metafile) const;

    // The fitting tolerance for an area whose outline spans the size (path units).
    static int FitTolerance(int width, int height, int smoothness);

private:
    int m_tolerance = 25;
    int m_smoothness = 0;
};
