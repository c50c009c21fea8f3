#pragma once
// One channel of a bitmap copied out as 16-bit samples, so that the filters run one code
// path for 8- and 16-bit bitmaps; written back in the bitmap's own width.
#include "platform/kernel/BaseBitmap.h"

#include <cstdint>
#include <vector>

struct CSamplePlane {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> samples; // row after row

    std::uint16_t* Row(int y) { return samples.data() + std::ptrdiff_t(y) * width; }
    const std::uint16_t* Row(int y) const { return samples.data() + std::ptrdiff_t(y) * width; }
    // The plane turned about its diagonal (rows become columns).
    CSamplePlane Transposed() const;
};

// The sample layout of a bitmap the filters can work on: 8 or 16 bits per channel.
struct CSampleLayout {
    Kernel::PixelLayout layout;
    bool valid = false;
    std::uint16_t maxValue = 0; // 255 or 65535

    explicit CSampleLayout(const Kernel::CBaseBitmap& bitmap);
};

CSamplePlane ReadPlane(const Kernel::CBaseBitmap& bitmap, int channel);
void WritePlane(Kernel::CBaseBitmap& bitmap, int channel, const CSamplePlane& plane);
