// Region operations on the mask as a whole: covering the extent, trimming, combining,
// morphology and filters, resampling from other regions.
#include "src/util/region/Region.h"

#include "platform/raster/filters/Convolver.h"
#include "platform/raster/filters/Deformer.h"
#include "platform/raster/filters/MedianFilter.h"
#include "platform/raster/filters/MinMaxFilters.h"
#include "platform/raster/filters/PointEffects.h"
#include "src/util/region/MaskPixels.h"

#include <memory>

// Makes the mask cover exactly the extent, so that filters can spread into the area around the old
// mask. Mask pixels outside the extent are lost, and a region without a mask gets an all-zero one.
// With an empty extent or a failed allocation the region stays as it was.
void CRegion::ExpandToRect()
{
    if (m_extent.IsRectEmpty()) return;
    Kernel::CPtr<LockedBitmap> mask = NewMaskBitmap(m_extent.Width(), m_extent.Height(), 0, m_bitDepth);
    if (!mask) return;
    if (m_mask) {
        const CRect bounds = GetBounds();
        const CRect both = m_extent & bounds;
        if (!both.IsRectEmpty())
            mask->BitBlt(both.left - m_extent.left, both.top - m_extent.top, both.Width(), both.Height(), m_mask.get(),
                         both.left - bounds.left, both.top - bounds.top);
    }
    InstallMask(mask);
    // Installing resets the transform, so this offset is the absolute document position of the new
    // mask.
    Offset(m_extent.TopLeft());
}

void CRegion::CropToContent()
{
    if (m_mask && m_defaultValue == 0) CropTo(MaskContentBounds(*m_mask));
}

// The content rectangle is in mask pixels. Trimming requires a default value of 0, since the
// removed zero pixels would otherwise read as the default afterwards.
void CRegion::CropTo(const CRect& content)
{
    if (!m_mask || m_defaultValue != 0) return;
    if (content.IsRectEmpty()) {
        // Without the drop flag, the all-zero mask stays in place at its current size.
        if (m_dropEmpty) ReleaseMask();
        return;
    }
    // Skips the copy only when neither side would shrink: a 100 by 80 mask with 100 by 50 content
    // is still cropped.
    if (content.Width() >= m_mask->Width() && content.Height() >= m_mask->Height()) return;
    Kernel::CPtr<LockedBitmap> cropped = NewMaskBitmap(content.Width(), content.Height(), 0, m_bitDepth);
    if (!cropped) return;
    cropped->BitBlt(0, 0, content.Width(), content.Height(), m_mask.get(), content.left, content.top);
    m_mask = cropped; // the paint context keeps painting into the bitmap it holds
    // The transform was kept, so this offset is relative: a mask at (40, 30) with content starting
    // at (5, 2) moves to (45, 32).
    Offset(content.TopLeft());
}

// Works on a new mask covering both regions, so the old one survives a failed allocation, which is
// the false result. An empty other region changes nothing except in Intersect mode.
bool CRegion::Combine(const CRegion& other, int mode)
{
    const CRect otherBounds = other.GetBounds();
    if (!other.m_mask || otherBounds.IsRectEmpty()) {
        // Nothing intersects an empty region.
        if (mode == Intersect) Empty();
        return true;
    }
    const CRect bounds = GetBounds();
    const CRect united = bounds | otherBounds;
    if (united.IsRectEmpty()) return true;
    // Filling with the default value gives the pixels outside the old mask the value they already
    // had in this region.
    Kernel::CPtr<LockedBitmap> result = NewMaskBitmap(united.Width(), united.Height(), m_defaultValue, m_bitDepth);
    if (!result) return false;
    if (m_mask)
        result->BitBlt(bounds.left - united.left, bounds.top - united.top, bounds.Width(), bounds.Height(),
                       m_mask.get(), 0, 0);
    const CRect otherPlace = otherBounds - united.TopLeft();
    if (mode == Intersect) {
        // The other region counts as 0 outside its mask.
        ClearMaskOutside(*result, otherPlace);
    }
    CombineMasks(*result, otherPlace.TopLeft(), *other.m_mask, mode);
    InstallMask(result);
    Offset(united.TopLeft());
    InvalidateEdges();
    // The other region counted as 0 beyond its mask, so everything outside the result is now
    // unselected, even if the default was 255 before.
    if (mode == Intersect) m_defaultValue = 0;
    return true;
}

