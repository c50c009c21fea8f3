/*
 * Runs a render function on float pictures and writes the result into a bitmap, taking a path that
 * depends on the reach and on whether input and output are the same bitmap. Local effects go band
 * by band where that cannot disturb later reads, whole-frame effects share one kept render between
 * tiles, and neighbourhood effects in place render the full rectangle before writing. Each path
 * tests for an abort between rendering and writing. The factories at the end turn parameters or
 * per-pixel functions into effects.
 */
#include "platform/raster/filters/PictureEffect.h"

#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/DrawTime.h"
#include "platform/raster/filters/FilterParams.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstring>

namespace {
// The reach reported for whole-frame filters: any pixel may be read.
constexpr int kPictureWholeReach = 1 << 20;
// About how many pixels a band of a banded render holds (16 MB a float picture).
constexpr int kBandPixels = 1 << 20;
} // namespace

// Rows run on several threads in no fixed order, so body may write only what belongs to its row.
// The call returns when all rows are done; a height of 0 runs nothing.
void ForPictureRows(int height, const std::function<void(int y)>& body)
{
    tbb::parallel_for(tbb::blocked_range<int>(0, height), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y) body(y);
    });
}

CPictureEffect::CPictureEffect(int reach, bool premultiplied, RenderFn render)
    : m_reach(reach), m_premultiplied(premultiplied), m_render(std::move(render))
{
}

int CPictureEffect::GetReach() const
{
    // kWholeFrame is -1, and a rectangle inflated by that would shrink, so callers get a large
    // positive reach instead.
    return m_reach == kWholeFrame ? kPictureWholeReach : m_reach;
}

bool CPictureEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !HandlesFormat(*bitmap)) return false;
    FilterParamBlock block;
    block.output = bitmap;
    block.rectNow = bitmap->GetBounds();
    return Do(block, O2DLtGeneral());
}

void CPictureEffect::Render(const Kernel::CBaseBitmap& input, const CRect& bounds, const CRect& source,
                            CFloatPicture& out, const CRect& target, const CRect& frame,
                            const FilterParamBlock& block) const
{
    CFloatPicture in = ReadPicture(input, source, bounds);
    // Weighting by alpha keeps hidden colour out of averages: opaque red beside fully transparent
    // green averages to (0.5, 0, 0, 0.5), which unpremultiplies to red at half alpha.
    if (m_premultiplied) in.Premultiply();
    m_render(CPictureJob{in, source, out, target, frame, block.foreground, block.background});
    if (m_premultiplied) out.Unpremultiply();
}

std::optional<CRenderArea> RenderAreaOf(const FilterParamBlock& block)
{
    if (!block.output) return std::nullopt;
    CRenderArea area;
    area.input = block.input ? block.input : block.output;
    if (area.input->GetBitsPerPixel() != block.output->GetBitsPerPixel() ||
        area.input->GetColourOrder() != block.output->GetColourOrder())
        return std::nullopt;
    area.bounds = block.output->GetBounds() & area.input->GetBounds();
    area.rect = block.rectNow & area.bounds;
    // An empty renderRect stands for the whole output. The rectangle to write is not clipped to
    // the frame, so a tile may reach outside it.
    area.frame = (block.renderRect.IsRectEmpty() ? block.output->GetBounds() : block.renderRect) & area.bounds;
    return area;
}

