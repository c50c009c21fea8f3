#pragma once
// RedEyeReduction: the red-eye corrections of one image, in the order added: rectangles in
// pixels of the uncropped image (right and bottom exclusive). A rectangle of zero width
// stands for a point whose eye is still to be found. The order decides hit-testing ties.
#include "platform/win/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

class CCompositeFilterParams;
class CFilterParams;
namespace Kernel {
class CBaseBitmap;
}

namespace OndixCorvane {

class RedEyeReduction {
public:
    // Rectangles smaller than this a side are taken as a click on the eye.
    static constexpr int kMinimumSide = 10;

    // Adds a rectangle, normalised. With a picture, one less than kMinimumSide wide or high is
    // replaced by the eye found around its centre; false, nothing added, when none is found.
    bool AddRect(CRect rect, const Kernel::CBaseBitmap* picture);
    // Removes the rectangle at that place; false when there is none.
    bool DetachRect(size_t index);
    // The first rectangle holding the point.
    std::optional<size_t> GetRectFromPoint(CPoint point) const;
    const std::vector<CRect>& GetRects() const { return m_rects; }
    void Reset() { m_rects.clear(); }
    bool HasEffect() const { return !m_rects.empty(); }
    bool operator==(const RedEyeReduction&) const = default;

    // Corrects every rectangle of the picture in place, points first located in it; false
    // when the picture's format cannot take it.
    bool Apply(Kernel::CBaseBitmap& picture) const;
    // Corrects one rectangle, as the view shows it while it is dragged: only a rectangle at
    // least kMinimumSide a side.
    static void Preview(const CRect& rect, Kernel::CBaseBitmap& picture);

    // The corrections as red-eye parameters (points for rectangles still to locate) added to
    // the composite, made when null; nothing for an empty list.
    void GetFilterParams(std::unique_ptr<CCompositeFilterParams>& composite) const;
    // Appends the rectangles and points of red-eye parameters; false for other parameters.
    bool SetFilterParams(const CFilterParams& params);

private:
    std::vector<CRect> m_rects;
};

} // namespace OndixCorvane
