#include "src/corvane/workspace/SelectionEngine.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/MaskRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace OndixCrop {

namespace {

// How far a stroke reaches beyond its brush at Grow 100, in brush radii, and the colour
// distance (largest channel difference) it accepts there.
constexpr double kGrowReach = 1.0;
constexpr int kGrowTolerance = 60;
// Brightness left where filters do not act in a preview, in 256ths.
constexpr int kDimmed = 90;

int Tolerance(int grow) { return grow * kGrowTolerance / 100; }

// The boundary of the selected pixels as closed loops of pixel corners, each pixel edge between
// a selected and an unselected pixel once, the selected side on the right; straight runs keep
// only their ends.
O2DPolyPolygon Trace(const std::vector<BYTE>& selection, int width, int height)
{
    const auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && selection[size_t(y) * size_t(width) + size_t(x)]; };
    const auto key = [&](int x, int y) { return std::int64_t(y) * (width + 1) + x; };
    struct Step {
        int dx, dy;
        bool used;
    };
    std::unordered_map<std::int64_t, std::vector<Step>> from;
    const auto add = [&](int x, int y, int dx, int dy) { from[key(x, y)].push_back({dx, dy, false}); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!in(x, y)) continue;
            if (!in(x, y - 1)) add(x, y, 1, 0);
            if (!in(x + 1, y)) add(x + 1, y, 0, 1);
            if (!in(x, y + 1)) add(x + 1, y + 1, -1, 0);
            if (!in(x - 1, y)) add(x, y + 1, 0, -1);
        }
    O2DPolyPolygon loops;
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x) {
            const auto start = from.find(key(x, y));
            if (start == from.end()) continue;
            for (Step& first : start->second) {
                if (first.used) continue;
                O2DArrayPoint loop;
                CPoint p(x, y);
                Step* step = &first;
                int dx = 0, dy = 0;
                while (step && !step->used) {
                    step->used = true;
                    if (step->dx != dx || step->dy != dy) loop.push_back(p);
                    dx = step->dx;
                    dy = step->dy;
                    p = CPoint(p.x + dx, p.y + dy);
                    // At a corner two regions touch: turn right, keeping each region's own loop.
                    step = nullptr;
                    std::vector<Step>& next = from[key(p.x, p.y)];
                    for (Step& candidate : next)
                        if (!candidate.used && (!step || (candidate.dx == -dy && candidate.dy == dx))) step = &candidate;
                }
                // Back where it began: a start on a straight run is no corner.
                if (loop.size() > 1 && dx == first.dx && dy == first.dy) loop.erase(loop.begin());
                if (loop.size() >= 3) loops.AddPolygon(loop);
            }
        }
    return loops;
}

} // namespace

Kernel::CPtr<SelectionEngineBase> SelectionEngineBase::Create() { return Kernel::CPtr<SelectionEngineBase>(new SelectionEngineBase); }

int SelectionEngineBase::SetImage(Kernel::CPtr<LockedBitmap> image)
{
    const std::lock_guard lock(m_lock);
    if (!image || !image->HasPixels() || image->GetBitsPerChannel() != 8 || image->GetBytesPerPixel() < 3) return 1;
    m_image = std::move(image);
    m_width = m_image->Width();
    m_height = m_image->Height();
    m_selection.assign(size_t(m_width) * size_t(m_height), 0);
    return 0;
}

void SelectionEngineBase::Clear()
{
    const std::lock_guard lock(m_lock);
    std::fill(m_selection.begin(), m_selection.end(), BYTE(0));
}

void SelectionEngineBase::SetCallback(SelectionEngineCallback* callback)
{
    const std::lock_guard lock(m_lock);
    m_callback = callback;
}

void SelectionEngineBase::SetMode(int mode)
{
    const std::lock_guard lock(m_lock);
    m_mode = mode;
}

void SelectionEngineBase::SetBrushSize(int size)
{
    const std::lock_guard lock(m_lock);
    m_brushSize = std::max(size, 1);
}

int SelectionEngineBase::GetBrushSize() const
{
    const std::lock_guard lock(m_lock);
    return m_brushSize;
}

void SelectionEngineBase::SetGrow(int grow)
{
    const std::lock_guard lock(m_lock);
    m_grow = std::clamp(grow, 0, 100);
}

void SelectionEngineBase::SetRegions(const O2DPolyPolygon& regions)
{
    const std::lock_guard lock(m_lock);
    if (!m_image) return;
    CRasterMemoryBitmap coverage;
    if (!coverage.Create(m_width, m_height, 8, Kernel::ColourOrder::Grey, 0)) return;
    FillOutlineAntialiased(regions, nullptr, coverage);
    for (int y = 0; y < m_height; ++y) {
        const BYTE* row = coverage.GetRow(y);
        for (int x = 0; x < m_width; ++x) m_selection[size_t(y) * size_t(m_width) + size_t(x)] = row[x] >= 128 ? 255 : 0;
    }
}

void SelectionEngineBase::GetRegions(O2DPolyPolygon* regions) const
{
    const std::lock_guard lock(m_lock);
    if (regions) *regions = Trace(m_selection, m_width, m_height);
}

std::vector<BYTE> SelectionEngineBase::GetSelection() const
{
    const std::lock_guard lock(m_lock);
    return m_selection;
}

