/*
 * Writes filled polygons as a 16-bit Windows metafile and reads them back. Begin starts the record
 * list with the window set-up, AddPolygon appends the drawing records, and ToRaw puts both headers
 * in front and the end record behind, leaving the object unchanged. A successful Begin has to come
 * first. ReadPolygons is independent of that state: it walks raw bytes record by record and keeps
 * the window extent, the brush colour and the polygons.
 */
#include "platform/gdi/metafile/Metafile.h"

#include <algorithm>

namespace OndixGDI {
namespace {
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint16_t kUnitsPerInch = 96;
constexpr std::size_t kPlaceableBytes = 22, kHeaderBytes = 18;
constexpr std::uint16_t kSetMapMode = 0x0103, kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C,
                        kCreatePen = 0x02FA, kCreateBrush = 0x02FC, kSelectObject = 0x012D, kDeleteObject = 0x01F0,
                        kPolygon = 0x0324, kEndOfFile = 0x0000;
constexpr std::uint16_t kAnisotropic = 8;
// Object table slots: the pen and brush of a polygon, deleted after it.
constexpr std::uint16_t kPenSlot = 0, kBrushSlot = 1, kObjects = 2;
constexpr std::size_t kMaxPolygonPoints = 32767;

// A COLORREF takes two record words: the low one holds red and green, the high one blue.
std::uint16_t Lo(COLORREF c) { return std::uint16_t(c & 0xFFFF); }
std::uint16_t Hi(COLORREF c) { return std::uint16_t(c >> 16); }

void PutWord(std::vector<BYTE>& out, std::uint16_t w)
{
    out.push_back(BYTE(w & 0xFF));
    out.push_back(BYTE(w >> 8));
}

void PutDword(std::vector<BYTE>& out, std::uint32_t d)
{
    PutWord(out, std::uint16_t(d & 0xFFFF));
    PutWord(out, std::uint16_t(d >> 16));
}

// Built byte by byte, so the data may be unaligned and the host's byte order does not matter.
std::uint16_t Word(const BYTE* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Dword(const BYTE* p) { return Word(p) | (std::uint32_t(Word(p + 2)) << 16); }
std::int16_t Signed(const BYTE* p) { return std::int16_t(Word(p)); }
} // namespace

bool CMetafile::Begin(CSize size)
{
    // The old records go before the size is checked, so a refused Begin also discards the earlier
    // picture.
    m_records.clear();
    m_largestRecord = 0;
    m_begun = size.cx >= 1 && size.cy >= 1 && size.cx <= kMaxExtent && size.cy <= kMaxExtent;
    if (!m_begun) return false;
    m_size = size;
    Record(kSetMapMode, {kAnisotropic});
    Record(kSetWindowOrg, {0, 0}); // y, then x
    // Window records take their parameters in reverse, height before width; polygon points are
    // written x first.
    Record(kSetWindowExt, {std::uint16_t(size.cy), std::uint16_t(size.cx)});
    return true;
}

void CMetafile::Record(std::uint16_t function, const std::vector<std::uint16_t>& parameters)
{
    // The size counts its own two words and the function word, so a record with one parameter is 4
    // words long.
    const std::uint32_t words = 3 + std::uint32_t(parameters.size());
    m_records.push_back(std::uint16_t(words & 0xFFFF));
    m_records.push_back(std::uint16_t(words >> 16));
    m_records.push_back(function);
    m_records.insert(m_records.end(), parameters.begin(), parameters.end());
    m_largestRecord = std::max(m_largestRecord, words);
}

bool CMetafile::AddPolygon(const std::vector<CPoint>& points, COLORREF colour)
{
    if (!m_begun || points.size() > kMaxPolygonPoints) return false;
    const auto outside = [](CPoint p) { return p.x < -32768 || p.x > 32767 || p.y < -32768 || p.y > 32767; };
    // All checks come before the first Record call, so a refused polygon leaves no half-written
    // group behind.
    if (std::any_of(points.begin(), points.end(), outside)) return false;
    // A player puts a new object in the lowest free slot. Creating the pen first therefore gives
    // it slot 0 and the brush slot 1, and the two deletes at the end free both for the next
    // polygon.
    Record(kCreatePen, {0 /* solid */, 1, 0, Lo(colour), Hi(colour)});
    Record(kSelectObject, {kPenSlot});
    Record(kCreateBrush, {0 /* solid */, Lo(colour), Hi(colour), 0});
    Record(kSelectObject, {kBrushSlot});
    std::vector<std::uint16_t> parameters{std::uint16_t(points.size())};
    for (const CPoint p : points) {
        // The cast keeps the two's complement bits: -1 is stored as 0xFFFF, and Signed turns it
        // back into -1.
        parameters.push_back(std::uint16_t(std::int16_t(p.x)));
        parameters.push_back(std::uint16_t(std::int16_t(p.y)));
    }
    Record(kPolygon, parameters);
    Record(kDeleteObject, {kPenSlot});
    Record(kDeleteObject, {kBrushSlot});
    return true;
}

std::vector<BYTE> CMetafile::ToRaw() const
{
    std::vector<BYTE> out;
    if (!m_begun) return out;
    // The placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    const std::uint16_t placeable[] = {std::uint16_t(kPlaceableKey & 0xFFFF), std::uint16_t(kPlaceableKey >> 16), 0, 0, 0,
                                       std::uint16_t(m_size.cx), std::uint16_t(m_size.cy), kUnitsPerInch, 0, 0};
    // The checksum is the exclusive or of the ten words before it.
    std::uint16_t checksum = 0;
    for (std::uint16_t w : placeable) {
        PutWord(out, w);
        checksum ^= w;
    }
    PutWord(out, checksum);
    const std::uint32_t records = std::uint32_t(m_records.size()) + 3; // with the end-of-file record
    PutWord(out, 1);                                                  // in memory
    PutWord(out, kHeaderBytes / 2);
    PutWord(out, 0x0300);
    // The file size is in words and leaves out the placeable header. After Begin alone it is 9 for
    // the header, 14 for the three records and 3 for the end record: 26.
    PutDword(out, std::uint32_t(kHeaderBytes / 2) + records);
    PutWord(out, kObjects);
    PutDword(out, std::max<std::uint32_t>(m_largestRecord, 3));
    PutWord(out, 0);
    for (std::uint16_t w : m_records) PutWord(out, w);
    PutDword(out, 3);
    PutWord(out, kEndOfFile);
    return out;
}

bool CMetafile::ReadPolygons(const BYTE* data, std::size_t size, CSize& extent, std::vector<Polygon>& polygons)
{
    // On failure the polygons read so far stay in the vector, so its contents count only when true
    // is returned.
    polygons.clear();
    std::size_t at = 0;
    // The placeable header is optional; without its key the standard header is expected at offset
    // 0.
    if (size >= kPlaceableBytes && Dword(data) == kPlaceableKey) at = kPlaceableBytes;
    if (size < at + kHeaderBytes || Word(data + at + 2) != kHeaderBytes / 2) return false;
    at += kHeaderBytes;
    COLORREF brushes[kObjects] = {};
    COLORREF current = 0;
    extent = CSize();
    while (at + 6 <= size) {
        const std::uint32_t words = Dword(data + at);
        const std::uint16_t function = Word(data + at + 4);
        // A size below 3 could not cover the record's own head, and 0 would keep the loop in
        // place. Dividing the remaining bytes avoids doubling an untrusted count.
        if (words < 3 || words > (size - at) / 2) return false;
        const BYTE* p = data + at + 6;
        const std::size_t parameterBytes = std::size_t(words) * 2 - 6;
        switch (function) {
        case kEndOfFile: return true;
        case kSetWindowExt:
            if (parameterBytes < 4) return false;
            extent = CSize(Signed(p + 2), Signed(p));
            break;
        case kCreateBrush:
            if (parameterBytes < 6) return false;
            // The colour follows the style word. The brush is filed under slot 1, where
            // AddPolygon's order of creation puts it.
            brushes[kBrushSlot] = Word(p + 2) | (COLORREF(Word(p + 4)) << 16);
            break;
        case kSelectObject:
            if (parameterBytes < 2) return false;
            // Selecting the pen's slot leaves the fill colour as it was.
            if (Word(p) == kBrushSlot) current = brushes[kBrushSlot];
            break;
        case kPolygon: {
            if (parameterBytes < 2) return false;
            const std::size_t count = Word(p);
            // Checked before any point is read: 3 points need 2 + 12 = 14 parameter bytes.
            if (parameterBytes < 2 + count * 4) return false;
            Polygon polygon{current, {}};
            for (std::size_t i = 0; i < count; ++i)
                polygon.points.emplace_back(Signed(p + 2 + i * 4), Signed(p + 4 + i * 4));
            polygons.push_back(std::move(polygon));
            break;
        }
        // Other records are stepped over by their size.
        default: break;
        }
        at += std::size_t(words) * 2;
    }
    return false; // no end-of-file record
}

} // namespace OndixGDI
