#pragma once
// RedEyeReduction: the red-eye corrections of one image, in the order added; copies are deep,
// so a copy can be kept as the state an undo record puts back.
#include "platform/raster/filters/FilterParams.h"

#include <memory>
#include <vector>

namespace OndixCorvane {

class RedEyeReduction {
public:
    RedEyeReduction() = default;
    RedEyeReduction(const RedEyeReduction& other);
    RedEyeReduction& operator=(const RedEyeReduction& other);
    RedEyeReduction(RedEyeReduction&&) = default;
    RedEyeReduction& operator=(RedEyeReduction&&) = default;

    void AddRect(std::unique_ptr<CFilterParams> params) { m_rects.push_back(std::move(params)); }
    int GetCount() const { return int(m_rects.size()); }
    const CFilterParams* GetRect(int index) const { return m_rects[size_t(index)].get(); }
    void Reset() { m_rects.clear(); }
    bool HasEffect() const { return !m_rects.empty(); }
    // Runs every correction's red-eye filter over the bitmap in place; false when one fails.
    bool Apply(Kernel::CBaseBitmap& bitmap) const;

private:
    std::vector<std::unique_ptr<CFilterParams>> m_rects;
};

} // namespace OndixCorvane
