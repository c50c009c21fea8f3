#pragma once
// The neighbourhood kernels the picture effects share: separable Gaussian and box blurs, a
// general convolution, and a plane of one float per pixel.
#include "platform/raster/filters/FloatPicture.h"

#include <vector>

struct CFloatPlane {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    CFloatPlane() = default;
    CFloatPlane(int w, int h) : width(w), height(h), values(size_t(w) * size_t(h)) {}
    float& At(int x, int y) { return values[size_t(y) * size_t(width) + size_t(x)]; }
    float At(int x, int y) const { return values[size_t(y) * size_t(width) + size_t(x)]; }
    float Clamped(int x, int y) const;
};

// How far a Gaussian of deviation sigma reaches (three deviations, at least 1).
int GaussianReach(double sigma);
// Blurs in place, edge values repeated; sigma ≤ 0 changes nothing.
void GaussianBlur(CFloatPlane& plane, double sigma);
void GaussianBlur(CFloatPicture& picture, double sigma);
// The mean of the square of side 2r + 1, a running sum along rows then columns.
void BoxBlur(CFloatPicture& picture, int radius);
// The Rec. 601 luma of every pixel.
CFloatPlane LumaPlane(const CFloatPicture& picture);
// The part of a picture with its top-left at (x, y).
CFloatPicture CropPicture(const CFloatPicture& picture, int x, int y, int width, int height);
CFloatPlane CropPlane(const CFloatPlane& plane, int x, int y, int width, int height);
// A convolution with an odd-sized kernel (rows top to bottom): out = sum / divisor + bias on
// the colour channels (alpha stays); a divisor of 0 counts as 1.
void Convolve(const CFloatPicture& in, CFloatPicture& out, const std::vector<float>& kernel, int size, float divisor,
              float bias);
// Non-local means: every value becomes the mean of the values within searchRadius, each
// weighted by exp(−d / h²), d the mean squared difference of the patches of patchRadius around
// the two. Values within patchRadius + searchRadius of the edge read clamped.
CFloatPlane NonLocalMeans(const CFloatPlane& plane, int patchRadius, int searchRadius, float h);
// A value from 0 to 1 fixed by the pixel, the seed and the channel, the same in every tile.
float HashNoise(int x, int y, unsigned seed);
