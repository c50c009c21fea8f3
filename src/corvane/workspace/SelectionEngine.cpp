/*
 * Keeps a pixel selection as foreground and background labels in the seed of a paint session bound
 * to the picture. A stroke runs from mouse down through moves to mouse up: each step stamps round
 * dabs, runs the session's passes over the whole picture and, once the lock is released, tells the
 * callback. Polygons come in by being rasterised into the seed and go out by tracing the edges of
 * its foreground pixels. Previews turn the same foreground into byte weights, refined on request,
 * which set each pixel's brightness. Nothing is painted or rendered until SetImage has succeeded.
 */
#include "src/corvane/workspace/SelectionEngine.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/MaskRaster.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace OndixCrop {

namespace {

// Brightness left where filters do not act in a preview, in 256ths.
constexpr int kDimmed = 90;

// The pixels whose centres lie within the round brush about a pixel's centre, as a dab.
Trimap RoundDab(int diameter)
{
    const double radius = diameter / 2.0;
    // The odd side length gives the dab a middle pixel at (reach, reach). Diameter 1 has radius
    // 0.5 and reach 1, so the dab is 3 x 3 with its middle pixel alone marked.
    const int reach = int(std::ceil(radius));
    Trimap dab(2 * reach + 1, 2 * reach + 1);
    for (int dy = -reach; dy <= reach; ++dy) {
        int first = 0;
        while (first <= reach && std::hypot(double(reach - first), double(dy)) >= radius) ++first;
        // Centres exactly on the radius are left out, so diameter 4 marks a 3 x 3 block and its
        // outermost rows get no run.
        if (first <= reach) dab.SetRun(first, dy + reach, 2 * (reach - first) + 1, PaintSelectionSession::kMark);
    }
    return dab;
}

// The picture with each pixel's colour channels scaled by its brightness (in 256ths).
template <typename Sample>
void Dim(const LockedBitmap& picture, const std::vector<BYTE>& weights, bool select, LockedBitmap& out)
{
    const int channels = picture.GetBytesPerPixel() / int(sizeof(Sample));
    const int width = picture.Width();
    for (int y = 0; y < picture.Height(); ++y) {
        const auto* source = reinterpret_cast<const Sample*>(picture.GetRow(y));
        auto* target = reinterpret_cast<Sample*>(out.GetRow(y));
        for (int x = 0; x < width; ++x, source += channels, target += channels) {
            const int weight = weights[size_t(y) * size_t(width) + size_t(x)];
            const int acts = select ? weight : 255 - weight;
            // Weight 255 in Select gives 90 + 166 = 256, which leaves a sample unchanged after the
            // shift; weight 0 gives 90, which takes a sample of 255 to 89. Protect swaps the two
            // ends. The product also fits 32 bits for 16-bit samples.
            const int brightness = kDimmed + (256 - kDimmed) * acts / 255;
            for (int c = 0; c < 3; ++c) target[c] = Sample(std::uint32_t(source[c]) * std::uint32_t(brightness) >> 8);
            for (int c = 3; c < channels; ++c) target[c] = source[c];
        }
    }
}

// The boundary of the selected pixels as closed loops of pixel corners, each pixel edge between
// a selected and an unselected pixel once, the selected side on the right; straight runs keep
// only their ends.
O2DPolyPolygon Trace(const std::vector<BYTE>& selection, int width, int height)
{
    const auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && selection[size_t(y) * size_t(width) + size_t(x)]; };
    // A row has width + 1 pixel corners, one more than its pixels, so this stride keeps the keys
    // of different corners apart.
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
            // With y pointing down, the edges run clockwise round a region: pixel (0, 0) alone
            // gives (0, 0), (1, 0), (1, 1), (0, 1) and back. The edge of a hole runs the other
            // way.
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
                    // Every edge ends at a corner where another begins, so the lookup finds an
                    // existing entry. The vectors no longer grow at this stage, which keeps the
                    // pointers to their steps valid.
                    std::vector<Step>& next = from[key(p.x, p.y)];
                    // A right turn takes (dx, dy) to (-dy, dx), so moving right (1, 0) turns to
                    // down (0, 1).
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
    // Fewer than three channels are refused: the least is 3 bytes a pixel at 8 bits a channel and
    // 6 at 16. The picture and size members change only after Bind has succeeded, so they keep
    // describing the same picture.
    if (!image || !image->HasPixels() || image->GetBytesPerPixel() < 3 * image->GetBitsPerChannel() / 8) return 1;
    if (!m_cut.Bind(Kernel::CPtr<Kernel::CBaseBitmap>(image.get()))) return 1;
    m_image = std::move(image);
    m_width = m_image->Width();
    m_height = m_image->Height();
    m_cut.SetGrowTolerance(m_grow / 100.0f);
    return 0;
}

