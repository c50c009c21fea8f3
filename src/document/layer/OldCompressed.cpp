/*
 * Packs an object's archive bytes into one block and turns such a block back into an object. The
 * constructor serialises the object into memory, lets COldCompressor::Create choose a compressor
 * from the method and level, and keeps the result; Serialize moves the block through an archive,
 * and Extract unpacks it and loads an object from it. Extract chooses its compressor from the same
 * pair of numbers, so they must stay with the bytes they packed. A block with no bytes stands for
 * failed packing, and Extract answers false for it.
 */
#include "src/document/layer/OldCompressed.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "platform/schema/OCFF.h"

#include <zlib.h>

IMPLEMENT_DYNCREATE(COldCompressed, CObject)

namespace {

class COldCompressorNone : public COldCompressor {
public:
    std::unique_ptr<std::vector<BYTE>> Compress(const std::vector<BYTE>& source) const override
    {
        return source.empty() ? nullptr : std::make_unique<std::vector<BYTE>>(source);
    }
    std::unique_ptr<std::vector<BYTE>> Decompress(const std::vector<BYTE>& stored,
                                                  std::uint32_t uncompressedSize) const override
    {
        // A plain copy carries no length of its own, so equality with the recorded size is the one
        // sign that the block is whole.
        if (stored.empty() || stored.size() != uncompressedSize) return nullptr;
        return std::make_unique<std::vector<BYTE>>(stored);
    }
};

class COldCompressorZLib : public COldCompressor {
public:
    explicit COldCompressorZLib(int levelCode) : m_level(ZLibLevel(levelCode)) {}

    std::unique_ptr<std::vector<BYTE>> Compress(const std::vector<BYTE>& source) const override
    {
        if (source.empty()) return nullptr;
        // compressBound gives the worst-case packed size, so compress2 cannot run out of room; the
        // buffer is cut to the real length afterwards.
        auto packed = std::make_unique<std::vector<BYTE>>(compressBound(uLong(source.size())));
        uLongf length = uLongf(packed->size());
        if (compress2(packed->data(), &length, source.data(), uLong(source.size()), m_level) != Z_OK) return nullptr;
        packed->resize(length);
        return packed;
    }
    std::unique_ptr<std::vector<BYTE>> Decompress(const std::vector<BYTE>& stored,
                                                  std::uint32_t uncompressedSize) const override
    {
        if (stored.empty() || uncompressedSize == 0) return nullptr;
        auto unpacked = std::make_unique<std::vector<BYTE>>(uncompressedSize);
        uLongf length = uncompressedSize;
        // uncompress takes the room available in length and returns the bytes it produced. Too
        // much data makes it fail, while too little can still return Z_OK, hence the second test.
        if (uncompress(unpacked->data(), &length, stored.data(), uLong(stored.size())) != Z_OK ||
            length != uncompressedSize)
            return nullptr;
        return unpacked;
    }

private:
    int m_level;
};

// The block's content: the class tag, then the object's own archive form.
std::vector<BYTE> OldCompressedContent(CObject& object)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.WriteClass(object.GetRuntimeClass());
    object.Serialize(ar);
    // The archive buffers its writes; without the flush the end of the content could be missing
    // from the detached bytes.
    ar.Flush();
    return file.Detach();
}

} // namespace

std::unique_ptr<COldCompressor> COldCompressor::Create(int method, int level)
{
    // This test comes first, so level 1 overrides the method: method 3 with level 1 is a plain
    // copy.
    if (method == 1 || level == 1) return std::make_unique<COldCompressorNone>();
    if (method == 2 || method == 3) return std::make_unique<COldCompressorZLib>(level);
    return nullptr;
}

int COldCompressor::ZLibLevel(int levelCode)
{
    // Level 0 is still a zlib stream, only without compression, so code 12 gives data that must go
    // through uncompress like the rest.
    if (levelCode == 2) return 5;
    return levelCode >= 3 && levelCode <= 11 ? levelCode - 2 : 0;
}

COldCompressed::COldCompressed(CObject& object, int method, int level) : m_method(method), m_level(level)
{
    const std::vector<BYTE> content = OldCompressedContent(object);
    const std::unique_ptr<COldCompressor> compressor = COldCompressor::Create(method, level);
    std::unique_ptr<std::vector<BYTE>> packed = compressor ? compressor->Compress(content) : nullptr;
    // Leaving here keeps the block empty with size 0, although the method and level are already
    // set. The limit also guarantees that the size fits the 32-bit field.
    if (!packed || content.size() > kMaxUncompressedSize) return;
    m_data = std::move(*packed);
    m_uncompressedSize = std::uint32_t(content.size());
}

void COldCompressed::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        ar << DWORD(m_uncompressedSize) << DWORD(m_data.size());
        ar.Write(m_data.data(), UINT(m_data.size()));
        ar << WORD(m_method) << WORD(m_level);
        return;
    }
    // The old bytes go first and the new fields are set only after the last read, so a load that
    // throws leaves a block that Extract refuses.
    m_data.clear();
    DWORD uncompressed = 0, stored = 0;
    ar >> uncompressed >> stored;
    // Checked before the buffer is allocated, so a damaged size cannot ask for gigabytes. The
    // extra four bytes are the method and level.
    ar.EnsureAvailable(ULONGLONG(stored) + 2 * sizeof(WORD));
    // Ten stored bytes allow at most 10 * 1032 = 10320 unpacked ones; the product is 64-bit so
    // that a large stored size cannot wrap.
    if (uncompressed > kMaxUncompressedSize || uncompressed > std::uint64_t(stored) * kMaxZLibRatio)
        throw CArchiveException(CArchiveException::genericException);
    std::vector<BYTE> data(stored);
    ar.ReadExact(data.data(), data.size());
    WORD method = 0, level = 0;
    ar >> method >> level;
    m_data = std::move(data);
    m_uncompressedSize = uncompressed;
    m_method = method;
    m_level = level;
}

bool COldCompressed::Extract(CObject& object, void* document) const
{
    if (m_data.empty() || m_uncompressedSize == 0) return false;
    const std::unique_ptr<COldCompressor> compressor = COldCompressor::Create(m_method, m_level);
    if (!compressor) return false;
    std::unique_ptr<std::vector<BYTE>> content = compressor->Decompress(m_data, m_uncompressedSize);
    if (!content) return false;
    try {
        CMemFile file(std::move(*content));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = document;
        ar.ReadClass(object.GetRuntimeClass());
        // The object is loaded in place, so a false answer after this point can leave it partly
        // filled.
        object.Serialize(ar);
        return true;
    } catch (const CException&) {
        return false;
    }
}