// Expanding first gives the filter room up to the extent. Trimming comes after it because the
// filter may have changed which pixels are non-zero.
template <class Filter>
void CRegion::RunMaskFilter(Filter& filter)
{
    ExpandToRect();
    if (!m_mask) return;
    filter.SetProgress(m_progress);
    filter.Do(m_mask.get());
    CropToContent();
    InvalidateEdges();
}

namespace {
template <class Filter>
std::unique_ptr<CMinMaxFilter> MakeFilter(int radius)
{
    return std::make_unique<Filter>(radius);
}
} // namespace

// The sign of the amount picks a maximum or a minimum filter and its size gives the radius: -3
// with shape 1 runs the circular minimum at radius 3. Shapes other than 0 and 1 use a polygon, the
// only case where sides matters.
void CRegion::Inflate(int amount, int shape, int sides)
{
    if (amount == 0) return;
    const bool grow = amount > 0;
    const int radius = grow ? amount : -amount;
    std::unique_ptr<CMinMaxFilter> filter;
    if (shape == 0) {
        filter = grow ? MakeFilter<CMaximumFilter>(radius) : MakeFilter<CMinimumFilter>(radius);
    } else if (shape == 1) {
        filter = grow ? MakeFilter<CCircularMaxFilter>(radius) : MakeFilter<CCircularMinFilter>(radius);
    } else {
        std::unique_ptr<CPolygonMinMaxFilter> polygon;
        if (grow)
            polygon = std::make_unique<CPolygonMaxFilter>(radius);
        else
            polygon = std::make_unique<CPolygonMinFilter>(radius);
        polygon->SetSides(sides);
        polygon->m_cornerUp = shape == 2 ? 1 : 0;
        filter = std::move(polygon);
    }
    RunMaskFilter(*filter);
}

// Follows the same steps as RunMaskFilter, written out because the convolver is called with a
// source and a destination. Both are the mask itself, so it is blurred in place.
void CRegion::Feather(double radius)
{
    if (radius == 0) return;
    ExpandToRect();
    if (!m_mask) return;
    CConvolver convolver;
    if (m_progress) convolver.SetProgress(m_progress);
    convolver.SetGaussian(radius, 2.0);
    convolver.m_mode = CConvolver::EdgeExtend;
    convolver.Convolve(m_mask.get(), m_mask.get(), CRect(), CPoint(-1, -1));
    CropToContent();
    InvalidateEdges();
}

void CRegion::Invert()
{
    CInvertEffect filter;
    RunMaskFilter(filter);
}

void CRegion::Smooth(int radius)
{
    if (radius == 0) return;
    CMedianFilter filter(radius);
    RunMaskFilter(filter);
}

void CRegion::Threshold(int level)
{
    if (level == 0) return;
    CThresholdEffect filter(level);
    RunMaskFilter(filter);
}

// Works on the edge left by subtracting a copy shrunk by one pixel, then applies the width to that
// edge.
void CRegion::Border(int width)
{
    if (width == 0) return;
    ExpandToRect();
    // This region keeps only its one-pixel inner edge: the region less its shrunk copy.
    CRegion inner(*this);
    CMinimumFilter shrink(1);
    inner.RunMaskFilter(shrink);
    // If shrinking leaves nothing of the copy, the subtraction removes nothing and a thin region
    // stays whole as its own edge.
    Combine(inner, Subtract);
    if (width > 0) {
        CMaximumFilter widen(width);
        RunMaskFilter(widen);
    } else {
        CMinimumFilter narrow(-width);
        RunMaskFilter(narrow);
    }
}

// Refills the existing mask from the two other regions; its size and place stay the same.
void CRegion::DeformFrom(const CRegion& first, const CRegion& second, const O2DLtBase& transform)
{
    if (!m_mask) return;
    const CRect bounds = GetBounds();
    // The transform is given in document space while the deformer works in mask pixels, so it is
    // enclosed by the shift to the document position and the shift back.
    O2DLtGeneral t = O2DLtTranslate(bounds.TopLeft());
    t += transform;
    t += O2DLtTranslate(-bounds.left, -bounds.top);
    // The deformer is a shared instance, so each push needs its pop below, or later users would
    // inherit this transform and background.
    CDeformer& deformer = CDeformer::Instance();
    deformer.PushTransform(t);
    deformer.PushBackgroundColour(m_defaultValue);
    deformer.Apply(m_mask.get(), CRect(0, 0, bounds.Width(), bounds.Height()), first.m_mask.get(),
                   second.m_mask.get(), first.GetBounds() - bounds.TopLeft(), second.GetBounds() - bounds.TopLeft());
    deformer.PopBackgroundColour();
    deformer.PopTransform();
}