void SelectionEngineBase::Clear()
{
    const std::lock_guard lock(m_lock);
    // The seed is relabelled outside a stroke, so the histograms have to be rebuilt from it
    // afterwards. The callback is not called for this change, nor for SetRegions.
    m_cut.GetSeed().ReplaceLabel(TrimapForeground, TrimapBackground);
    m_cut.RebuildHistograms();
}

void SelectionEngineBase::SetCallback(SelectionEngineCallback* callback)
{
    const std::lock_guard lock(m_lock);
    // Only the pointer is kept, so the callback has to outlive the engine or be withdrawn by
    // passing null.
    m_callback = callback;
}

void SelectionEngineBase::SetMode(int mode)
{
    const std::lock_guard lock(m_lock);
    // Read when a stroke begins, so a change during a stroke takes effect with the next one.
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
    m_cut.SetGrowTolerance(m_grow / 100.0f);
}

void SelectionEngineBase::SetRegions(const O2DPolyPolygon& regions)
{
    const std::lock_guard lock(m_lock);
    if (!m_image) return;
    CRasterMemoryBitmap coverage;
    if (!coverage.Create(m_width, m_height, 8, Kernel::ColourOrder::Grey, 0)) return;
    FillOutlineAntialiased(regions, nullptr, coverage);
    Trimap& seed = m_cut.GetSeed();
    for (int y = 0; y < m_height; ++y) {
        const BYTE* row = coverage.GetRow(y);
        for (int x = 0; x < m_width;) {
            // Half coverage or more selects a pixel. Equal neighbours are written as one run:
            // coverage 0, 0, 200, 255, 90 gives background 0 to 1, foreground 2 to 3 and
            // background 4. Writing both labels replaces the earlier selection completely.
            const bool selected = row[x] >= 128;
            int end = x + 1;
            while (end < m_width && (row[end] >= 128) == selected) ++end;
            seed.SetRun(x, y, end - x, selected ? TrimapForeground : TrimapBackground);
            x = end;
        }
    }
    m_cut.RebuildHistograms();
}

void SelectionEngineBase::GetRegions(O2DPolyPolygon* regions) const
{
    const std::lock_guard lock(m_lock);
    if (regions) *regions = Trace(Selection(), m_width, m_height);
}

std::vector<BYTE> SelectionEngineBase::GetSelection() const
{
    const std::lock_guard lock(m_lock);
    return Selection();
}

// Callers hold m_lock. Without a picture the size is 0 x 0 and the result is empty.
std::vector<BYTE> SelectionEngineBase::Selection() const
{
    std::vector<BYTE> selection(size_t(m_width) * size_t(m_height), 0);
    const Trimap& seed = m_cut.GetSeed();
    int y = 0, x = 0, end = 0, label = 0;
    while (m_image && seed.NextRun(&y, &x, &end, &label)) {
        if (label == TrimapForeground) std::fill_n(selection.begin() + std::ptrdiff_t(y) * m_width + x, end - x, BYTE(255));
        x = end;
    }
    return selection;
}

void SelectionEngineBase::OnMouseDown(const CPoint* point, UINT)
{
    {
        const std::lock_guard lock(m_lock);
        if (!m_image || !point) return;
        m_painting = true;
        m_cut.SetTipDiameter(m_brushSize);
        // The tip and the add or remove choice are set before the first dab. The point is stored
        // in m_last so that the next move can fill the gap from here.
        m_cut.BeginStroke(m_mode == 1);
        m_last = *point;
        Dab(*point);
        m_cut.RunPasses(CRect(0, 0, m_width, m_height));
    }
    Notify();
}