bool CPictureEffect::Do(const FilterParamBlock& block, const O2DLtGeneral&)
{
    const std::optional<CRenderArea> area = RenderAreaOf(block);
    if (IsAborting() || !area || !HandlesFormat(*block.output)) return false;
    // Nothing to write counts as success. The early return also keeps the division by the width
    // below from dividing by zero.
    if (area->rect.IsRectEmpty()) return true;
    const Kernel::CBaseBitmap* input = area->input;
    const CRect &bounds = area->bounds, &rect = area->rect, &frame = area->frame;

    // In place with a reach above 0, a written band would change rows that the next band still has
    // to read, so that case is left to the last branch below.
    if (m_reach != kWholeFrame && (input != block.output || m_reach == 0)) {
        // A local effect into another bitmap, or a per-pixel one in place (each band read
        // before it is written), goes a band of rows at a time, so that its float pictures
        // stay the size of a band whatever the picture's.
        const int bandRows = std::max(16, kBandPixels / rect.Width());
        // A width of 4000 gives bands of 262 rows; a width of 100000 would give 10, so the minimum
        // of 16 applies. An abort leaves the bands already written in the output.
        for (int top = rect.top; top < rect.bottom; top += bandRows) {
            const CRect band(rect.left, top, rect.right, std::min(rect.bottom, top + bandRows));
            CFloatPicture out(band.Width(), band.Height());
            CRect source = band;
            source.InflateRect(m_reach, m_reach);
            Render(*input, bounds, source, out, band, frame, block);
            if (IsAborting()) return false;
            WritePicture(out, *block.output, band.TopLeft(), *input);
        }
        return true;
    }

    CFloatPicture out(rect.Width(), rect.Height());
    if (m_reach == kWholeFrame && rect == frame) {
        // One piece covering the frame: rendered straight into the output.
        Render(*input, bounds, frame, out, frame, frame, block);
    } else if (m_reach == kWholeFrame) {
        std::shared_ptr<const CFloatPicture> whole;
        {
            // The lock is held during the render, so tiles arriving together wait for one result
            // instead of each computing the frame.
            std::lock_guard lock(m_wholeLock);
            // The kept render belongs to one input bitmap and one frame. Because it is reused,
            // later tiles of an in-place run do not read pixels that earlier tiles have already
            // overwritten.
            if (!m_whole || m_wholeInput != input || m_wholeFrame != frame) {
                auto rendered = std::make_shared<CFloatPicture>(frame.Width(), frame.Height());
                Render(*input, bounds, frame, *rendered, frame, frame, block);
                // Stored only once the render has returned, so an exception leaves the previous
                // picture and its keys in step.
                m_whole = std::move(rendered);
                m_wholeInput = input;
                m_wholeFrame = frame;
            }
            // This shared reference keeps the picture alive after the lock is released, even if
            // another call replaces m_whole.
            whole = m_whole;
        }
        // Pixels of the rectangle outside the frame stay as they are.
        const CFloatPicture original = ReadPicture(*input, rect, bounds);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                const CPoint at(rect.left + x, rect.top + y);
                // With rect.left 90 and frame.left 100, x = 0 falls outside the frame and takes
                // the original pixel, while x = 10 takes column 0 of the whole render.
                const float* from = frame.PtInRect(at) ? whole->At(at.x - frame.left, at.y - frame.top) : original.At(x, y);
                std::memcpy(out.At(x, y), from, 4 * sizeof(float));
            }
    } else {
        // In place: every pixel is read before any is written.
        CRect source = rect;
        source.InflateRect(m_reach, m_reach);
        Render(*input, bounds, source, out, rect, frame, block);
    }
    if (IsAborting()) return false;
    // In place, CMYK black comes from each pixel just before it is written.
    WritePicture(out, *block.output, rect.TopLeft(), *input);
    return true;
}

std::unique_ptr<CEffectFilter> PictureEffectFor(const CFilterParams& params, int reach, bool premultiplied,
                                                CPictureEffect::RenderFn render)
{
    if (params.IsMuted()) return nullptr;
    return std::make_unique<CPictureEffect>(reach, premultiplied, std::move(render));
}

std::unique_ptr<CEffectFilter> MakePointEffect(std::function<void(float* rgba)> map)
{
    return std::make_unique<CColourMapEffect>(0, false, [map = std::move(map)](const CPictureJob& job) {
        ForPictureRows(job.out.height, [&](int y) {
            // The input is const and map works in place, so the row is copied first. Copying row
            // to row relies on both pictures covering the same rectangle. The one map object is
            // called from several threads at once and must not change shared state.
            std::memcpy(job.out.At(0, y), job.in.At(0, y), size_t(job.out.width) * 4 * sizeof(float));
            float* p = job.out.At(0, y);
            for (int x = 0; x < job.out.width; ++x, p += 4) map(p);
        });
    });
}

std::unique_ptr<CEffectFilter> PointEffectFor(const CFilterParams& params, std::function<void(float* rgba)> map)
{
    return params.IsMuted() ? nullptr : MakePointEffect(std::move(map));
}

std::unique_ptr<CEffectFilter> MakePlannedPointEffect(
    std::function<std::function<void(float* rgba)>(const CFloatPicture& whole)> plan)
{
    return std::make_unique<CPictureEffect>(CPictureEffect::kWholeFrame, false, [plan = std::move(plan)](const CPictureJob& job) {
        // Planning runs once, before the parallel rows, and sees the full frame, so each pixel
        // goes through the same map whichever tile it ends up in. Input and output are both
        // frame-sized here, which lets the rows be copied straight across.
        const std::function<void(float*)> map = plan(job.in);
        ForPictureRows(job.out.height, [&](int y) {
            std::memcpy(job.out.At(0, y), job.in.At(0, y), size_t(job.out.width) * 4 * sizeof(float));
            float* p = job.out.At(0, y);
            for (int x = 0; x < job.out.width; ++x, p += 4) map(p);
        });
    });
}
