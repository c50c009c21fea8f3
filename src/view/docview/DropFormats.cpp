/*
 * Turns drag packages into bytes and back. Both formats open with the same header of magic,
 * version, process and document; the layers form adds a count, the items and the anchor. Writer
 * and Reader mirror each other, so a field added or moved in Encode needs the same change in
 * Decode and a new version. Decode checks only the form; comparing the process with
 * ThisProcessToken is left to the receiver.
 */
#include "src/view/docview/DropFormats.h"

#include "platform/ui/core/RegisteredNames.h"

#include <cstring>

namespace {

// The letters come out in reading order on a little-endian machine: 0x444C4C4F is stored as 4F 4C
// 4C 44.
constexpr std::uint32_t kLayersMagic = 0x444C4C4F; // "OLLD"
constexpr std::uint32_t kMarqueeMagic = 0x514D4C4F; // "OLMQ"
constexpr std::uint32_t kVersion = 1;
// Bounds the count before it is multiplied or used to allocate: at most 100000 items of 24 bytes.
constexpr std::uint32_t kMaxItems = 100000;

class Writer {
public:
    // Numbers go out in the machine's own byte order, and Reader takes them back the same way.
    void U32(std::uint32_t v) { m_bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void I32(LONG v) { m_bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void Guid(const GUID& g)
    {
        const auto bytes = g.ToBytes();
        m_bytes.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    void Point(CPoint p)
    {
        I32(p.x);
        I32(p.y);
    }
    // Empties the writer, so it comes last.
    QByteArray Take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Reads from the front; every read fails once the bytes run out.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}
    bool U32(std::uint32_t& v) { return Raw(&v, sizeof v); }
    bool I32(LONG& v) { return Raw(&v, sizeof v); }
    bool Guid(GUID& g)
    {
        BYTE bytes[16];
        if (!Raw(bytes, sizeof bytes)) return false;
        g = GUID::FromBytes(bytes);
        return true;
    }
    // A failed read of y leaves x already overwritten, so the point counts only when this returns
    // true.
    bool Point(CPoint& p) { return I32(p.x) && I32(p.y); }
    qsizetype Remaining() const { return m_bytes.size() - m_offset; }

private:
    bool Raw(void* out, size_t size)
    {
        // Checked before copying; a failed read neither writes to the target nor moves the offset.
        if (Remaining() < qsizetype(size)) return false;
        std::memcpy(out, m_bytes.constData() + m_offset, size);
        m_offset += qsizetype(size);
        return true;
    }
    // A reference, not a copy: the byte array must outlive the reader.
    const QByteArray& m_bytes;
    qsizetype m_offset = 0;
};

bool ReadHeader(Reader& reader, std::uint32_t magic, GUID& process, GUID& document)
{
    std::uint32_t readMagic = 0, version = 0;
    // Evaluated left to right, so foreign data stops at the magic and the ids are read only for
    // version 1.
    return reader.U32(readMagic) && readMagic == magic && reader.U32(version) && version == kVersion &&
           reader.Guid(process) && reader.Guid(document);
}

} // namespace

QByteArray LayerDragPackage::Encode() const
{
    Writer writer;
    writer.U32(kLayersMagic);
    writer.U32(kVersion);
    writer.Guid(process);
    writer.Guid(document);
    writer.U32(std::uint32_t(items.size()));
    for (const Item& item : items) {
        writer.Guid(item.layer);
        writer.Point(item.position);
    }
    writer.Point(anchor);
    return writer.Take();
}

std::optional<LayerDragPackage> LayerDragPackage::Decode(const QByteArray& bytes)
{
    Reader reader(bytes);
    LayerDragPackage package;
    std::uint32_t count = 0;
    if (!ReadHeader(reader, kLayersMagic, package.process, package.document) || !reader.U32(count) ||
        count > kMaxItems)
        return std::nullopt;
    // Each item is an id and a point; the anchor follows them. Nothing may be left over.
    constexpr qsizetype kItemSize = 16 + 8;
    // Two items need 2 * 24 + 8 = 56 bytes here. Testing this before the resize keeps a false
    // count from allocating memory that no data backs. The sizes assume a LONG of four bytes.
    if (reader.Remaining() != qsizetype(count) * kItemSize + 8) return std::nullopt;
    package.items.resize(count);
    for (Item& item : package.items)
        if (!reader.Guid(item.layer) || !reader.Point(item.position)) return std::nullopt;
    if (!reader.Point(package.anchor)) return std::nullopt;
    return package;
}

QByteArray MarqueeDragPackage::Encode() const
{
    Writer writer;
    writer.U32(kMarqueeMagic);
    writer.U32(kVersion);
    writer.Guid(process);
    writer.Guid(document);
    return writer.Take();
}

std::optional<MarqueeDragPackage> MarqueeDragPackage::Decode(const QByteArray& bytes)
{
    Reader reader(bytes);
    MarqueeDragPackage package;
    // The marquee form is the header alone, 4 + 4 + 16 + 16 = 40 bytes, and one byte more is
    // refused.
    if (!ReadHeader(reader, kMarqueeMagic, package.process, package.document) || reader.Remaining() != 0)
        return std::nullopt;
    return package;
}

const GUID& ThisProcessToken()
{
    // Created at the first call; later calls return the same token, which lets a package be
    // recognised as this process's own.
    static const GUID token = GUID::Create();
    return token;
}

const std::string& LayersMimeType()
{
    static const std::string type = ClipboardFormatMimeType(RegisterClipboardFormat("Ondix Lumivex Layers"));
    return type;
}

const std::string& MarqueeMimeType()
{
    static const std::string type = ClipboardFormatMimeType(RegisterClipboardFormat("Ondix Lumivex Marquee"));
    return type;
}
