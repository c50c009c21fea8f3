/*
 * Warps an image through two grids of displacements, one for x and one for y, held in pixels with
 * one grid point every m_Factor pixels. A dab changes the grids, not the image: RenderDab calls
 * the brush's ApplyDab, which edits the points under the reduced mask through UpdateArea, and adds
 * the changed area to m_DirtyRect. RenderDirty or Render then samples the source at each pixel's
 * displaced position. Fields must be allocated or set, and a source resampler present, before
 * anything is drawn.
 */
#include "src/drawingengine/viruv/WarpBrush.h"

#include "platform/raster/BlendPixel.h"
#include "src/drawingengine/viruv/BrushSources.h"

#include <cmath>
#include <numbers>

float CWarpField::Sample(double x, double y) const
{
    // Floor rather than truncation keeps the weights within 0 to 1 for negative coordinates: x =
    // -0.25 gives x0 = -1 and fx = 0.75. Neighbours are read through Clamped because they may lie
    // beyond the grid.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = float(x - x0), fy = float(y - y0);
    return (1 - fy) * ((1 - fx) * Clamped(x0, y0) + fx * Clamped(x0 + 1, y0)) +
           fy * ((1 - fx) * Clamped(x0, y0 + 1) + fx * Clamped(x0 + 1, y0 + 1));
}

CWarpBrush::CWarpBrush(VirUVBrushTip* tip) : VirUVBrush(tip)
{
    m_spacingOverride = 1.0;
    // Starts with a grid point every 2 pixels. No fields exist yet, so there is nothing to
    // resample.
    SetResolution(1, nullptr);
}

void CWarpBrush::SetBrushTip(VirUVBrushTip* tip)
{
    VirUVBrush::SetBrushTip(tip);
    // The mask is derived from the tip, so a new tip makes the old mask stale.
    BuildMask();
}

// Finds the nearest grid point, ties going to the lower one. With a factor of 4, pixels 3 to 6
// give (p + 1) >> 2 = 1, while pixel 7 gives 2.
CPoint CWarpBrush::GridPoint(CPoint p) const
{
    return CPoint((p.x + (m_Factor - 1) / 2) >> m_Shift, (p.y + (m_Factor - 1) / 2) >> m_Shift);
}

void CWarpBrush::BuildMask()
{
    // The old mask goes first, so with no tip, no dab bitmap or a failed allocation there is no
    // mask and UpdateArea changes nothing.
    m_Mask = nullptr;
    VirUVBrushTip* tip = GetBrushTip();
    const Kernel::CPtr<CMemoryBitmap> dab = tip ? tip->GetDabBitmap(8) : nullptr;
    if (!dab) return;
    const int k = m_Factor;
    Kernel::CPtr<CMemoryBitmap> reduced(new CMemoryBitmap);
    // Rounds up so that the dab's far edge is kept: 5 pixels at a factor of 4 give (4 + 5 - 1) >>
    // 2 = 2 points, sampled at pixels 0 and 4. The last sample therefore stays inside the dab.
    const LONG w = (k + dab->Width() - 1) >> m_Shift, h = (k + dab->Height() - 1) >> m_Shift;
    if (!reduced->CreateBitmap(w, h, 8, Kernel::ColourOrder::Grey, 0, false, 0)) return;
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) *reduced->GetBits(CPoint(x, y)) = *dab->GetBits(CPoint(x * k, y * k));
    m_Mask = reduced;
}

void CWarpBrush::AllocateFields()
{
    // Enough points to have one at or before each pixel: a width of 5 at shift 2 gives (4 >> 2) +
    // 1 = 2. An empty image gives an empty grid.
    const int w = m_ImageSize.cx > 0 ? ((m_ImageSize.cx - 1) >> m_Shift) + 1 : 0;
    const int h = m_ImageSize.cy > 0 ? ((m_ImageSize.cy - 1) >> m_Shift) + 1 : 0;
    m_FieldX = new CWarpField(w, h);
    m_FieldY = new CWarpField(w, h);
    m_Clean = true;
}

