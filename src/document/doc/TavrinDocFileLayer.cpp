/*
 * Turns a picture file into a new document layer by way of two replaceable services, one that
 * loads the picture and one that adds the finished layer. The services must be set before the
 * first use, otherwise adding a file returns false.
 */
#include "src/document/doc/TavrinDoc.h"

#include "src/document/doc/DocumentFileLayer.h"

#include <algorithm>

namespace {
DocumentFileLayerServices& FileLayerServices()
{
    // Created on first use, so setting the services also works during static initialisation.
    static DocumentFileLayerServices services;
    return services;
}
} // namespace

void SetDocumentFileLayerServices(DocumentFileLayerServices services)
{
    FileLayerServices() = std::move(services);
}

const DocumentFileLayerServices& GetDocumentFileLayerServices()
{
    return FileLayerServices();
}

bool CTavrinDoc::AddFileAsLayer(const std::filesystem::path& path, CPoint position)
{
    const DocumentFileLayerServices& services = FileLayerServices();
    if (!services.loadPicture || !services.addLayer) return false;
    const Kernel::CPtr<LockedBitmap> picture = services.loadPicture(path);
    if (!picture) return false;
    auto layer = std::make_unique<CLayer>();
    if (!layer->SetBitmap(picture.get(), true)) return false;
    // At least as large as the canvas, the picture at the top-left.
    const CSize size(std::max(picture->Width(), GetWidth()), std::max(picture->Height(), GetHeight()));
    // A 300x200 picture on a 200x400 canvas gives a 300x400 layer.
    if (!layer->Resize(size, false, CPoint(0, 0), CPoint(0, 0), RGB(255, 255, 255))) return false;
    layer->ConvertFormat(m_colourMode, m_bitsPerChannel); // false also when the format is already the document's
    layer->SetName(path.filename().string());
    layer->SetBlendMode(0);
    layer->SetOpacity(100);
    MoveLayerTo(*layer, position);
    // Ownership of the layer passes to the service, whose answer becomes the result.
    return services.addLayer(*this, std::move(layer));
}