void SelectionEngineBase::OnMouseDown(const CPoint* point, UINT)
{
    {
        const std::lock_guard lock(m_lock);
        if (!m_image || !point) return;
        m_painting = true;
        const CPoint at(std::clamp(int(point->x), 0, m_width - 1), std::clamp(int(point->y), 0, m_height - 1));
        const BYTE* pixel = m_image->GetRow(at.y) + size_t(at.x) * size_t(m_image->GetBytesPerPixel());
        for (int c = 0; c < 3; ++c) m_startColour[c] = pixel[c];
        m_last = *point;
        Dab(*point);
    }
    Notify();
}

void SelectionEngineBase::OnMouseMove(const CPoint* point, UINT)
{
    {
        const std::lock_guard lock(m_lock);
        if (!m_painting || !point) return;
        StrokeTo(*point);
    }
    Notify();
}

void SelectionEngineBase::OnMouseUp(const CPoint* point, UINT)
{
    const std::lock_guard lock(m_lock);
    if (!m_painting) return;
    if (point) StrokeTo(*point);
    m_painting = false;
}

void SelectionEngineBase::StrokeTo(CPoint point)
{
    // Dabs a quarter of the brush apart along the way.
    const double dx = point.x - m_last.x, dy = point.y - m_last.y;
    const double length = std::hypot(dx, dy);
    const double spacing = std::max(1.0, m_brushSize / 4.0);
    const int steps = int(length / spacing);
    for (int i = 1; i <= steps; ++i)
        Dab(CPoint(int(std::lround(m_last.x + dx * i * spacing / length)), int(std::lround(m_last.y + dy * i * spacing / length))));
    Dab(point);
    m_last = point;
}

void SelectionEngineBase::Dab(CPoint centre)
{
    const double radius = m_brushSize / 2.0;
    const double reach = radius * (1 + kGrowReach * m_grow / 100.0);
    const int tolerance = Tolerance(m_grow);
    const BYTE value = m_mode == 1 ? 0 : 255;
    const int bytes = m_image->GetBytesPerPixel();
    const int top = std::max(0, int(std::floor(centre.y + 0.5 - reach))), bottom = std::min(m_height - 1, int(std::ceil(centre.y + 0.5 + reach)));
    const int left = std::max(0, int(std::floor(centre.x + 0.5 - reach))), right = std::min(m_width - 1, int(std::ceil(centre.x + 0.5 + reach)));
    for (int y = top; y <= bottom; ++y) {
        const BYTE* row = m_image->GetRow(y);
        for (int x = left; x <= right; ++x) {
            // Distances between pixel centres and the brush's centre, which lies on a pixel's centre.
            const double distance = std::hypot(double(x - centre.x), double(y - centre.y));
            bool covered = distance < radius;
            if (!covered && distance < reach) {
                const BYTE* pixel = row + size_t(x) * size_t(bytes);
                int difference = 0;
                for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(pixel[c] - m_startColour[c]));
                covered = difference <= tolerance;
            }
            if (covered) m_selection[size_t(y) * size_t(m_width) + size_t(x)] = value;
        }
    }
}

void SelectionEngineBase::Notify()
{
    SelectionEngineCallback* callback = nullptr;
    {
        const std::lock_guard lock(m_lock);
        callback = m_callback;
    }
    if (callback) callback->OnSelectionChanged();
}

void SelectionEngineBase::RenderAlpha(const CRect*, int flag, Kernel::CPtr<LockedBitmap>& out) const
{
    const std::lock_guard lock(m_lock);
    Render(flag, m_selection, out);
}

void SelectionEngineBase::RenderRefined(const CRect*, int flag, int feather, int expand, int opacity,
                                        Kernel::CPtr<LockedBitmap>& out) const
{
    const std::lock_guard lock(m_lock);
    if (!m_image) return;
    CRasterMemoryBitmap grey;
    if (!grey.Create(m_width, m_height, 8, Kernel::ColourOrder::Grey, 0)) return;
    for (int y = 0; y < m_height; ++y) std::copy_n(m_selection.begin() + std::ptrdiff_t(y) * m_width, m_width, grey.GetRow(y));
    MaskRefinement refinement;
    refinement.expand = expand;
    refinement.feather = feather;
    refinement.opacity = opacity;
    if (!RefineMask(grey, refinement)) return;
    std::vector<BYTE> weights(m_selection.size());
    for (int y = 0; y < m_height; ++y) std::copy_n(grey.GetRow(y), m_width, weights.begin() + std::ptrdiff_t(y) * m_width);
    Render(flag, weights, out);
}

void SelectionEngineBase::Render(int flag, const std::vector<BYTE>& weights, Kernel::CPtr<LockedBitmap>& out) const
{
    if (!m_image) return;
    if (!out || out->Width() != m_width || out->Height() != m_height || out->GetBitsPerPixel() != m_image->GetBitsPerPixel())
        out = m_image->Clone();
    if (!out) return;
    const bool select = flag == kSelectFlag;
    const int bytes = m_image->GetBytesPerPixel();
    for (int y = 0; y < m_height; ++y) {
        const BYTE* source = m_image->GetRow(y);
        BYTE* target = out->GetRow(y);
        for (int x = 0; x < m_width; ++x) {
            const int weight = weights[size_t(y) * size_t(m_width) + size_t(x)];
            const int acts = select ? weight : 255 - weight;
            const int brightness = kDimmed + (256 - kDimmed) * acts / 255;
            for (int c = 0; c < 3; ++c) target[c] = BYTE(source[c] * brightness >> 8);
            if (bytes > 3) target[3] = source[3];
            source += bytes;
            target += bytes;
        }
    }
}

} // namespace OndixCrop
