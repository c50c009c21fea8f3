#include "platform/raster/filters/InverseMapEffect.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/RasterMemoryBitmap.h"
#include "platform/raster/filters/ColourSpace.h"
#include "platform/raster/filters/PictureEffect.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
// Where an output pixel's colour comes from.
enum class DistortPlace { Sample, Transparent, Background };

// Resolves a mapped place by the undefined-area choice: a place to sample (wrapped round the
// frame where chosen), or a fill.
DistortPlace ResolvePlace(int undefined, const DistortFrame& f, float& x, float& y)
{
    const bool defined = !std::isnan(x);
    if (defined && x >= -0.5f && x <= f.width - 0.5f && y >= -0.5f && y <= f.height - 0.5f) return DistortPlace::Sample;
    if (defined && undefined == DistortWrap) {
        x = DistortWrapped(x, f.width);
        y = DistortWrapped(y, f.height);
        return DistortPlace::Sample;
    }
    if (defined && undefined == DistortRepeat) return DistortPlace::Sample;
    return undefined == DistortTransparent || !defined ? DistortPlace::Transparent : DistortPlace::Background;
}

// 8-bit samples with alpha last in four, red first or blue first: read straight from bytes.
bool SampledFromBytes(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int order = bitmap.GetColourOrder();
    return layout.bitsPerChannel == 8 && layout.channels == 4 && layout.alphaIndex == 3 &&
           (order == Kernel::ColourOrder::RGB || order == Kernel::ColourOrder::BGR);
}

// Byte values as fractions 0 to 1.
const std::array<float, 256>& ByteFractions()
{
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[size_t(i)] = float(i) / 255.0f;
        return t;
    }();
    return table;
}

