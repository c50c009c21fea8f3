#include "src/corvane/engine/RedEyeModel.h"

namespace OndixCorvane {

RedEyeReduction::RedEyeReduction(const RedEyeReduction& other) { *this = other; }

RedEyeReduction& RedEyeReduction::operator=(const RedEyeReduction& other)
{
    if (this == &other) return *this;
    std::vector<std::unique_ptr<CFilterParams>> copy;
    for (const std::unique_ptr<CFilterParams>& rect : other.m_rects) copy.push_back(rect->Clone());
    m_rects = std::move(copy);
    return *this;
}

} // namespace OndixCorvane
