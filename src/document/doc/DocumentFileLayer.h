#pragma once
// What adding a picture file to a document as a layer needs from the program's higher
// parts: reading the file into layer pixels, and running the add-layer command as one undo
// step. The program installs both at start-up; without them a document adds no files.
#include "src/util/bitmap/LockedBitmap.h"

#include <filesystem>
#include <functional>
#include <memory>

class CLayer;
class CTavrinDoc;

struct DocumentFileLayerServices {
    // The picture as 32-bit colour with alpha, or null when it cannot be read.
    std::function<Kernel::CPtr<LockedBitmap>(const std::filesystem::path&)> loadPicture;
    // Adds the layer to the document as one undo step named "New Layer"; false when not added.
    std::function<bool(CTavrinDoc&, std::unique_ptr<CLayer>)> addLayer;
};

void SetDocumentFileLayerServices(DocumentFileLayerServices services);
const DocumentFileLayerServices& GetDocumentFileLayerServices();