void CWarpBrush::ReleaseFields()
{
    // Without fields, dabs and both render methods return an empty rectangle.
    m_FieldX = nullptr;
    m_FieldY = nullptr;
    m_Clean = true;
}

// The fields must already have the current grid spacing, since they are read with m_Factor and not
// resampled here. m_DirtyRect is left alone, so showing them over the whole image takes a full
// Render.
void CWarpBrush::SetFields(CWarpField* x, CWarpField* y)
{
    m_FieldX = x;
    m_FieldY = y;
    m_Clean = false;
}

// The caller receives the fields and the brush is left without any, as after ReleaseFields.
void CWarpBrush::TakeFields(Kernel::CPtr<CWarpField>& x, Kernel::CPtr<CWarpField>& y)
{
    x = std::move(m_FieldX);
    y = std::move(m_FieldY);
    m_FieldX = nullptr;
    m_FieldY = nullptr;
    m_Clean = true;
}

namespace {
// The field on a grid of another spacing: every k-th point when coarser, bilinear between
// points when finer. Field values are pixels and keep their size.
Kernel::CPtr<CWarpField> WbResampleField(const CWarpField& field, int from, int to, double& progress,
                                         CEffectFilterProgress* sink)
{
    int shift = 0;
    // The ratio of the two spacings, a power of two because both are; the loop finds its logarithm
    // for the size shifts.
    const int k = from < to ? to / from : from / to;
    while ((1 << (shift + 1)) <= k) ++shift;
    // Coarser grids round up: 5 points with k = 2 become 3, taken from points 0, 2 and 4. Finer
    // grids multiply: 3 points become 6, the last one sampled at 2.5.
    const int w = from == to ? field.Width() : from < to ? (k + field.Width() - 1) >> shift : field.Width() << shift;
    const int h = from == to ? field.Height() : from < to ? (k + field.Height() - 1) >> shift : field.Height() << shift;
    Kernel::CPtr<CWarpField> result(new CWarpField(w, h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (from <= to) result->At(x, y) = field.Clamped(x * (from == to ? 1 : k), y * (from == to ? 1 : k));
            else result->At(x, y) = field.Sample(double(x) / k, double(y) / k);
        }
        // One field accounts for 50 percent, spread over its rows, so the x and y fields together
        // reach 100.
        progress += 50.0 / h;
        if (sink) sink->SetProgress(int(std::lround(progress)));
    }
    return result;
}
} // namespace

void CWarpBrush::SetResolution(int shift, CEffectFilterProgress* progress)
{
    // An unchanged resolution costs nothing and leaves fields, mask and dirty area as they are.
    if (shift == m_Shift) return;
    m_Clean = false;
    // The old factor has to be saved before it is overwritten, because resampling needs both
    // spacings. The mask is rebuilt after the change, since it is reduced by the new factor.
    const int previous = m_Factor;
    m_Shift = shift;
    m_Factor = 1 << shift;
    BuildMask();
    if (!m_FieldX || !m_FieldY) return;
    m_Progress = 0;
    m_FieldX = WbResampleField(*m_FieldX, previous, m_Factor, m_Progress, progress);
    // Set outright so that rounding in the first half does not carry over into the second.
    m_Progress = 50;
    m_FieldY = WbResampleField(*m_FieldY, previous, m_Factor, m_Progress, progress);
    // The old dirty rectangle was counted in the old spacing. Marking the whole grid replaces it
    // and makes the next RenderDirty redraw everything.
    m_DirtyRect = m_FieldX->GetBounds() | m_FieldY->GetBounds();
}

