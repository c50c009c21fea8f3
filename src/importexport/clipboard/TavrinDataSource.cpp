/*
 * Takes a snapshot of the copied area and offers it under several MIME types. SetBitmap comes
 * first: it has MakeCopyBitmap render the pixels into a bitmap of their own and notes the
 * resolution and whether a transparent DIB can be offered. formats and retrieveData then work from
 * these members alone, and each form is produced only when it is asked for. The own format and the
 * transparent DIB carry the bitmap itself, while PNG and BMP show it blended over white.
 */
#include "src/importexport/clipboard/TavrinDataSource.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/BlendLayer.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/clipboard/ClipboardFormats.h"
#include "src/importexport/clipboard/PackedDib.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"

#include <QBuffer>
#include <QImage>

#include <cstring>

namespace {

// The copy of a mask target: a grey bitmap of the copy rectangle holding the region there.
Kernel::CPtr<LockedBitmap> CopyRegion(const CTavrinDoc& document, const CRect& rect)
{
    const CRegion* region = document.GetEditTargetRegion();
    if (!region || rect.IsRectEmpty()) return nullptr;
    const int bits = document.GetBitsPerChannel();
    Kernel::CPtr<LockedBitmap> copy(new CMemoryBitmap);
    // The region's 8-bit default is spread over 16 bits by multiplying by 257, so 255 becomes
    // 65535 and 128 becomes 32896.
    const DWORD background = bits == 16 ? region->GetDefaultValue() * 257u : region->GetDefaultValue();
    if (!copy->CreateBitmap(rect.Width(), rect.Height(), bits, Kernel::ColourOrder::Grey, 0, true, background))
        return nullptr;
    // Whatever the mask bitmap does not cover keeps the default value, and so does the whole copy
    // when the region has no bitmap.
    if (const LockedBitmap* mask = region->GetBitmap()) {
        const CRect bounds = region->GetBounds();
        // The overlap is in document coordinates and is shifted separately for each side: with
        // bounds starting at x = 10 and rect at x = 30, the copy starts at target x 0 and source x
        // 20.
        const CRect overlap = bounds & rect;
        if (!overlap.IsRectEmpty())
            copy->BitBlt(overlap.left - rect.left, overlap.top - rect.top, overlap.Width(), overlap.Height(), mask,
                         overlap.left - bounds.left, overlap.top - bounds.top);
    }
    return copy;
}

// A picture other programs read: 8-bit BGR with alpha or grey, the bitmap over white.
Kernel::CPtr<LockedBitmap> FlattenOnWhite(const LockedBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder(), bits = bitmap.GetBitsPerPixel();
    // Only layouts with 8 or 16 bits per channel are taken. For others the result is null and
    // RenderPicture returns no bytes.
    const bool colour = order == Kernel::ColourOrder::BGR && (bits == 32 || bits == 64);
    const bool grey = (order == Kernel::ColourOrder::GreyAlpha && (bits == 16 || bits == 32)) ||
                      (order == Kernel::ColourOrder::Grey && (bits == 8 || bits == 16));
    if (!colour && !grey) return nullptr;
    Kernel::CPtr<LockedBitmap> white(new CMemoryBitmap);
    // The target has 8 bits per channel even for a 16-bit source, so BlendLayer also has to bring
    // the depth down.
    if (!white->CreateBitmap(bitmap.Width(), bitmap.Height(), colour ? 32 : 8,
                             colour ? Kernel::ColourOrder::BGR : Kernel::ColourOrder::Grey, 0, true,
                             colour ? 0xFFFFFFFF : 0xFF))
        return nullptr;
    BlendLayer(*white, bitmap, BlendSettings{});
    return white;
}

} // namespace

