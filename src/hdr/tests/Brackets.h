#pragma once
// Test brackets made in code: a scene of known linear radiance seen by a camera with a
// gamma-2.2 response at chosen exposures, in 8 or 16 bits per channel, blue first with alpha.
#include "platform/common/OCWorkerThread.h"
#include "platform/geom2d/O2DOutline.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace HdrTest {

using Bitmap = Kernel::CPtr<Kernel::CBaseBitmap>;

// Radiance of channel c (0 blue, 1 green, 2 red) at (x, y).
using Scene = std::function<double(int x, int y, int c)>;

inline Bitmap NewBitmap(int width, int height, int bitsPerChannel)
{
    Kernel::CPtr<CRasterMemoryBitmap> b(new CRasterMemoryBitmap);
    b->Create(width, height, 4 * bitsPerChannel, Kernel::ColourOrder::BGR, 0);
    b->Clear(0xFF000000);
    return Bitmap(b.get());
}

inline void SetPixel(Kernel::CBaseBitmap& b, int x, int y, unsigned c0, unsigned c1, unsigned c2, unsigned alpha)
{
    const int bytes = b.GetBitsPerChannel() / 8;
    BYTE* p = b.GetBits(CPoint(x, y));
    const unsigned v[4] = {c0, c1, c2, alpha};
    for (int c = 0; c < 4; ++c) Kernel::WriteSample(p, c, bytes, v[c]);
}

inline unsigned GetSample(const Kernel::CBaseBitmap& b, int x, int y, int c)
{
    return Kernel::ReadSample(b.GetBits(CPoint(x, y)), c, b.GetBitsPerChannel() / 8);
}

// The camera: value = top × clamp(radiance × exposure)^(1 / 2.2), rounded.
inline Bitmap Expose(const Scene& scene, double exposure, int width, int height, int bitsPerChannel = 8)
{
    const unsigned top = bitsPerChannel == 16 ? 65535 : 255;
    Bitmap b = NewBitmap(width, height, bitsPerChannel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned v[3];
            for (int c = 0; c < 3; ++c)
                v[c] = unsigned(std::lround(top * std::pow(std::clamp(scene(x, y, c) * exposure, 0.0, 1.0), 1 / 2.2)));
            SetPixel(*b, x, y, v[0], v[1], v[2], top);
        }
    return b;
}

// A smooth scene whose radiance runs over about six stops, each channel a little apart, so
// that every exposure has flat spots at every brightness.
inline double Ramp(int x, int y, int c)
{
    return 0.004 * std::exp(0.028 * x + 0.012 * y + 0.1 * c);
}

// Flat tiles of 20 × 20 pixels whose radiance runs over about twelve stops, tile by tile.
inline double Tiles(int x, int y, int c)
{
    const int tile = (y / 20) * 10 + x / 20;
    return 0.0005 * std::exp(0.085 * (tile % 100) + 0.1 * c);
}

// The rectangle of a picture as a region.
inline O2DPolyPolygon Whole(int width, int height)
{
    return O2DPolyPolygon(O2DArrayPoint{{0, 0}, {width, 0}, {width, height}, {0, height}});
}

// Starts a worker and waits for the end of its run.
inline void RunToEnd(OCWorkerThread& worker)
{
    worker.Start();
    worker.WaitUntilFinished(OCWorkerThread::INFINITE);
}

inline float PlaneAt(const Kernel::CBaseBitmap& plane, int x, int y)
{
    return reinterpret_cast<const float*>(plane.GetRow(y))[x];
}

} // namespace HdrTest