void SelectionEngineBase::OnMouseMove(const CPoint* point, UINT)
{
    {
        const std::lock_guard lock(m_lock);
        if (!m_painting || !point) return;
        StrokeTo(*point);
        m_cut.RunPasses(CRect(0, 0, m_width, m_height));
    }
    Notify();
}

void SelectionEngineBase::OnMouseUp(const CPoint* point, UINT)
{
    {
        const std::lock_guard lock(m_lock);
        if (!m_painting) return;
        // A null point still ends the stroke, only without a last segment; a null point in a move
        // is ignored.
        if (point) StrokeTo(*point);
        m_cut.RunPasses(CRect(0, 0, m_width, m_height));
        m_cut.EndStroke();
        m_painting = false;
    }
    Notify();
}

void SelectionEngineBase::StrokeTo(CPoint point)
{
    // Dabs a quarter of the brush apart along the way.
    const double dx = point.x - m_last.x, dy = point.y - m_last.y;
    const double length = std::hypot(dx, dy);
    const double spacing = std::max(1.0, m_brushSize / 4.0);
    // A brush of 20 has spacing 5, so a move of 12 pixels puts dabs at 5 and 10 and then one at
    // its end. A move of length 0 has no steps, so the division by length is never reached.
    const int steps = int(length / spacing);
    for (int i = 1; i <= steps; ++i)
        Dab(CPoint(int(std::lround(m_last.x + dx * i * spacing / length)), int(std::lround(m_last.y + dy * i * spacing / length))));
    Dab(point);
    m_last = point;
}

void SelectionEngineBase::Dab(CPoint centre)
{
    const Trimap dab = RoundDab(m_brushSize);
    const int reach = dab.GetWidth() / 2;
    m_cut.AddDab(dab, CPoint(centre.x - reach, centre.y - reach));
}

void SelectionEngineBase::Notify()
{
    SelectionEngineCallback* callback = nullptr;
    {
        const std::lock_guard lock(m_lock);
        callback = m_callback;
    }
    // Called with the lock released, so a callback that waits for another thread using the engine
    // does not block that thread.
    if (callback) callback->OnSelectionChanged();
}

void SelectionEngineBase::RenderAlpha(const CRect*, int flag, Kernel::CPtr<LockedBitmap>& out) const
{
    const std::lock_guard lock(m_lock);
    Render(flag, Selection(), out);
}

void SelectionEngineBase::RenderRefined(const CRect*, int flag, int feather, int expand, int opacity,
                                        Kernel::CPtr<LockedBitmap>& out) const
{
    const std::lock_guard lock(m_lock);
    if (!m_image) return;
    const std::vector<BYTE> selection = Selection();
    CRasterMemoryBitmap grey;
    if (!grey.Create(m_width, m_height, 8, Kernel::ColourOrder::Grey, 0)) return;
    // The refinement works on a grey bitmap, so the selection is copied into one row by row and
    // the refined values are copied back as weights. If any step fails, out is left as it was.
    for (int y = 0; y < m_height; ++y) std::copy_n(selection.begin() + std::ptrdiff_t(y) * m_width, m_width, grey.GetRow(y));
    MaskRefinement refinement;
    refinement.expand = expand;
    refinement.feather = feather;
    refinement.opacity = opacity;
    if (!RefineMask(grey, refinement)) return;
    std::vector<BYTE> weights(selection.size());
    for (int y = 0; y < m_height; ++y) std::copy_n(grey.GetRow(y), m_width, weights.begin() + std::ptrdiff_t(y) * m_width);
    Render(flag, weights, out);
}

void SelectionEngineBase::Render(int flag, const std::vector<BYTE>& weights, Kernel::CPtr<LockedBitmap>& out) const
{
    if (!m_image) return;
    // A preview of the same size and depth is reused, otherwise a clone of the picture provides
    // the buffer. Dim rewrites every pixel, so what the buffer held before does not show.
    if (!out || out->Width() != m_width || out->Height() != m_height || out->GetBitsPerPixel() != m_image->GetBitsPerPixel())
        out = m_image->Clone();
    if (!out) return;
    if (m_image->GetBitsPerChannel() == 16)
        Dim<std::uint16_t>(*m_image, weights, flag == kSelectFlag, *out);
    else
        Dim<BYTE>(*m_image, weights, flag == kSelectFlag, *out);
}

} // namespace OndixCrop
