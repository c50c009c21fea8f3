#pragma once
// The Layers tree's layer thumbnails, kept between rebuilds by layer id and size, so that a
// rebuild renders only the layers that changed. The tree tells it which layers a document
// update changed (all of them when the update does not say).
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"

#include <QImage>

#include <array>
#include <map>

class CLayer;
class CTavrinDoc;

class CLayerThumbnailCache {
public:
    // The layer's thumbnail at the size, rendered unless kept from before.
    const QImage& Get(CTavrinDoc& document, CLayer& layer, CSize size);
    void Forget(const CLayer& layer);
    void ForgetAll() { m_entries.clear(); }
    // A rebuild starts: afterwards EndRebuild drops what the rebuild did not ask for.
    void BeginRebuild();
    void EndRebuild();

private:
    struct Entry {
        CSize size;
        QImage image;
        bool used = true;
    };
    std::map<std::array<BYTE, 16>, Entry> m_entries;
};
