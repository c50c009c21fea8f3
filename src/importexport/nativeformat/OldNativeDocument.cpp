/*
 * Reads the older compound-file documents. Read takes the number at the start of "Contents" and
 * chooses by it between a plain body, a compressed block and a body without header, then fills the
 * document given to the constructor. If that leaves a lone raster layer without pixels, the "Flat"
 * picture supplies them through the helpers of CNativeDocument. The static methods need no
 * document and answer none on failure, while archive errors inside Read pass on to the caller.
 */
#include "src/importexport/nativeformat/OldNativeDocument.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCFFStorage.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/OldCompressed.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/nativeformat/NativeDocument.h"

namespace {

// Stream schemas: 20 and above hold the header and the body, 18 and 19 the header and a
// compressed body, 17 a compressed body only, 16 and below the body alone.
constexpr int kPlainBodySince = 20;
constexpr int kHeaderSince = 18;
constexpr int kCompressedOnly = 17;

} // namespace

void CTavrinDocHeader::Serialize(CArchive& ar)
{
    // The header carries a schema number of its own, apart from the one that starts the stream, so
    // it takes twelve bytes: schema, width and height.
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        ar << LONG(size.cx) << LONG(size.cy);
        return;
    }
    LONG width = 0, height = 0;
    ar >> width >> height;
    size = CSize(width, height);
}

bool COldNativeDocument::Read(const OCFFStorage& storage)
{
    std::optional<std::vector<BYTE>> contents = storage.ReadStream(kContentsStream, kMaxStreamSize);
    if (!contents) return false;
    CMemFile file(std::move(*contents));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = static_cast<CObject*>(&m_document);
    int schema = 0;
    ar >> schema;
    if (schema > kContentsSchema) return false;
    if (schema >= kPlainBodySince) {
        // The header is read into a temporary just to move the archive past its bytes to the body.
        CTavrinDocHeader().Serialize(ar);
        m_document.Serialize(ar);
    } else if (schema >= kCompressedOnly) {
        if (schema >= kHeaderSince) CTavrinDocHeader().Serialize(ar);
        COldCompressed block;
        block.Serialize(ar);
        if (!block.Extract(m_document, &m_document)) return false;
    } else {
        // Here the number already taken as the schema belongs to the body itself, so the body is
        // read from the stream's beginning.
        file.Seek(0, CFile::begin);
        m_document.Serialize(ar);
    }
    if (!CNativeDocument::LoneLayerWithoutPixels(m_document)) return true; // no use for the flattened picture
    const Kernel::CPtr<OndixGDI::CBitmap> flattened = ReadFlat(storage, false);
    return CNativeDocument::RestoreSingleLayerBitmap(m_document, flattened.get());
}

Kernel::CPtr<OndixGDI::CBitmap> COldNativeDocument::ReadFlat(const OCFFStorage& storage, bool olderLayouts)
{
    std::optional<std::vector<BYTE>> bytes = storage.ReadStream(kFlatStream, kMaxStreamSize);
    if (!bytes) return nullptr;
    try {
        CMemFile file(std::move(*bytes));
        CArchive ar(&file, CArchive::load);
        ar.SetOldO2DReadCompatability(olderLayouts);
        ar.SetOldOCReadCompatability(olderLayouts);
        int schema = 0;
        OCFF::SerializeSchema(ar, schema);
        Kernel::CPtr<OndixGDI::CBitmap> image;
        return CLumivexFilterManager::GetInstance()->SerializeImage(ar, image, OndixGDI::GUID_FilterPNG) ? image
                                                                                                          : nullptr;
    } catch (const CException&) {
        return nullptr; // the picture is optional: its failure is not the read's
    }
}

std::optional<int> COldNativeDocument::ReadStreamSchema(const OCFFStorage& storage)
{
    const std::optional<std::vector<BYTE>> start = storage.ReadStreamStart(kContentsStream, sizeof(LONG));
    if (!start || start->size() < sizeof(LONG)) return std::nullopt;
    // The bytes are stored lowest first: 1F 00 00 00 gives 31. Going through LONG keeps the sign,
    // so FF FF FF FF gives -1.
    return int(LONG(DWORD((*start)[0]) | DWORD((*start)[1]) << 8 | DWORD((*start)[2]) << 16 | DWORD((*start)[3]) << 24));
}

std::unique_ptr<CTavrinDocHeader> COldNativeDocument::ReadDocumentHeader(const OCFFStorage& storage)
{
    // The schema and at most the header's twelve bytes after it.
    constexpr std::uint64_t kHeaderBytes = 16;
    // Sixteen bytes are four for the stream's schema and twelve for the header, which spares a
    // preview from loading the whole stream. If the stream is shorter, the archive raises its
    // exception and the answer is none.
    std::optional<std::vector<BYTE>> contents = storage.ReadStreamStart(kContentsStream, kHeaderBytes);
    if (!contents) return nullptr;
    try {
        CMemFile file(std::move(*contents));
        CArchive ar(&file, CArchive::load);
        int schema = 0;
        ar >> schema;
        auto header = std::make_unique<CTavrinDocHeader>();
        if (schema >= kHeaderSince) {
            header->Serialize(ar);
        } else if (schema == kCompressedOnly) {
            // With schema 17 the size lies inside the compressed block, out of reach of these few
            // bytes.
            return nullptr;
        } else {
            LONG width = 0, height = 0;
            ar >> width >> height;
            header->size = CSize(width, height);
        }
        return header;
    } catch (const CException&) {
        return nullptr;
    }
}
