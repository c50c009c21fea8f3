#include "src/panels/histogram/HistogramSource.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/util/bitmap/SampleCounts8.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <immintrin.h>

namespace {

constexpr long long kHistogramPixelLimit = 500000;

std::unique_ptr<CLayer> NewHistogramLayer(const CTavrinDoc& document, const CRect& rect)
{
    auto layer = std::make_unique<CLayer>();
    if (!layer->CreateBitmap(rect.Size(), document.GetColourMode(), document.GetBitsPerChannel(), true)) return nullptr;
    layer->MoveTo(rect.TopLeft());
    return layer;
}

// Only whole steps count: a last partial step in either direction is left out.
class HistogramStepWindow : public IHistogramRegion {
public:
    HistogramStepWindow(CSize size, int step) : m_limit(size.cx / step * step, size.cy / step * step) {}
    bool Contains(CPoint pixel) const override { return pixel.x < m_limit.cx && pixel.y < m_limit.cy; }

private:
    CSize m_limit;
};

// Whether any of the pixels (8-bit, alpha last, stride bytes apart) is clear; side by side
// pixels sixteen bytes at a time.
bool AnyClearBgra8(const BYTE* pixel, int count, std::size_t stride)
{
    int x = 0;
    if (stride == 4) {
        const __m128i zero = _mm_setzero_si128();
        __m128i clear = zero;
        for (; x + 4 <= count; x += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 4 * std::size_t(x)));
            clear = _mm_or_si128(clear, _mm_cmpeq_epi8(four, zero));
        }
        if (_mm_movemask_epi8(clear) & 0x8888) return true;
    }
    for (; x < count; ++x)
        if (pixel[x * stride + 3] == 0) return true;
    return false;
}

// Adds to bins the samples at offsets kOffsets... of 8-bit pixels with alpha last, every
// step-th pixel over whole steps (kStep 0: the step given), in one pass over the pixels. Every
// sample is counted; a row with a clear pixel (alpha 0, rare in most pictures, so one quick
// scan of the row finds none) has those pixels' samples taken off.
template <int kStep, int... kOffsets>
void AddHistogramBgra8Step(const LockedBitmap& source, int step, CHistogramStatistics::Bins& bins)
{
    constexpr int kCount = sizeof...(kOffsets);
    SampleCounts8<kCount == 1 ? 8 : 4, kOffsets...> counts;
    if (kStep != 0) step = kStep;
    const int columns = source.Width() / step, rows = source.Height() / step;
    const std::size_t stride = std::size_t(step) * 4;
    for (int row = 0; row < rows; ++row) {
        const BYTE* const first = source.GetRow(row * step);
        counts.template Add<std::size_t(kStep) * 4>(first, columns, stride);
        if (!AnyClearBgra8(first, columns, stride)) continue;
        for (int x = 0; x < columns; ++x)
            if (first[x * stride + 3] == 0) counts.TakeOff(first + x * stride);
    }
    for (int index = 0; index < kCount; ++index)
        for (int level = 0; level < 256; ++level) bins[level] += counts.Count(index, level);
}

template <int... kOffsets>
void AddHistogramBgra8(const LockedBitmap& source, int step, CHistogramStatistics::Bins& bins)
{
    if (step == 1) AddHistogramBgra8Step<1, kOffsets...>(source, step, bins);
    else AddHistogramBgra8Step<0, kOffsets...>(source, step, bins);
}

bool IsBgra8(const LockedBitmap& source)
{
    const Kernel::PixelLayout layout = source.GetLayout();
    return source.HasPixels() && layout.channels == 4 && layout.bitsPerChannel == 8 && layout.alphaIndex == 3;
}

} // namespace

int HistogramSamplingStep(CSize size)
{
    const long long width = size.cx, height = size.cy;
    if (width * height < kHistogramPixelLimit) return 1;
    int step = 2;
    while ((height / step) * (width / step) >= kHistogramPixelLimit) ++step;
    return step;
}

CRect HistogramSourceRect(const CTavrinDoc& document)
{
    if (const CRegion* selection = document.GetSelectionRegion(); selection && !selection->IsEmpty())
        return selection->GetBounds();
    return CRect(0, 0, document.GetWidth(), document.GetHeight());
}

