#include "src/panels/histogram/HistogramSource.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <array>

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

// Adds to bins the samples at one offset of 8-bit pixels with alpha last, every step-th
// pixel over whole steps. Every sample is counted, and those of pixels with alpha 0 (rare in
// most pictures, so one test for four pixels is cheap) are counted again apart and taken off
// at the end. Each of four lanes of consecutive pixels has a table of its own, so that
// neighbouring equal values do not wait on one counter. One channel a pass: the counters of
// several at once make a slower loop than reading the pixels again.
void AddHistogramBgra8(const LockedBitmap& source, int offset, int step, CHistogramStatistics::Bins& bins)
{
    constexpr int kLanes = 4;
    std::array<CHistogramStatistics::Bins, kLanes> tables{};
    CHistogramStatistics::Bins transparent{};
    const int columns = source.Width() / step, rows = source.Height() / step;
    const std::size_t stride = std::size_t(step) * 4;
    const auto takeOffIfClear = [&](const BYTE* pixel) {
        if (pixel[3] == 0) ++transparent[pixel[offset]];
    };
    for (int row = 0; row < rows; ++row) {
        const BYTE* pixel = source.GetRow(row * step);
        int column = 0;
        for (; column + kLanes <= columns; column += kLanes, pixel += kLanes * stride) {
            const BYTE* p[kLanes] = {pixel, pixel + stride, pixel + 2 * stride, pixel + 3 * stride};
            // Written out: as a loop over the lanes the count runs three times slower.
            ++tables[0][p[0][offset]];
            ++tables[1][p[1][offset]];
            ++tables[2][p[2][offset]];
            ++tables[3][p[3][offset]];
            if (std::min({p[0][3], p[1][3], p[2][3], p[3][3]}) == 0)
                for (const BYTE* each : p) takeOffIfClear(each);
        }
        for (; column < columns; ++column, pixel += stride) {
            ++tables[0][pixel[offset]];
            takeOffIfClear(pixel);
        }
    }
    for (int level = 0; level < 256; ++level) {
        for (const auto& table : tables) bins[level] += table[level];
        bins[level] -= transparent[level];
    }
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
        if (channel <= CHistogramStatistics::kBlue)
            AddHistogramBgra8(source, 2 - channel, step, bins); // samples are stored blue first
        else
            for (int offset = 0; offset < 3; ++offset) AddHistogramBgra8(source, offset, step, bins);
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
