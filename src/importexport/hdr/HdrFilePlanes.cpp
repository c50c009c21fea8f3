/*
 * Guards shared by the format readers and writers: one admits only matching float planes, the
 * other turns a wished width into a whole pixel step.
 */
#include "src/importexport/hdr/HdrFilePlanes.h"

#include <algorithm>
#include <cstdint>

namespace HdrFiles {

bool ArePlanesAlike(const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green, const Kernel::CBaseBitmap& blue)
{
    for (const Kernel::CBaseBitmap* plane : {&red, &green, &blue})
        if (plane->GetBitsPerPixel() != 32 || plane->GetSize() != red.GetSize()) return false;
    return red.Width() > 0 && red.Height() > 0;
}

int SubsampleStep(int length, int count, int largestWidth)
{
    if (largestWidth < 1 || length < 1 || count < 1) return 1;
    // MulDiv's rounding of a positive quotient: halves up.
    const std::int64_t target =
        length > count ? largestWidth : (std::int64_t(largestWidth) * length + count / 2) / count;
    // For 3000 by 4000 and a largest width of 1000, target is 750 and step 4.
    const std::int64_t step = length / std::max<std::int64_t>(target, 1);
    return step > 1 ? int(step) : 1;
}

} // namespace HdrFiles
