#pragma once
// A picture of float pixels (red, green, blue, alpha; 0 to 1) in which the effect filters
// compute, whatever the bitmap's depth and colour order: grey reads as equal red, green and
// blue and writes back as their Rec. 601 luma; CMYK reads as (1 − c)(1 − k) and writes back
// with the black of the pixel it replaces.
#include "platform/kernel/BaseBitmap.h"
#include "platform/raster/filters/LargeFloats.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// The allocator of picture pixels: new elements are left unset when no value is given, so
// that a picture its maker writes whole is not zeroed first, and a large picture takes huge
// pages, because touching hundreds of megabytes page by page costs more than most filters.
template <class T>
struct CPictureAllocator : std::allocator<T> {
    static constexpr size_t kLargeBytes = size_t(4) << 20;
    template <class U>
    struct rebind {
        using other = CPictureAllocator<U>;
    };
    T* allocate(size_t count)
    {
        if (count * sizeof(T) < kLargeBytes) return std::allocator<T>::allocate(count);
        return static_cast<T*>(AllocateHugePageBlock(count * sizeof(T)));
    }
    void deallocate(T* data, size_t count)
    {
        if (count * sizeof(T) < kLargeBytes) std::allocator<T>::deallocate(data, count);
        else std::free(data);
    }
    template <class U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

struct CFloatPicture {
    int width = 0;
    int height = 0;
    std::vector<float, CPictureAllocator<float>> pixels; // four floats a pixel, row after row

    CFloatPicture() = default;
    // Every pixel transparent black.
    CFloatPicture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0.0f) {}
    // Pixels left unset, for a maker that writes every one.
    static CFloatPicture Unset(int w, int h)
    {
        CFloatPicture picture;
        picture.width = w;
        picture.height = h;
        picture.pixels.resize(size_t(w) * size_t(h) * 4);
        return picture;
    }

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
// A sample as the pictures read it (0 to 1), and a picture value as they write it back.
inline float SampleLevel(unsigned sample, float maxValue) { return float(sample) / maxValue; }
unsigned QuantiseLevel(float v, float maxValue);

// True when the filters can read and write the bitmap (8- or 16-bit samples of a known order).
bool PictureFormatHandled(const Kernel::CBaseBitmap& bitmap);
// The bitmap's pixels of rect, each coordinate clamped into bounds (so that edge pixels
// repeat beyond it).
CFloatPicture ReadPicture(const Kernel::CBaseBitmap& bitmap, const CRect& rect, const CRect& bounds);
// Writes the picture with its top-left at `at`, rounding to the bitmap's depth; CMYK takes
// its black from keySource at the same place.
void WritePicture(const CFloatPicture& picture, Kernel::CBaseBitmap& bitmap, CPoint at,
                  const Kernel::CBaseBitmap& keySource);
