/*
 * Renders a calculation by building a source bitmap the size of the target, from one layer or a
 * whole document, already limited by this layer's own mask. RenderInto then inverts it if asked
 * and blends it into the whole target or into one extracted channel. A per-thread list of layers
 * being drawn stops a layer whose source document contains it from entering itself again. Failure
 * to find or build the source leaves the target as it was.
 */
#include "src/document/calculations/CalculationsAdjustmentLayer.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/raster/filters/PointEffects.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/LayerBlend.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CCalculationsAdjustmentLayer, CAdjustmentLayer, 1)

namespace {

// The calculation layers whose source is being drawn on this thread: a source composite that
// holds such a layer draws it without its calculation instead of recursing.
thread_local std::vector<const CLayer*> t_calcSourcesDrawing;

// Marks a layer as being drawn for as long as the object lives. Entries are removed from the end,
// so these objects must be destroyed in reverse order of creation, as scoped locals are. Copying
// is disabled because a copy would remove an entry it never added.
class CalcSourceDrawing {
public:
    explicit CalcSourceDrawing(const CLayer& layer) { t_calcSourcesDrawing.push_back(&layer); }
    ~CalcSourceDrawing() { t_calcSourcesDrawing.pop_back(); }
    CalcSourceDrawing(const CalcSourceDrawing&) = delete;
    CalcSourceDrawing& operator=(const CalcSourceDrawing&) = delete;
    static bool IsDrawing(const CLayer& layer)
    {
        return std::find(t_calcSourcesDrawing.begin(), t_calcSourcesDrawing.end(), &layer) != t_calcSourcesDrawing.end();
    }
};

// Blue-first pixels with alpha of the size, white and fully transparent.
Kernel::CPtr<LockedBitmap> CalcClearBitmap(CSize size, int bitsPerChannel)
{
    Kernel::CPtr<LockedBitmap> bitmap = CLayer::NewLayerBitmap(Kernel::ColourOrder::BGR, bitsPerChannel);
    if (!bitmap || !bitmap->CreateBitmap(size.cx, size.cy, 4 * bitsPerChannel, Kernel::ColourOrder::BGR, 0, true,
                                         0x00FFFFFF))
        return nullptr;
    return bitmap;
}

// The layer's enabled mask laid over the target's pixels; no mask when it is off or absent.
bool CalcMaskOver(const CLayer& layer, const CLayer& target, const O2DLtBase& transform,
                  Kernel::CPtr<LockedBitmap>& holder, BlendMask& mask)
{
    const CRegion* region = layer.IsMaskEnabled() ? layer.GetMask() : nullptr;
    if (!region) return true;
    holder = LayerBlend::MaskInTargetSpace(*region, LayerBlend::OffsetTransform(target, transform, *region),
                                           target.GetBitmap()->GetBounds());
    if (!holder) return false;
    mask = BlendMask{holder.get(), CPoint(0, 0), 0, layer.GetInvertMaskWhenBlending()};
    return true;
}

// The source layer's pixels over the target's area, through the calculation layer's mask.
Kernel::CPtr<LockedBitmap> CalcLayerSource(const CLayer& layer, const CLayer& source, const CLayer& target,
                                           const O2DLtBase& transform)
{
    const LockedBitmap* pixels = source.GetBitmap();
    O2DLtBase sourceToTarget;
    // A transform that cannot be inverted, such as a scale of zero, yields no source.
    if (!pixels || !LayerBlend::OffsetTransform(target, transform, source).GetInverse(sourceToTarget)) return nullptr;
    // Pixels of more than 32 bits get a 16-bit-per-channel result, so a 64-bit layer is not
    // reduced to 8 bits here.
    Kernel::CPtr<LockedBitmap> result =
        CalcClearBitmap(target.GetSize(), pixels->GetBitsPerPixel() > 32 ? 16 : 8);
    BlendSettings settings;
    Kernel::CPtr<LockedBitmap> maskPixels;
    if (!result || !CalcMaskOver(layer, target, transform, maskPixels, settings.mask)) return nullptr;
    if (!BlendLayerLT(*result, result->GetBounds(), *pixels, sourceToTarget, settings)) return nullptr;
    return result;
}

// The source document's visible layers over the target's area, through the calculation
// layer's mask.
Kernel::CPtr<LockedBitmap> CalcDocumentSource(const CLayer& layer, CTavrinDoc& document, const CLayer& target,
                                              const O2DLtBase& transform)
{
    CLayer composite;
    if (!composite.CreateBitmap(target.GetSize(), document.GetColourMode(), document.GetBitsPerChannel(), true))
        return nullptr;
    // The composite takes the target's position, so that both bitmaps cover the same area pixel
    // for pixel.
    composite.MoveTo(target.GetTopLeft());
    {
        // The inner braces limit the mark to the flattening. If this layer is met in there, its
        // RenderInto returns at once and the composite holds what the other layers drew.
        const CalcSourceDrawing drawing(layer);
        CDocumentFlattener(&document).DrawVisibleLayersTransformed(composite, transform, false);
    }
    Kernel::CPtr<LockedBitmap> pixels = composite.DetachBitmap();
    BlendSettings settings;
    Kernel::CPtr<LockedBitmap> maskPixels;
    if (!pixels || !CalcMaskOver(layer, target, transform, maskPixels, settings.mask)) return nullptr;
    // Without a mask the composite is used as it is; the extra pass through a clear bitmap is
    // needed only to apply one.
    if (!settings.mask.bitmap) return pixels;
    Kernel::CPtr<LockedBitmap> masked = CalcClearBitmap(target.GetSize(), 8);
    if (!masked || !BlendLayer(*masked, *pixels, settings)) return nullptr;
    return masked;
}

// Memory order of the bitmaps: blue, green, red, alpha; the parameters count red 1 to blue 3.
int CalcBitmapChannel(int channel) { return 3 - channel; }

bool CalcIsTransparency(int channel)
{
    return channel < 0 || channel == CCalculationsAdjustmentLayer::kTransparency;
}

// The source turned grey from one of its colour channels, alpha kept.
void CalcGreyFrom(LockedBitmap& source, int channel)
{
    const int from = CalcBitmapChannel(channel);
    const Kernel::CPtr<LockedBitmap> grey = source.GetChannel(from);
    if (!grey) return;
    for (int to = 0; to < 3; ++to)
        if (to != from) source.SetChannel(to, grey.get());
}

// One channel of the source: the luminance for the whole picture, alpha for transparency.
Kernel::CPtr<LockedBitmap> CalcSourceChannel(const LockedBitmap& source, int channel)
{
    if (channel == CCalculationsAdjustmentLayer::kWholeImage) return source.GetChannel(-1);
    return source.GetChannel(CalcIsTransparency(channel) ? 3 : CalcBitmapChannel(channel));
}

} // namespace

