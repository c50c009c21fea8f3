#include "src/corvane/engine/RedEyeModel.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/RedEyeDetect.h"

namespace OndixCorvane {

namespace {

CRect Located(const CRect& rect, const Kernel::CBaseBitmap& picture)
{
    if (rect.Width() != 0) return rect;
    return OndixRaster::FindRedEye(picture, rect.TopLeft(), CRedEyeParams::kPointReach, CRedEyeParams().m_tolerance);
}

bool Correct(const std::vector<CRect>& rects, Kernel::CBaseBitmap& picture)
{
    CRedEyeParams params;
    for (const CRect& rect : rects)
        if (!rect.IsRectEmpty()) params.AddRect(rect);
    if (params.m_rects.empty()) return true;
    const std::unique_ptr<CEffectFilter> filter = params.CreateFilter();
    return filter && filter->Do(&picture);
}

} // namespace

bool RedEyeReduction::AddRect(CRect rect, const Kernel::CBaseBitmap* picture)
{
    rect.NormalizeRect();
    if (picture && (rect.Width() < kMinimumSide || rect.Height() < kMinimumSide)) {
        const CPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        rect = OndixRaster::FindRedEye(*picture, centre, CRedEyeParams::kPointReach, CRedEyeParams().m_tolerance);
        if (rect.Width() == 0) return false;
    }
    m_rects.push_back(rect);
    return true;
}

bool RedEyeReduction::DetachRect(size_t index)
{
    if (index >= m_rects.size()) return false;
    m_rects.erase(m_rects.begin() + std::ptrdiff_t(index));
    return true;
}

std::optional<size_t> RedEyeReduction::GetRectFromPoint(CPoint point) const
{
    for (size_t i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].PtInRect(point)) return i;
    return std::nullopt;
}

bool RedEyeReduction::Apply(Kernel::CBaseBitmap& picture) const
{
    std::vector<CRect> rects;
    for (const CRect& rect : m_rects) rects.push_back(Located(rect, picture));
    return Correct(rects, picture);
}

void RedEyeReduction::Preview(const CRect& rect, Kernel::CBaseBitmap& picture)
{
    CRect normal = rect;
    normal.NormalizeRect();
    if (normal.Width() >= kMinimumSide && normal.Height() >= kMinimumSide) Correct({normal}, picture);
}

void RedEyeReduction::GetFilterParams(std::unique_ptr<CCompositeFilterParams>& composite) const
{
    if (m_rects.empty()) return;
    if (!composite) composite = std::make_unique<CCompositeFilterParams>();
    auto params = std::make_unique<CRedEyeParams>();
    for (const CRect& rect : m_rects) {
        if (rect.Width() == 0) params->AddPoint(rect.TopLeft());
        else params->AddRect(rect);
    }
    composite->AddParams(std::move(params));
}

bool RedEyeReduction::SetFilterParams(const CFilterParams& params)
{
    const auto* redEye = dynamic_cast<const CRedEyeParams*>(&params);
    if (!redEye) return false;
    for (const CRect& rect : redEye->m_rects) m_rects.push_back(rect);
    for (const CPoint& point : redEye->m_points) m_rects.push_back(CRect(point, point));
    return true;
}

} // namespace OndixCorvane
