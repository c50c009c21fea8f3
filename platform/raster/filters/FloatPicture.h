#pragma once
// A picture of float pixels (red, green, blue, alpha; 0 to 1) in which the effect filters
// compute, whatever the bitmap's depth and colour order: grey reads as equal red, green and
// blue and writes back as their Rec. 601 luma; CMYK reads as (1 − c)(1 − k) and writes back
// with the black of the pixel it replaces.
#include "platform/kernel/BaseBitmap.h"

#include <cstddef>
#include <vector>

struct CFloatPicture {
    int width = 0;
    int height = 0;
    std::vector<float> pixels; // four floats a pixel, row after row

    CFloatPicture() = default;
    CFloatPicture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4) {}

    float* At(int x, int y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const float* At(int x, int y) const { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    // The nearest pixel inside the picture.
    const float* Clamped(int x, int y) const;
    // Bilinear between pixel centres (pixel (i, j) is at (i, j)); beyond the edge the edge
    // pixels repeat.
    void Sample(float x, float y, float out[4]) const;
    // Colour times alpha, and back (colour 0 where alpha is 0).
    void Premultiply();
    void Unpremultiply();
};

inline float Luma(const float* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

// True when the filters can read and write the bitmap (8- or 16-bit samples of a known order).
bool PictureFormatHandled(const Kernel::CBaseBitmap& bitmap);
// The bitmap's pixels of rect, each coordinate clamped into bounds (so that edge pixels
// repeat beyond it).
CFloatPicture ReadPicture(const Kernel::CBaseBitmap& bitmap, const CRect& rect, const CRect& bounds);
// Writes the picture with its top-left at `at`, rounding to the bitmap's depth; CMYK takes
// its black from keySource at the same place.
void WritePicture(const CFloatPicture& picture, Kernel::CBaseBitmap& bitmap, CPoint at,
                  const Kernel::CBaseBitmap& keySource);