void CWarpBrush::BeginStroke(WinPaintContext* context, CPoint point)
{
    // The last points are set in transformed coordinates, so movement is measured from this
    // stroke's start and not from the end of an earlier one. The base class gets the untransformed
    // point because RenderDab applies the transform itself.
    CPoint mapped = point;
    if (context) context->GetTransform().ApplyTo(mapped);
    m_LastPoint = mapped;
    m_LastGridPoint = GridPoint(mapped);
    VirUVBrush::BeginStroke(context, point);
}

void CWarpBrush::RenderDab(WinPaintContext* context, CPoint point)
{
    // Kept for RenderDirty, which takes its target and selection from this context.
    m_Context = context;
    if (context) context->GetTransform().ApplyTo(point);
    const CPoint grid = GridPoint(point);
    const CRect changed = ApplyDab(grid);
    if (!changed.IsRectEmpty()) {
        // The changed area is collected in grid points, over as many dabs as come before the next
        // RenderDirty.
        m_DirtyRect |= changed;
        m_Clean = false;
    }
    // The last points move on only after ApplyDab, which runs while they still describe the
    // previous dab. They advance even when nothing changed.
    m_LastPoint = point;
    m_LastGridPoint = grid;
}

O2DDblPoint CWarpBrush::FieldAt(double gx, double gy) const
{
    return O2DDblPoint(m_FieldX->Sample(gx, gy), m_FieldY->Sample(gx, gy));
}

// Offers each grid point under a non-zero mask value to update, with its mask value and its two
// displacements to modify. The answer is the mask's rectangle clipped to the field, or an empty
// one without mask, fields or overlap.
template <class Update>
CRect CWarpBrush::UpdateArea(CPoint gridPoint, Update update)
{
    if (!m_Mask || !m_FieldX || !m_FieldY) return CRect();
    const CPoint corner(gridPoint.x - m_Mask->Width() / 2, gridPoint.y - m_Mask->Height() / 2);
    const CRect area = CRect(corner, m_Mask->GetSize()) & m_FieldX->GetBounds();
    if (area.IsRectEmpty()) return CRect();
    // New values are collected apart from the fields because update may read neighbouring points
    // through FieldAt. Writing in place would let points already moved influence later ones.
    std::vector<float> newX(size_t(area.Width()) * size_t(area.Height()));
    std::vector<float> newY(newX.size());
    size_t i = 0;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x, ++i) {
            // The mask is indexed from its unclipped corner. With a mask 8 wide centred on x = 2
            // the corner is -2, so field column 0 uses mask column 2.
            const int m = *m_Mask->GetBits(CPoint(x - corner.x, y - corner.y));
            newX[i] = m_FieldX->At(x, y);
            newY[i] = m_FieldY->At(x, y);
            if (m != 0) update(CPoint(x, y), m, newX[i], newY[i]);
        }
    i = 0;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x, ++i) {
            m_FieldX->At(x, y) = newX[i];
            m_FieldY->At(x, y) = newY[i];
        }
    return area;
}

// Pushes the image along v by carrying over the displacement found at q - v and subtracting the
// step in pixels. With w = 1, a factor of 2, v.x = 3 and no earlier warp, x becomes -6: the pixel
// then shows what lay 6 pixels to its left.
CRect CShiftBrush::ApplyDab(CPoint gridPoint)
{
    const CPoint v = DabVector(gridPoint);
    if (v == CPoint(0, 0)) return CRect();
    return UpdateArea(gridPoint, [&](CPoint q, int m, float& x, float& y) {
        const float w = OpacityWeight(m);
        const O2DDblPoint from = FieldAt(q.x - v.x, q.y - v.y);
        x += w * (float(from.x) - x - float(v.x * m_Factor));
        y += w * (float(from.y) - y - float(v.y * m_Factor));
    });
}

CDistortBrush::CDistortBrush(VirUVBrushTip* tip, bool reverse) : CWarpBrush(tip), m_Reverse(reverse)
{
    m_spacingOverride = -1.0;
}

