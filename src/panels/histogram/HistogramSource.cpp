#include "src/panels/histogram/HistogramSource.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/util/region/Region.h"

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

Kernel::CPtr<LockedBitmap> BuildHistogramSource(CTavrinDoc& document, bool wholeImage)
{
    const CRect rect = HistogramSourceRect(document);
    if (rect.IsRectEmpty()) return nullptr;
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

bool CountHistogram(LockedBitmap& source, int colourMode, int channel, int step, CHistogramStatistics::Bins& bins)
{
    bins.fill(0);
    const HistogramStepWindow window(CSize(source.Width(), source.Height()), step);
    source.SetHistogramRegion(&window);
    auto add = [&](int index) { return source.GetChannelHistogram(bins.data(), index, step); };
    bool ok = true;
    const bool rgb = colourMode == ColourMode::RGB;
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
