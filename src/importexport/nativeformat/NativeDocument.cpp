#include "src/importexport/nativeformat/NativeDocument.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/PngCodec.h"
#include "platform/raster/BlendMode.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"

#include <algorithm>
#include <cctype>

namespace {
OCCompressionArchive* ArchiveOf(const OCClassPropertySession& session)
{
    return session.GetMarshall() ? session.GetMarshall()->GetArchive() : nullptr;
}

// Whether the layer, alone in a document, composites to exactly its own pixels: drawn, at full
// opacity in Normal mode into every channel, with nothing that hides, blends or adds to them.
bool CompositesToItsOwnPixels(const CLayer& layer)
{
    return layer.IsVisible() && !layer.GetClipToLayerBelow() && layer.GetOpacity() == 100 &&
           layer.GetBlendMode() == BlendMode::Normal && !(layer.IsMaskEnabled() && layer.GetMask()) &&
           !layer.IsVectorMaskEnabled() && !layer.IsAnyEffectEnabled() && !layer.GetBlendRanges().IsActive() &&
           layer.GetColourChannelMask() == 7;
}
} // namespace

bool CNativeDocument::HasNativeExtension(const std::filesystem::path& path)
{
    const std::string extension = path.extension().string();
    return std::equal(extension.begin(), extension.end(), kExtension.begin(), kExtension.end(),
                      [](char a, char b) { return std::tolower(BYTE(a)) == std::tolower(BYTE(b)); });
}

bool CNativeDocument::UsesSingleLayerShortcut() const
{
    const CLayer* layer = m_document.GetLayer(0);
    return m_document.GetLayerCount() == 1 && m_document.GetColourMode() == ColourMode::RGB &&
           m_document.GetBitsPerChannel() == 8 && m_document.IsBackgroundLayer(layer) && layer->GetBitmap() &&
           layer->GetBounds() == m_document.GetCanvasRect() && m_document.GetWriteFlattened() &&
           CompositesToItsOwnPixels(*layer);
}

bool CNativeDocument::WriteProperties(OCClassPropertySession& session)
{
    OCCompressionArchive* archive = ArchiveOf(session);
    if (!archive) return false;
    session.SetOwnerDocument(&m_document);
    if (!WriteDocumentProperties(*session.OpenFork(kDocumentFork)) || !WriteLayers(*session.OpenFork(kLayerFork)))
        return false;
    // The composite is drawn once, for the flattened entry and the preview both.
    const Kernel::CPtr<LockedBitmap> flattened =
        m_document.GetWriteFlattened() ? CDocumentFlattener(&m_document).FlattenOnWhite(true, true) : nullptr;
    SavePreviewToArchive(*archive, flattened.get());
    if (!archive->HasError()) SaveFlattenedToArchive(*archive, flattened.get());
    return true;
}

bool CNativeDocument::ReadProperties(OCClassPropertySession& session)
{
    session.SetOwnerDocument(&m_document);
    m_archive = ArchiveOf(session);
    // Layers' pictures are decoded one after another through one buffer.
    const OndixGDI::Png::CDecodeBufferScope decodeBuffer;
    const bool read = ReadDocumentProperties(session);
    m_archive = nullptr;
    return read;
}
