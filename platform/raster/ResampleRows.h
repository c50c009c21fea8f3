#pragma once
// Bitmap rows as the floats the resampler sums, and back: per pixel the colour channels
// times alpha, then alpha (1 without one). The arithmetic is CBlendPixelFormat's (a sample is
// sample / max; colour times alpha; back: colour / alpha clamped to 0 … 1, times max, plus
// one half, truncated), so the result does not depend on the way taken: 8-bit formats other
// than CMYK keep their samples in memory order and convert whole vectors at a time, the
// others go through BlendPixel.
#include "platform/raster/BlendPixel.h"

#include <vector>

class CResampleRows {
public:
    // Rows are read in the source's format and written in the target's (the same colour model).
    CResampleRows(const CBlendPixelFormat& source, const CBlendPixelFormat& target);

    int FloatsPerPixel() const { return m_floats; }
    // count pixels to floats; pixels is scratch for the way through BlendPixel.
    void Read(const BYTE* row, int count, float* out, std::vector<BlendPixel>& pixels) const;
    // count pixels of summed floats back to the bitmap's samples.
    void Write(const float* sums, int count, BYTE* row, std::vector<BlendPixel>& pixels) const;

private:
    const CBlendPixelFormat &m_source, &m_target;
    bool m_direct; // both: the same 8-bit layout, alpha last if any, no inks to complement
    int m_samples; // per pixel in memory
    int m_colours;
    int m_floats;
};
