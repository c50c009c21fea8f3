#pragma once
// CNativeDocument: a document in the program's own file format (".Vxd"): a compression
// archive holding the property forks "document" and "Layer", the layers' pictures as streams
// beside them ("streams/<n>.png", which the forks name; files of older versions hold them in
// the fork, and both open), the composite "flattened.png" and a preview, "preview.jpg" for a
// still picture or "preview.gif" for an animation. Pictures are stored without a second
// deflate.
//
// A document of one opaque background layer that covers the canvas, in 8-bit RGB, and whose
// composite is exactly that layer's pixels (shown, 100 %, Normal, no mask, effects or blend
// ranges), keeps its pixels only in "flattened.png" (the single-layer shortcut); reading
// gives them back.
//
// Saving to a file goes through the store's atomic replacement (SaveToFile); LoadFromArchive
// reads into a document that has been emptied. Everything taken from the file is checked: a
// damaged file is refused (false) and leaves the document to be emptied by the caller.
#include "platform/gdi/Bitmap.h"
#include "src/document/store/CompArchive.h"

#include <string_view>

class CLayer;
class LockedBitmap;
class CTavrinDoc;
class IClassProperty;

class CNativeDocument : public CompArchive {
public:
    static constexpr std::string_view kExtension = ".Vxd";
    static constexpr const char* kDocumentFork = "document";
    static constexpr const char* kLayerFork = "Layer";
    static constexpr const char* kFlattenedEntry = "flattened.png";
    static constexpr const char* kStillPreviewEntry = "preview.jpg";
    static constexpr const char* kAnimationPreviewEntry = "preview.gif";

    explicit CNativeDocument(CTavrinDoc& document) : m_document(document) {}

    // A lone raster layer stored without pixels takes the flattened image (opaque white of its
    // size without one), converted to the document's format; a layer that gets no pixels is
    // removed and the answer is false.
    static bool RestoreSingleLayerBitmap(CTavrinDoc& document, const OndixGDI::CBitmap* flattened);
    // The document's only layer when it is a raster layer still without pixels; else null.
    static CLayer* LoneLayerWithoutPixels(CTavrinDoc& document);

    // True when the path ends with the native extension, compared without regard to case.
    static bool HasNativeExtension(const std::filesystem::path& path);
    // True when the document's only layer travels as "flattened.png" alone.
    bool UsesSingleLayerShortcut() const;

protected:
    bool WriteProperties(OCClassPropertySession& session) override;
    bool ReadProperties(OCClassPropertySession& session) override;

private:
    // Writing (NativeDocumentWrite.cpp).
    bool WriteDocumentProperties(IClassProperty& fork) const;
    bool WriteLayers(IClassProperty& fork) const;
    // The entries beside the forks; each sets the archive's error when it fails. The preview is
    // reduced from the flattened picture when the document writes one (null otherwise).
    void SavePreviewToArchive(OCCompressionArchive& archive, LockedBitmap* flattened) const;
    void SaveFlattenedToArchive(OCCompressionArchive& archive, const LockedBitmap* flattened) const;

    // Reading (NativeDocumentRead.cpp); false for values no document can have.
    bool ReadDocumentProperties(OCClassPropertySession& session);
    void ReadLayers(IClassProperty* fork);
    // "flattened.png" of the archive being read, decoded; null when absent or unreadable.
    // Only the single-layer shortcut needs it, so it is read then.
    Kernel::CPtr<OndixGDI::CBitmap> ReadFlattenedImage() const;


    CTavrinDoc& m_document;
    OCCompressionArchive* m_archive = nullptr; // while reading
};
