#pragma once
// COldCompressed: one compressed block of the older document format, in which documents of
// "Contents" schemas 17 to 19 hold their whole serialised content, and the compressors that
// unpack it (a plain copy, or zlib). Only ever read by the program; the archive form is also
// written so that blocks can be made.
#include "platform/afx/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class COldCompressor {
public:
    virtual ~COldCompressor() = default;
    // The compressed bytes, or none for no source or a failure.
    virtual std::unique_ptr<std::vector<BYTE>> Compress(const std::vector<BYTE>& source) const = 0;
    // Exactly uncompressedSize bytes, or none when the stored bytes do not give that many.
    virtual std::unique_ptr<std::vector<BYTE>> Decompress(const std::vector<BYTE>& stored,
                                                          std::uint32_t uncompressedSize) const = 0;

    // Method 1 or level 1: a plain copy; method 2 or 3: zlib at the level; otherwise none.
    static std::unique_ptr<COldCompressor> Create(int method, int level);
    // The zlib level of a level code: 2 gives 5, 3 to 11 give 1 to 9, others 0.
    static int ZLibLevel(int levelCode);
};

class COldCompressed : public CObject {
    DECLARE_DYNCREATE(COldCompressed)
public:
    static constexpr int kSchema = 10;
    // The largest block content this program unpacks.
    static constexpr std::uint32_t kMaxUncompressedSize = 1u << 30;
    // zlib cannot expand its input by more than this.
    static constexpr std::uint64_t kMaxZLibRatio = 1032;

    COldCompressed() = default;
    // A block holding the object's archive form (its class tag, then its Serialize), packed by
    // the method and level; an empty block when packing fails.
    COldCompressed(CObject& object, int method, int level);

    std::uint32_t GetStoredSize() const { return std::uint32_t(m_data.size()); }
    std::uint32_t GetUncompressedSize() const { return m_uncompressedSize; }
    int GetMethod() const { return m_method; }
    int GetLevel() const { return m_level; }

    // The block layout: schema, uncompressed size, stored size, the stored bytes, method and
    // level (16 bits each). Loading checks the stored size against the bytes left and the
    // uncompressed size against kMaxUncompressedSize and what the stored bytes can give.
    void Serialize(CArchive& ar) override;
    // Reads the object from the unpacked block, whose class tag must name the object's class,
    // with the document as the archive's document. False, and no exception, on any failure.
    bool Extract(CObject& object, void* document) const;

private:
    std::vector<BYTE> m_data;
    std::uint32_t m_uncompressedSize = 0;
    int m_method = 0;
    int m_level = 0;
};