CRect CDistortBrush::ApplyDab(CPoint gridPoint)
{
    // Comes to m_opacity / 1000, so an opacity of 100 goes a tenth of the way with each dab. The
    // mask value is not used as a weight; the falloff comes from DabVector, worked out per point.
    const float w = float(m_opacity) / 25500.0f * 255.0f * 0.1f;
    return UpdateArea(gridPoint, [&](CPoint q, int, float& x, float& y) {
        const O2DDblPoint v = DabVector(q, gridPoint);
        const O2DDblPoint from = FieldAt(q.x - v.x, q.y - v.y);
        x += w * (float(from.x) - x - float(v.x * m_Factor));
        y += w * (float(from.y) - y - float(v.y * m_Factor));
    });
}

// Points outward from the centre, so sampling falls nearer the centre and the image grows;
// m_Reverse shrinks it instead. Distances are in grid points. The factor h is 1 at the centre and
// 2^-2 = 0.25 at half the radius.
O2DDblPoint CPinchPunchBrush::DabVector(CPoint q, CPoint c) const
{
    const double dx = q.x - c.x, dy = q.y - c.y, e = std::hypot(dx, dy);
    const int radius = (GetBrushTip() ? GetBrushTip()->GetDiameter() / 2 : 0) >> m_Shift;
    // Also covers a missing tip or a radius that shifts down to 0, and so keeps the division below
    // from dividing by zero.
    if (e >= radius) return O2DDblPoint();
    const double h = std::exp2(-8 * (e / radius) * (e / radius));
    const O2DDblPoint v(double(std::lround(h * dx)), double(std::lround(h * dy)));
    return m_Reverse ? O2DDblPoint(-v.x, -v.y) : v;
}

O2DDblPoint CTwirlBrush::DabVector(CPoint q, CPoint c) const
{
    const double dx = double(q.x - c.x) * m_Factor, dy = double(q.y - c.y) * m_Factor, e = std::hypot(dx, dy);
    const int radius = GetBrushTip() ? GetBrushTip()->GetDiameter() / 2 : 0;
    if (e >= radius) return O2DDblPoint();
    // The angle is pi / 8 at the centre and falls with the square of the remaining distance: pi /
    // 32 at half the radius, nothing at the edge. The vector is the offset minus its rotated self,
    // so q - v lands on the rotated point.
    double theta = (radius - e) * (radius - e) / (double(radius) * radius) * std::numbers::pi / 8;
    if (m_Reverse) theta = -theta;
    const double vx = double(std::lround(dx - (std::cos(theta) * dx - std::sin(theta) * dy)));
    const double vy = double(std::lround(dy - (std::cos(theta) * dy + std::sin(theta) * dx)));
    // The vector is in pixels; the field moves in grid points.
    return O2DDblPoint(vx / m_Factor, vy / m_Factor);
}

// Shrinks the existing displacement towards zero, which brings the source image back: with w =
// 0.25 a displacement of 8 becomes 6.
CRect CReconstructBrush::ApplyDab(CPoint gridPoint)
{
    return UpdateArea(gridPoint, [&](CPoint, int m, float& x, float& y) {
        const float w = OpacityWeight(m);
        x -= w * x;
        y -= w * y;
    });
}

O2DDblPoint CWarpBrush::DisplacementAt(LONG x, LONG y) const
{
    // Pixels between grid points get a blend of their neighbours: x = 5 at a factor of 4 is read
    // at 1.25.
    const double gx = double(x) / m_Factor, gy = double(y) / m_Factor;
    return FieldAt(gx, gy);
}

void CWarpBrush::RenderPixel(Kernel::CBaseBitmap& target, const CBlendPixelFormat& format, LONG x, LONG y,
                             O2DDblPoint d) const
{
    BlendPixel pixel;
    // The half moves the sample to the pixel's centre. Colours come from the source resampler, so
    // the whole displacement is applied afresh at each drawing.
    m_SourceResampler->Sample(x + 0.5 + d.x, y + 0.5 + d.y, pixel);
    format.Store(pixel, target.GetBits(CPoint(x, y)));
}

