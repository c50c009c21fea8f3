/*
 * Renders thumbnails on demand and sweeps out old ones by mark: BeginRebuild clears the marks, Get
 * sets one, EndRebuild erases what stayed unmarked.
 */
#include "src/panels/layers/LayerThumbnailCache.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/thumbnails/PanelThumbnails.h"

const QImage& CLayerThumbnailCache::Get(CTavrinDoc& document, CLayer& layer, CSize size)
{
    Entry& entry = m_entries[layer.GetId().ToBytes()];
    // One entry holds one size, so asking for another size renders again and overwrites the image.
    if (entry.image.isNull() || entry.size != size) {
        entry.image = LayerThumbnail(document, layer, size);
        entry.size = size;
    }
    entry.used = true;
    return entry.image;
}

void CLayerThumbnailCache::Forget(const CLayer& layer)
{
    m_entries.erase(layer.GetId().ToBytes());
}

void CLayerThumbnailCache::BeginRebuild()
{
    for (auto& [id, entry] : m_entries) entry.used = false;
}

void CLayerThumbnailCache::EndRebuild()
{
    std::erase_if(m_entries, [](const auto& item) { return !item.second.used; });
}