void CCalculationsAdjustmentLayer::RenderRectInto(int, int, int, int, CLayer&, int, int) {}

void CCalculationsAdjustmentLayer::RenderIntoLayer(CLayer&) {}

// The source document is looked up by id on every call, so no pointer to a document that may have
// closed is kept. An unset layer id selects the document's composite. The order is source,
// inversion, then channel choice, so a red of 200 enters the blend as 55 when inverted.
void CCalculationsAdjustmentLayer::RenderInto(CLayer& target, const O2DLtBase& transform, bool)
{
    const auto* params = dynamic_cast<const CCalculationsFilterParams*>(GetParams());
    LockedBitmap* targetBitmap = target.GetBitmap();
    CTavrinDoc* document = params ? CTavrinDoc::FindLiveDocument(params->m_sourceDocumentId) : nullptr;
    if (!targetBitmap || !document || CalcSourceDrawing::IsDrawing(*this)) return;

    Kernel::CPtr<LockedBitmap> source;
    if (params->m_sourceLayerId != GUID{}) {
        // A source layer deleted meanwhile: nothing to blend.
        const CLayer* sourceLayer = document->FindLayerById(params->m_sourceLayerId);
        if (!sourceLayer) return;
        source = CalcLayerSource(*this, *sourceLayer, target, transform);
    } else {
        source = CalcDocumentSource(*this, *document, target, transform);
    }
    if (!source) return;
    if (params->m_invert) CInvertEffect().Do(source.get());

    BlendSettings settings;
    settings.opacity = LayerBlend::OpacityByte(params->m_opacity);
    settings.mode = params->m_blendMode;
    const int sourceChannel = params->m_sourceChannel;
    // With the whole picture as target, a single source colour has to become grey first, or its
    // value would reach only one of the target's channels.
    if (params->m_targetChannel <= kWholeImage) {
        if (sourceChannel > kWholeImage && !CalcIsTransparency(sourceChannel)) CalcGreyFrom(*source, sourceChannel);
        settings.lockTransparency = params->m_preserveTransparency != 0;
        targetBitmap->BlendLayer(source.get(), settings);
        return;
    }
    const int targetChannel = CalcBitmapChannel(params->m_targetChannel);
    const Kernel::CPtr<LockedBitmap> from = CalcSourceChannel(*source, sourceChannel);
    // This alpha also carries the calculation layer's mask, which was applied while the source was
    // built. Used as the blend mask it scales the effect: at alpha 128, a source value of 90 over
    // 20 gives 20 + 70 * 128 / 255 = 55.
    const Kernel::CPtr<LockedBitmap> alpha = source->GetChannel(3);
    const Kernel::CPtr<LockedBitmap> into = targetBitmap->GetChannel(targetChannel);
    if (!from || !into) return;
    if (alpha) settings.mask = BlendMask{alpha.get(), CPoint(0, 0), 0, false};
    // The blend works on the extracted channel, which is put back only on success, so a failed
    // blend leaves the target unchanged.
    if (BlendLayer(*into, *from, settings)) targetBitmap->SetChannel(targetChannel, into.get());
}
