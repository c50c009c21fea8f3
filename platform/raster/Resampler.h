#pragma once
// CResampler: samples a bitmap at real-valued positions, and scales whole bitmaps, with
// nearest-pixel, bilinear, bicubic (Catmull-Rom) or Lanczos (three lobes) filters.
// Positions are continuous: pixel (i, j) covers [i, i + 1) x [j, j + 1), so its centre is
// (i + 0.5, j + 0.5) and sampling there returns the pixel itself. Colours are filtered with
// premultiplied alpha, so transparent pixels lend no colour to their neighbours.
#include "platform/raster/PixelAcquirer.h"

namespace ResampleMode {
enum Type { Nearest = 0, Bilinear = 2, Bicubic = 3, Lanczos = 5 };
} // namespace ResampleMode

class CResampler {
public:
    // Unknown modes sample bilinearly. The acquirer answers for positions outside the source.
    CResampler(const Kernel::CBaseBitmap& source, int mode, int acquireMethod = AcquireMethod::Transparent,
               DWORD background = 0);

    int GetMode() const { return m_mode; }
    void SetPixelAcquirer(int method, DWORD background) { m_acquirer.SetMethod(method, background); }
    const CPixelAcquirer& Acquirer() const { return m_acquirer; }

    void Sample(double x, double y, BlendPixel& out) const;
    // Samples count positions (xs[i], ys[i]) into out, as Sample would one by one. The source
    // pixels of all the positions are fetched ahead first, so that the memory loads of a sparse
    // row (a large reduction reads pixels far apart) overlap instead of waiting in turn.
    void SampleRow(const double* xs, const double* ys, int count, BlendPixel* out) const;
    // Samples count positions (xs[i], ys[i]) into count consecutive pixels of a bitmap in
    // format (the source's colour model), as Sample and Store would one by one, within a level.
    // 8-bit pixels with alpha in the source's layout are summed straight from their bytes.
    void SampleSpan(const double* xs, const double* ys, int count, BYTE* pixels, const CBlendPixelFormat& format) const;

    // Fills target, already created in the source's colour model at its new size, with the
    // source scaled to fit; the filter widens when shrinking so that every source pixel counts.
    // False when the formats do not match or memory runs out.
    bool Resample(Kernel::CBaseBitmap& target) const;

private:
    int m_mode;
    CPixelAcquirer m_acquirer;
};
