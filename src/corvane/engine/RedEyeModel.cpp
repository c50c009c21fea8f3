/*
 * Deep-copies the list of corrections through Clone and applies them to a bitmap in list order,
 * each through a filter it creates itself.
 */
#include "src/corvane/engine/RedEyeModel.h"

#include "platform/raster/filters/EffectFilter.h"

namespace OndixCorvane {

RedEyeReduction::RedEyeReduction(const RedEyeReduction& other) { *this = other; }

RedEyeReduction& RedEyeReduction::operator=(const RedEyeReduction& other)
{
    if (this == &other) return *this;
    // Built aside and moved in at the end, so m_rects stays unchanged if a Clone throws.
    std::vector<std::unique_ptr<CFilterParams>> copy;
    for (const std::unique_ptr<CFilterParams>& rect : other.m_rects) copy.push_back(rect->Clone());
    m_rects = std::move(copy);
    return *this;
}

bool RedEyeReduction::Apply(Kernel::CBaseBitmap& bitmap) const
{
    for (const std::unique_ptr<CFilterParams>& rect : m_rects) {
        const std::unique_ptr<CEffectFilter> filter = rect->CreateFilter();
        if (!filter) continue;
        rect->SetIntoFilter(*filter);
        // Corrections already run stay in the bitmap.
        if (!filter->Do(&bitmap)) return false;
    }
    return true;
}

} // namespace OndixCorvane