namespace {

// The source over a rectangle of the document: the composite of the visible layers or the
// current layer, with what lies outside the selection left transparent.
Kernel::CPtr<LockedBitmap> RenderHistogramSource(CTavrinDoc& document, bool wholeImage, const CRect& rect)
{
    std::unique_ptr<CLayer> source = NewHistogramLayer(document, rect);
    if (!source) return nullptr;
    if (wholeImage)
        CDocumentFlattener(&document).DrawVisibleLayers(*source);
    else if (CLayer* current = document.GetActiveLayer())
        current->RenderIntoLayer(*source);
    const CRegion* selection = document.GetSelectionRegion();
    if (!selection || selection->IsEmpty()) return source->DetachBitmap();
    std::unique_ptr<CLayer> inside = NewHistogramLayer(document, rect);
    if (!inside) return nullptr;
    source->RenderIntoInsideRegion(*inside, *selection);
    return inside->DetachBitmap();
}

// The source reduced by the step: the rectangle drawn through a transform onto (width / step)
// x (height / step) pixels at the origin, and outside the selection, sampled where the pixels
// lie, left transparent.
Kernel::CPtr<LockedBitmap> RenderReducedHistogramSource(CTavrinDoc& document, bool wholeImage, const CRect& rect,
                                                        int step)
{
    const CRect reduced(0, 0, std::max(1, rect.Width() / step), std::max(1, rect.Height() / step));
    std::unique_ptr<CLayer> source = NewHistogramLayer(document, reduced);
    if (!source) return nullptr;
    const double scaleX = double(rect.Width()) / reduced.Width(), scaleY = double(rect.Height()) / reduced.Height();
    O2DLtGeneral toDocument = O2DLtScale(scaleX, scaleY);
    toDocument += O2DLtTranslate(rect.left, rect.top);
    if (wholeImage)
        CDocumentFlattener(&document).DrawVisibleLayersTransformed(*source, toDocument, true);
    else if (CLayer* current = document.GetActiveLayer())
        current->RenderInto(*source, toDocument, true);
    const CRegion* selection = document.GetSelectionRegion();
    if (!selection || selection->IsEmpty()) return source->DetachBitmap();
    CRegion sampled(8);
    if (!sampled.Create(reduced, 0, 8)) return nullptr;
    LockedBitmap& mask = *sampled.GetBitmap();
    for (int y = 0; y < reduced.Height(); ++y) {
        BYTE* row = mask.GetRow(y);
        const auto at = [&](int x) {
            return CPoint(rect.left + LONG((x + 0.5) * scaleX), rect.top + LONG((y + 0.5) * scaleY));
        };
        for (int x = 0; x < reduced.Width(); ++x) row[x] = selection->GetValueAt(at(x));
    }
    std::unique_ptr<CLayer> inside = NewHistogramLayer(document, reduced);
    if (!inside) return nullptr;
    source->RenderIntoInsideRegion(*inside, sampled);
    return inside->DetachBitmap();
}

// About how many pixels a band of a banded count holds.
constexpr long long kHistogramBandPixels = 1 << 20;

// Adds the counts of a source, every step-th pixel, to those of the request.
bool AddCounts(LockedBitmap& source, const HistogramCountRequest& request, int step, HistogramCounts& counts)
{
    // A source without the channel counts nothing in it, as a count of the whole does.
    CHistogramStatistics::Bins bins;
    CountHistogram(source, request.colourMode, request.channel, step, bins);
    for (size_t level = 0; level < bins.size(); ++level) counts.bins[level] += bins[level];
    if (!request.colours) return true;
    for (int c = 0; c < 3; ++c) {
        unsigned colour[256] = {};
        source.GetChannelHistogram(colour, 2 - c, 1); // samples are stored blue first
        for (size_t level = 0; level < 256; ++level) counts.colours[size_t(c)][level] += colour[level];
    }
    return true;
}

} // namespace

Kernel::CPtr<LockedBitmap> BuildHistogramSource(CTavrinDoc& document, bool wholeImage)
{
    const CRect rect = HistogramSourceRect(document);
    return rect.IsRectEmpty() ? nullptr : RenderHistogramSource(document, wholeImage, rect);
}

bool CountHistogramSource(CTavrinDoc& document, bool wholeImage, const HistogramCountRequest& request,
                          HistogramCounts& counts)
{
    counts = HistogramCounts{};
    const CRect rect = HistogramSourceRect(document);
    if (rect.IsRectEmpty()) return false;
    if (request.step > 1) {
        const Kernel::CPtr<LockedBitmap> source = RenderReducedHistogramSource(document, wholeImage, rect, request.step);
        return source && AddCounts(*source, request, 1, counts);
    }
    // Bands start on whole steps, so that each counts the rows a count of the whole would.
    const long long rows = std::max(1LL, kHistogramBandPixels / rect.Width());
    const int bandRows = int(std::max<long long>(request.step, rows / request.step * request.step));
    for (int top = rect.top; top < rect.bottom; top += bandRows) {
        const CRect band(rect.left, top, rect.right, std::min(rect.bottom, top + bandRows));
        const Kernel::CPtr<LockedBitmap> source = RenderHistogramSource(document, wholeImage, band);
        if (!source || !AddCounts(*source, request, request.step, counts)) return false;
    }
    return true;
}

bool CountHistogram(LockedBitmap& source, int colourMode, int channel, int step, CHistogramStatistics::Bins& bins)
{
    bins.fill(0);
    const bool rgb = colourMode == ColourMode::RGB;
    if (rgb && IsBgra8(source) && channel <= CHistogramStatistics::kRGB) {
        // Samples are stored blue first.
        if (channel == CHistogramStatistics::kRed) AddHistogramBgra8<2>(source, step, bins);
        else if (channel == CHistogramStatistics::kGreen) AddHistogramBgra8<1>(source, step, bins);
        else if (channel == CHistogramStatistics::kBlue) AddHistogramBgra8<0>(source, step, bins);
        else AddHistogramBgra8<0, 1, 2>(source, step, bins);
        return true;
    }
    const HistogramStepWindow window(CSize(source.Width(), source.Height()), step);
    source.SetHistogramRegion(&window);
    auto add = [&](int index) { return source.GetChannelHistogram(bins.data(), index, step); };
    bool ok = true;
    if (rgb && channel <= CHistogramStatistics::kBlue)
        ok = add(2 - channel); // samples are stored blue first
    else if (rgb && (channel == CHistogramStatistics::kAllColours || channel == CHistogramStatistics::kRGB))
        ok = add(0) && add(1) && add(2);
    else if (rgb)
        ok = add(-1);
    else if (channel == CHistogramStatistics::kRGB || colourMode == ColourMode::Greyscale)
        ok = add(0);
    else
        ok = add(-1);
    source.SetHistogramRegion(nullptr);
    return ok;
}