Kernel::CPtr<LockedBitmap> CTavrinDataSource::MakeCopyBitmap(CTavrinDoc& document, bool merged)
{
    const CRegion* selection = document.GetSelectionRegion();
    const bool selected = selection && !selection->IsEmpty();
    // An empty selection counts as none, and the copy is then limited by the canvas.
    const CRect limit = selected ? selection->GetBounds() : document.GetCanvasRect();
    const int target = document.GetEditTarget();
    // A merged copy ignores the edit target. Otherwise a mask target gives a grey copy of the
    // mask, and any other non-pixel target gives nothing.
    if (target != EditTarget::LayerPixels && !merged)
        return EditTarget::IsMaskTarget(target) ? CopyRegion(document, limit) : nullptr;

    CLayer* active = document.GetActiveLayer();
    CRect source;
    if (merged) {
        // The bounds of all layers are joined, without asking whether a layer is visible;
        // visibility is left to the flattener.
        for (int i = 0; i < document.GetLayerCount(); ++i) source |= document.GetLayer(i)->GetBounds();
    } else {
        if (!active) return nullptr;
        source = active->GetBounds();
    }
    // Only the part inside the limit is copied: a layer from x = 0 to 50 and a selection from 30
    // to 80 give 30 to 50.
    const CRect rect = source & limit;
    if (rect.IsRectEmpty()) return nullptr;

    auto layer = std::make_unique<CLayer>();
    if (!layer->CreateBitmap(rect.Size(), document.GetColourMode(), document.GetBitsPerChannel(), true))
        return nullptr;
    // The new layer takes the place of rect in the document, so that what is rendered into it
    // lines up with the source layers.
    layer->MoveTo(rect.TopLeft());
    if (merged) {
        if (selected)
            CDocumentFlattener(&document).DrawMergedInto(*layer);
        else
            CDocumentFlattener(&document).DrawVisibleLayers(*layer);
    } else {
        // The layer's pixels as they are, not as its opacity and blend mode show them.
        const int opacity = active->SetOpacity(100);
        const int blendMode = active->SetBlendMode(0);
        if (selected)
            active->RenderIntoInsideRegion(*layer, *selection);
        else
            active->RenderIntoLayer(*layer);
        // The setters returned the previous values, which are put back here. A return added
        // between the change and this point would leave the user's layer altered.
        active->SetOpacity(unsigned(opacity));
        active->SetBlendMode(blendMode);
    }
    return layer->DetachBitmap();
}

bool CTavrinDataSource::SetBitmap(CTavrinDoc& document, bool merged)
{
    // On failure m_bitmap is null, so this object offers no formats at all, even if an earlier
    // call had succeeded.
    m_bitmap = MakeCopyBitmap(document, merged);
    if (!m_bitmap) return false;
    m_resolution = document.GetResolution();
    // The flag follows the edit target, so a merged copy made while a mask is the target does not
    // offer the transparent DIB.
    m_transparentDib = document.GetEditTarget() == EditTarget::LayerPixels && document.GetColourMode() == 0 &&
                       document.GetBitsPerChannel() == 8;
    return true;
}

QStringList CTavrinDataSource::formats() const
{
    if (!m_bitmap) return {};
    QStringList list{QString::fromStdString(ClipboardFormats::SelectionMime()), ClipboardFormats::kPng,
                     ClipboardFormats::kBmp};
    if (m_transparentDib) list << QString::fromStdString(ClipboardFormats::TransparentDibMime());
    return list;
}

bool CTavrinDataSource::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant CTavrinDataSource::retrieveData(const QString& mimeType, QMetaType) const
{
    if (!m_bitmap) return {};
    const std::string mime = mimeType.toStdString();
    if (mime == ClipboardFormats::SelectionMime()) return RenderSelection();
    if (mime == ClipboardFormats::kPng) return RenderPicture("PNG");
    if (mime == ClipboardFormats::kBmp) return RenderPicture("BMP");
    // PackedDib::Write copies 4 bytes per pixel, so the bitmap's real layout is tested here and
    // not just the flag.
    if (m_transparentDib && mime == ClipboardFormats::TransparentDibMime() &&
        m_bitmap->GetColourOrder() == Kernel::ColourOrder::BGR && m_bitmap->GetBitsPerPixel() == 32) {
        const std::vector<BYTE> dib = PackedDib::Write(*m_bitmap);
        return QByteArray(reinterpret_cast<const char*>(dib.data()), qsizetype(dib.size()));
    }
    return {};
}

QByteArray CTavrinDataSource::RenderSelection() const
{
    CMemFile file;
    {
        // The inner scope ends the archive before the file's bytes are read.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(m_bitmap.get());
        ar.Flush();
    }
    const std::vector<BYTE>& bytes = file.Data();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray CTavrinDataSource::RenderPicture(const char* format) const
{
    const Kernel::CPtr<LockedBitmap> white = FlattenOnWhite(*m_bitmap);
    if (!white) return {};
    const bool grey = white->GetColourOrder() == Kernel::ColourOrder::Grey;
    QImage image(white->Width(), white->Height(), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    // QImage may pad its rows, so each one is copied separately, with 1 byte per grey pixel or 4
    // per colour pixel.
    for (int y = 0; y < white->Height(); ++y)
        std::memcpy(image.scanLine(y), white->GetRow(y), size_t(white->Width()) * (grey ? 1 : 4));
    // Converts dots per inch to dots per metre, rounded to the nearest whole number: 96 / 0.0254
    // is about 3779.53, and adding 0.5 before truncation gives 3780.
    const int dotsPerMetre = int(m_resolution / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