CRect CWarpBrush::RenderDirty(Kernel::CBaseBitmap* target)
{
    // The early returns here and below leave m_DirtyRect standing, so the area is still pending
    // for a later call.
    if (!m_Context || m_DirtyRect.IsRectEmpty()) return CRect();
    if (!target) target = m_Context->GetTarget();
    if (!target || !m_SourceResampler || !m_FieldX || !m_FieldY) return CRect();
    const CBlendPixelFormat format(*target);
    if (!format.IsValid()) return CRect();
    // Interpolation lets a grid point affect pixels up to m_Factor - 1 away on either side. With a
    // factor of 4, point 2 alone gives the range 8 - 3 = 5 up to, but not including, 8 + 3 + 1 =
    // 12.
    const LONG spread = m_Factor - 1;
    CRect pixels((m_DirtyRect.left << m_Shift) - spread, (m_DirtyRect.top << m_Shift) - spread,
                 ((m_DirtyRect.right - 1) << m_Shift) + spread + 1, ((m_DirtyRect.bottom - 1) << m_Shift) + spread + 1);
    pixels &= CRect(CPoint(0, 0), m_ImageSize) & target->GetBounds();
    const DabSelection selection = GetDabSelection(*m_Context);
    if (selection) pixels &= selection.rect;
    for (LONG y = pixels.top; y < pixels.bottom; ++y)
        for (LONG x = pixels.left; x < pixels.right; ++x) {
            O2DDblPoint d = DisplacementAt(x, y);
            if (selection) {
                const int value = *selection.mask->GetBits(CPoint(x - selection.rect.left, y - selection.rect.top));
                // A partial selection shortens the displacement instead of mixing colours, so a
                // half-selected pixel moves about half as far.
                d = d * (value / 255.0);
            }
            RenderPixel(*target, format, x, y, d);
        }
    m_DirtyRect.SetRectEmpty();
    m_Clean = false;
    return pixels;
}

CRect CWarpBrush::Render(Kernel::CBaseBitmap* target, const CResampler* source, CEffectFilterProgress* progress,
                         const Kernel::CBaseBitmap* mask, CPoint maskOrigin)
{
    if (!target && m_Context) target = m_Context->GetTarget();
    // A source given here stays in use for later calls, including RenderDirty.
    if (source) m_SourceResampler = source;
    if (!target || !m_SourceResampler || !m_FieldX || !m_FieldY) return CRect();
    const CBlendPixelFormat format(*target);
    if (!format.IsValid()) return CRect();
    // The faster route is tried only without a mask, as it is not given one; when it declines, the
    // general loop below does the work.
    if (!mask && RenderBilinear8(*target, progress)) {
        m_Clean = true;
        return target->GetBounds();
    }
    const CRect maskRect = mask ? CRect(maskOrigin, mask->GetSize()) : CRect();
    const double maskMaximum = mask && mask->GetBitsPerPixel() == 16 ? 65535.0 : 255.0;
    for (LONG y = 0; y < target->Height(); ++y) {
        for (LONG x = 0; x < target->Width(); ++x) {
            O2DDblPoint d = DisplacementAt(x, y);
            if (mask) {
                const CPoint at(x, y);
                // The mask scales the displacement, and pixels outside its rectangle get a default
                // one rather than being skipped, so they too are written from the source.
                d = maskRect.PtInRect(at) ? d * (Kernel::ReadSample(mask->GetBits(CPoint(x - maskOrigin.x, y - maskOrigin.y)), 0,
                                                                    mask->GetBitsPerPixel() / 8) / maskMaximum)
                                          : O2DDblPoint();
            }
            RenderPixel(*target, format, x, y, d);
        }
        if (progress) progress->SetProgress(int(std::lround(100.0 * (y + 1) / target->Height())));
    }
    m_Clean = true;
    return target->GetBounds();
}
