// The filter layer's re-render: the input drawn through the layer transform, then the
// groups and their items run over it; and the running of one filter with progress.
#include "src/document/layer/FilterLayer.h"

#include "src/document/layer/FilterNames.h"
#include "src/document/layer/LayerBlend.h"
#include "src/document/layer/LayerDocument.h"
#include "src/document/layer/SpareBitmaps.h"
#include "src/settings/Preferences.h"
#include "src/util/progress/FilterProgress.h"
#include "src/util/progress/ProgressSink.h"

namespace {
// ColourModeToColourOrder's answer for modes whose input is taken as it is.
constexpr int kFlNoConversion = 6;

// Plain blending of a filtered copy over the target: no ranges, all channels, alpha free.
BlendSettings FlBlend(int opacity, int mode)
{
    BlendSettings settings;
    settings.opacity = opacity;
    settings.mode = mode;
    settings.lockTransparency = false;
    settings.channels = 7;
    return settings;
}
} // namespace

// Runs one filter from source into dest, over the whole of dest, and answers whether it finished.
// Parameters that create no filter answer true and leave dest as it was, so callers put the
// current pixels into dest beforehand.
bool RunFilter(const CFilterParams& params, LockedBitmap& source, LockedBitmap& dest)
{
    std::unique_ptr<CEffectFilter> filter = params.CreateFilter();
    if (!filter) return true;
    params.SetIntoFilter(*filter);
    FilterParamBlock block;
    block.input = &source;
    block.output = &dest;
    block.renderRect = block.rectNow = CRect(0, 0, dest.Width(), dest.Height());
    const CPreferences& preferences = GetPreferences();
    block.foreground = preferences.GetForeColour(LayerPlane::Pixels);
    block.background = preferences.GetBackColour(LayerPlane::Pixels);
    CFilterProgress progress;
    progress.SetFrame(GetProgressSink(), GetFilterKindName(params.GetType()));
    progress.SetDesiredRange(0, 100);
    progress.Start();
    const int result = progress.ApplyEffectFilterThreaded(*filter, block);
    progress.Finish();
    // A stopped filter answers done too: Escape makes the run fail.
    const bool cancelled = progress.IsCancelRequested();
    // Locals are destroyed in reverse order, so progress goes before filter; clearing the pointer
    // keeps the filter from holding a dead progress object.
    filter->SetProgress(nullptr);
    return result == CEffectFilter::kDone && !cancelled;
}

// Picks the pixels the groups start from: the bitmap ApplyQuenvel made if there is one, else the
// source. A difference in either colour order or depth leads to a conversion, as for 16-bit pixels
// in an 8-bit document. Without one the stored bitmap itself is answered, so callers must not
// write to it.
Kernel::CPtr<LockedBitmap> CFilterLayer::GetConvertedInput() const
{
    LockedBitmap* input = m_quenvelBitmap ? m_quenvelBitmap.get() : m_source.get();
    const ILayerDocument* document = GetDocument();
    if (!input || !document) return nullptr;
    const int order = ColourModeToColourOrder(document->GetColourMode());
    const int bits = document->GetBitsPerChannel();
    if (order != kFlNoConversion && (order != input->GetColourOrder() || bits != input->GetBitsPerChannel()))
        return ConvertBitmapFormat(input, order, bits);
    return Kernel::CPtr<LockedBitmap>(input);
}

bool CFilterLayer::IsUnturned() const
{
    const CRect bounds = GetBounds();
    O2DLtGeneral transform = GetWorldTransform();
    // Taking off the bounds' top-left leaves what the transform does beyond placing the layer.
    // With bounds starting at 30, a shift of 30 leaves 0 and counts as unturned, while 30.5 leaves
    // 0.5 and needs resampling.
    transform += O2DLtTranslate(-bounds.left, -bounds.top);
    return transform.IsTranslate() && transform.GetM13() == 0 && transform.GetM23() == 0;
}

