#pragma once
// The older generation of the native format: a compound file whose "Contents" stream holds
// the document (a header and the document body, whole or in a compressed block, by the
// stream's schema) and whose "Flat" stream holds the flattened image. Only read.
#include "platform/gdi/Bitmap.h"
#include "platform/win/Geometry.h"

#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>

class CArchive;
class CTavrinDoc;
class OCFFStorage;

// The canvas size ahead of the body, read for previews without reading the document.
struct CTavrinDocHeader {
    static constexpr int kSchema = 10;
    CSize size;
    void Serialize(CArchive& ar);
};

class COldNativeDocument {
public:
    static constexpr const char* kContentsStream = "Contents";
    static constexpr const char* kFlatStream = "Flat";
    static constexpr int kContentsSchema = 31;
    // The largest stream this program reads.
    static constexpr std::uint64_t kMaxStreamSize = std::uint64_t(1) << 31;

    explicit COldNativeDocument(CTavrinDoc& document) : m_document(document) {}

    // Reads the storage into the empty document. Archive errors raise the archive exception;
    // a damaged compressed block, an unknown stream schema or a missing "Contents" answer false.
    bool Read(const OCFFStorage& storage);
    // The header of "Contents", or none: schemas 18 and above store one, 16 and below the
    // body's own width and height, 17 nothing.
    static std::unique_ptr<CTavrinDocHeader> ReadDocumentHeader(const OCFFStorage& storage);
    // The stream schema of "Contents", or none when the stream is absent or too short.
    static std::optional<int> ReadStreamSchema(const OCFFStorage& storage);
    // The flattened picture of "Flat", read by an archive with the older layouts on or off;
    // none when absent or damaged.
    static Kernel::CPtr<OndixGDI::CBitmap> ReadFlat(const OCFFStorage& storage, bool olderLayouts);

private:
    CTavrinDoc& m_document;
};