// The pixel of the frame (w x h, its top-left at origin of the bitmap) bilinear at (x, y)
// between pixel centres, edge pixels repeated, blended premultiplied; written as bytes.
void SampleBytes(const Kernel::CBaseBitmap& bitmap, CPoint origin, int w, int h, float x, float y, BYTE* out)
{
    const float* unit = ByteFractions().data();
    x = std::clamp(x, 0.0f, float(w - 1));
    y = std::clamp(y, 0.0f, float(h - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    const BYTE* row0 = bitmap.GetRow(origin.y + y0) + std::ptrdiff_t(origin.x) * 4;
    const BYTE* row1 = bitmap.GetRow(origin.y + y1) + std::ptrdiff_t(origin.x) * 4;
    const BYTE* corners[4] = {row0 + x0 * 4, row0 + x1 * 4, row1 + x0 * 4, row1 + x1 * 4};
    float p[4][4];
    for (int k = 0; k < 4; ++k) {
        const float alpha = unit[corners[k][3]];
        for (int c = 0; c < 3; ++c) p[k][c] = unit[corners[k][c]] * alpha;
        p[k][3] = alpha;
    }
    float v[4];
    for (int c = 0; c < 4; ++c) {
        const float top = p[0][c] + (p[1][c] - p[0][c]) * fx, bottom = p[2][c] + (p[3][c] - p[2][c]) * fx;
        v[c] = top + (bottom - top) * fy;
    }
    const float alpha = v[3];
    for (int c = 0; c < 3; ++c) v[c] = alpha > 0 ? v[c] / alpha : 0.0f;
    for (int c = 0; c < 4; ++c) out[c] = BYTE(std::clamp(v[c], 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The float picture form of the same, for the other formats.
std::unique_ptr<CEffectFilter> FloatDistortEffect(int undefined, const DistortRowMap& map)
{
    return std::make_unique<CPictureEffect>(CPictureEffect::kWholeFrame, true, [=](const CPictureJob& job) {
        const DistortFrame frame{float(job.frame.Width()), float(job.frame.Height()), job.frame.Width() / 2.0f,
                                 job.frame.Height() / 2.0f};
        const std::array<float, 3> background = UnpackRgb(job.background);
        tbb::parallel_for(tbb::blocked_range<int>(0, job.out.height), [&](const tbb::blocked_range<int>& rows) {
            std::vector<float> fromX(size_t(job.out.width)), fromY(size_t(job.out.width));
            for (int y = rows.begin(); y < rows.end(); ++y) {
                map(float(job.target.top - job.frame.top + y), float(job.target.left - job.frame.left), job.out.width,
                    frame, fromX.data(), fromY.data());
                for (int x = 0; x < job.out.width; ++x) {
                    float* out = job.out.At(x, y);
                    float fx = fromX[size_t(x)], fy = fromY[size_t(x)];
                    switch (ResolvePlace(undefined, frame, fx, fy)) {
                    case DistortPlace::Transparent: std::fill_n(out, 4, 0.0f); break;
                    case DistortPlace::Background:
                        std::copy(background.begin(), background.end(), out);
                        out[3] = 1;
                        break;
                    case DistortPlace::Sample:
                        job.in.Sample(fx + float(job.frame.left - job.source.left),
                                      fy + float(job.frame.top - job.source.top), out);
                        break;
                    }
                }
            }
        });
    });
}
} // namespace

float DistortWrapped(float v, float size)
{
    const float w = std::fmod(v, size);
    return w < 0 ? w + size : w;
}

CInverseMapEffect::CInverseMapEffect(int undefined, DistortRowMap map)
    : m_undefined(undefined), m_map(std::move(map)), m_floatPath(FloatDistortEffect(m_undefined, m_map))
{
}

int CInverseMapEffect::GetReach() const
{
    return m_floatPath->GetReach();
}

bool CInverseMapEffect::HandlesFormat(const Kernel::CBaseBitmap& bitmap) const
{
    return m_floatPath->HandlesFormat(bitmap);
}

bool CInverseMapEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !HandlesFormat(*bitmap)) return false;
    FilterParamBlock block;
    block.output = bitmap;
    block.rectNow = bitmap->GetBounds();
    return Do(block, O2DLtGeneral());
}

std::shared_ptr<const Kernel::CBaseBitmap> CInverseMapEffect::SourceOf(const Kernel::CBaseBitmap& input,
                                                                       const CRect& frame, bool wholeRender) const
{
    const auto copy = [&]() -> std::shared_ptr<const Kernel::CBaseBitmap> {
        auto pixels = std::make_shared<CRasterMemoryBitmap>();
        if (!pixels->Create(frame.Width(), frame.Height(), input.GetBitsPerPixel(), input.GetColourOrder(), 0))
            return nullptr;
        pixels->BitBlt(0, 0, frame.Width(), frame.Height(), &input, frame.left, frame.top);
        return pixels;
    };
    // A render in one piece reads its own copy; pieces of one run share the copy the first took.
    if (wholeRender) return copy();
    std::lock_guard lock(m_sourceLock);
    if (!m_source || m_sourceInput != &input || m_sourceFrame != frame) {
        m_source = copy();
        m_sourceInput = &input;
        m_sourceFrame = frame;
    }
    return m_source;
}

bool CInverseMapEffect::Do(const FilterParamBlock& block, const O2DLtGeneral& transform)
{
    if (IsAborting() || !block.output || !HandlesFormat(*block.output)) return false;
    if (!SampledFromBytes(*block.output)) return m_floatPath->Do(block, transform);
    const std::optional<CRenderArea> area = RenderAreaOf(block);
    if (!area) return false;
    if (area->rect.IsRectEmpty()) return true;
    const Kernel::CBaseBitmap* input = area->input;
    const CRect &rect = area->rect, &frame = area->frame;

    // Written in place, the pixels are read from a copy of the frame taken before any is written.
    std::shared_ptr<const Kernel::CBaseBitmap> copy;
    const Kernel::CBaseBitmap* source = input;
    CPoint origin = frame.TopLeft();
    if (input == block.output) {
        copy = SourceOf(*input, frame, rect == frame);
        if (!copy) return false;
        source = copy.get();
        origin = CPoint(0, 0);
    }
    const DistortFrame f{float(frame.Width()), float(frame.Height()), frame.Width() / 2.0f, frame.Height() / 2.0f};
    const BYTE red = BYTE(block.background & 0xFF), green = BYTE((block.background >> 8) & 0xFF),
               blue = BYTE((block.background >> 16) & 0xFF);
    const bool redFirst = block.output->GetColourOrder() == Kernel::ColourOrder::RGB;
    const BYTE background[4] = {redFirst ? red : blue, green, redFirst ? blue : red, 255};
    const int width = rect.Width();
    tbb::parallel_for(tbb::blocked_range<int>(rect.top, rect.bottom), [&](const tbb::blocked_range<int>& rows) {
        std::vector<float> fromX(static_cast<size_t>(width)), fromY(static_cast<size_t>(width));
        for (int y = rows.begin(); y < rows.end(); ++y) {
            m_map(float(y - frame.top), float(rect.left - frame.left), width, f, fromX.data(), fromY.data());
            BYTE* out = block.output->GetBits(CPoint(rect.left, y));
            for (int x = 0; x < width; ++x, out += 4) {
                float fx = fromX[size_t(x)], fy = fromY[size_t(x)];
                switch (ResolvePlace(m_undefined, f, fx, fy)) {
                case DistortPlace::Transparent: std::fill_n(out, 4, BYTE(0)); break;
                case DistortPlace::Background: std::copy_n(background, 4, out); break;
                case DistortPlace::Sample: SampleBytes(*source, origin, frame.Width(), frame.Height(), fx, fy, out); break;
                }
            }
        }
    });
    return !IsAborting();
}