bool CFilterLayer::DrawInput(LockedBitmap& target, const LockedBitmap& input) const
{
    // An unturned, unscaled input in the bitmap's layout is a plain copy of the rows.
    if (IsUnturned() && target.GetColourOrder() == input.GetColourOrder() &&
        target.GetBitsPerPixel() == input.GetBitsPerPixel())
        return target.BitBlt(0, 0, input.Width(), input.Height(), &input, 0, 0);
    const CRect bounds = GetBounds();
    O2DLtGeneral transform = GetWorldTransform();
    transform += O2DLtTranslate(-bounds.left, -bounds.top);
    return target.BlendLayerTransformed(&input, transform, 255, BlendMode::Copy);
}

// Gives the layer a new bitmap with the input drawn into it; copied tells whether that was a plain
// copy. It needs a document, which GetConvertedInput has already made sure of in
// UpdateFilteredBitmap.
bool CFilterLayer::InstallDrawnInput(const LockedBitmap& input, bool& copied)
{
    const ILayerDocument* document = GetDocument();
    const CSize size = GetBounds().Size();
    const int order = ColourModeToColourOrder(document->GetColourMode());
    const int bits = document->GetBitsPerChannel();
    // For 8-bit BGR this makes 4 * 8 = 32 bits per pixel, so a 24-bit input fails the test below
    // and is drawn instead of copied.
    const int samples = order == Kernel::ColourOrder::BGR ? 4 : 2; // layer bitmaps carry alpha
    copied = order != kFlNoConversion && input.GetColourOrder() == order && input.GetBitsPerPixel() == samples * bits &&
             input.GetSize() == size && IsUnturned();
    if (!copied)
        return CreateBitmap(size, document->GetColourMode(), document->GetBitsPerChannel(), true) &&
               DrawInput(*GetBitmap(), input);
    // Every pixel is copied over: the new bitmap needs no clearing first.
    Kernel::CPtr<LockedBitmap> bitmap = NewLayerBitmap(order, bits);
    if (Kernel::CPtr<LockedBitmap> spare = SpareBitmaps::Take(typeid(*bitmap), size, samples * bits, order))
        bitmap = spare;
    else if (!bitmap->CreateBitmap(size.cx, size.cy, samples * bits, order, 0, false, 0))
        return false;
    return bitmap->BitBlt(0, 0, size.cx, size.cy, &input, 0, 0) && SetBitmap(bitmap.get(), true);
}

// Runs the enabled items in order, each reading previous and leaving its result in target. On
// entry target must hold the same pixels as previous, because a blended item goes over them. After
// false, target may be partly filtered and is not to be used.
bool CFilterLayer::ApplyGroup(const FilterGroup& group, LockedBitmap& target, Kernel::CPtr<LockedBitmap> previous) const
{
    const int count = group.GetCount();
    for (int i = 0; i < count; ++i) {
        const auto* item = dynamic_cast<const FilterParamsItem*>(group.GetItem(i));
        if (!item || !item->IsEnabled() || !item->GetParams()) continue;
        const int opacity = LayerBlend::OpacityByte(item->GetOpacity());
        // A filter writes its result outright, so a blend mode or partial opacity needs a run into
        // a copy that is blended over target afterwards.
        if (item->GetBlendMode() != BlendMode::Normal || opacity != 255) {
            Kernel::CPtr<LockedBitmap> copy = SpareBitmaps::CopyOf(target);
            if (!copy || !RunFilter(*item->GetParams(), *previous, *copy)) return false;
            target.BlendLayer(copy.get(), FlBlend(opacity, item->GetBlendMode()));
            SpareBitmaps::Keep(std::move(copy));
        } else if (!RunFilter(*item->GetParams(), *previous, target)) {
            return false;
        }
        // The next item starts from what this one made.
        if (i + 1 < count) {
            // The next filter reads previous while it writes target, so the two must be separate
            // bitmaps.
            SpareBitmaps::Keep(std::move(previous));
            previous = SpareBitmaps::CopyOf(target);
        }
        if (!previous) return false;
    }
    return true;
}

// Renders into a new bitmap while the old one is held as a backup. Each enabled group starts from
// what the groups before it left. A failure, a cancelled filter included, puts the old bitmap back
// instead of leaving a half-filtered one.
bool CFilterLayer::UpdateFilteredBitmap()
{
    Kernel::CPtr<LockedBitmap> input = GetConvertedInput();
    if (!input) return false;
    const CRect bounds = GetBounds();
    Kernel::CPtr<LockedBitmap> backup = DetachBitmap();
    bool copied = false;
    bool ok = InstallDrawnInput(*input, copied);
    // While the bitmap is an unchanged plain copy of the input, a group reads the input
    // instead of a copy of the bitmap.
    Kernel::CPtr<LockedBitmap> unchanged = copied ? input : Kernel::CPtr<LockedBitmap>();
    for (const auto& group : m_groups) {
        if (!ok) break;
        if (!group->IsEnabled()) continue;
        LockedBitmap& bitmap = *GetBitmap();
        const int opacity = LayerBlend::OpacityByte(group->GetOpacity());
        const CRegion* mask = group->IsMaskEnabled() ? group->GetMask() : nullptr;
        if (mask || group->GetBlendMode() != BlendMode::Normal || opacity != 255) {
            // The bitmap stays the group's input while the items work in the copy; blending the
            // copy back then applies mask, mode and opacity once for the whole group.
            Kernel::CPtr<LockedBitmap> copy = SpareBitmaps::CopyOf(bitmap);
            ok = copy && ApplyGroup(*group, *copy, Kernel::CPtr<LockedBitmap>(&bitmap));
            BlendSettings settings = FlBlend(opacity, group->GetBlendMode());
            // Bounds at (10, 20) and a mask at (4, 5) give the offset (6, 15), the place in the
            // mask that lies under bitmap pixel (0, 0).
            if (mask) settings.mask = LayerBlend::MaskOf(*mask, bounds.TopLeft() - mask->GetTopLeft(), false);
            if (ok) bitmap.BlendLayer(copy.get(), settings);
            SpareBitmaps::Keep(std::move(copy));
        } else {
            Kernel::CPtr<LockedBitmap> previous = unchanged ? unchanged : SpareBitmaps::CopyOf(bitmap);
            ok = previous && ApplyGroup(*group, bitmap, previous);
            SpareBitmaps::Keep(std::move(previous));
        }
        // The first enabled group has changed the bitmap, so it no longer matches the input and
        // later groups need a real copy.
        unchanged = nullptr;
    }
    if (!ok && backup) SetBitmap(backup.get(), true);
    else if (!ok) DetachBitmap();
    else SpareBitmaps::Keep(std::move(backup));
    InvalidateContentBounds();
    return ok;
}

// Draws the input without running the groups and leaves the layer's own bitmap alone. The result
// keeps the input's format and starts as transparent white, since a turned input need not cover
// the whole rectangle.
Kernel::CPtr<LockedBitmap> CFilterLayer::GetTransformedSource() const
{
    Kernel::CPtr<LockedBitmap> input = GetConvertedInput();
    if (!input) return nullptr;
    const CSize size = GetBounds().Size();
    Kernel::CPtr<LockedBitmap> result = NewLayerBitmap(input->GetColourOrder(), input->GetBitsPerChannel());
    if (!result || !result->CreateBitmap(size.cx, size.cy, input->GetBitsPerPixel(), input->GetColourOrder(), 0, true,
                                         0x00FFFFFF))
        return nullptr;
    if (!DrawInput(*result, *input)) return nullptr;
    return result;
}

// Prepares just m_quenvelBitmap; the layer shows it after UpdateFilteredBitmap has run. The filter
// reads m_source and not the earlier result, so repeated calls do not pile up, and a failed run
// keeps the earlier result.
bool CFilterLayer::ApplyQuenvel(const CFilterParams* params)
{
    if (!m_source) return false;
    // Parameters that make no filter (none, or every member muted) change nothing: the layer
    // shows its source, not what earlier parameters made of it.
    if (!params || !params->CreateFilter()) {
        m_quenvelBitmap = nullptr;
        return true;
    }
    Kernel::CPtr<LockedBitmap> result = m_source->Clone();
    if (!result || !RunFilter(*params, *m_source, *result)) return false;
    m_quenvelBitmap = result;
    return true;
}
