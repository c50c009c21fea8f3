/*
 * Turns a bitmap-valued parameter into a flat byte form and back, and compares two of them by
 * content. The form is a 16-byte header with width, height, bits per pixel and colour order, then
 * the rows in order without padding. ToBytes and FromBytes mirror each other, and Serialize puts
 * the byte count in front for the archive. An empty map is zero bytes.
 */
#include "platform/schema/ParamMap.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/MemoryBaseBitmap.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kPmHeaderBytes = 16;

// Low byte first whatever the machine's order: 300 becomes 2C 01 00 00.
void PmPut(std::vector<BYTE>& bytes, int value)
{
    const auto v = std::uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(BYTE(v >> shift));
}

// Reads four bytes from at without a bounds check, so the caller tests the length first, as
// FromBytes does with the header size.
int PmTake(const std::vector<BYTE>& bytes, size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + size_t(i)];
    return int(v);
}

size_t PmRowBytes(const Kernel::CBaseBitmap& bitmap) { return size_t(bitmap.Width()) * size_t(bitmap.GetBytesPerPixel()); }

} // namespace

CParamMap::CParamMap(Kernel::CPtr<Kernel::CBaseBitmap> bitmap) : m_bitmap(std::move(bitmap)) {}

bool CParamMap::operator==(const CParamMap& other) const
{
    if (!*this || !other) return !*this && !other;
    const Kernel::CBaseBitmap& a = *m_bitmap;
    const Kernel::CBaseBitmap& b = *other.m_bitmap;
    if (&a == &b) return true;
    if (a.GetSize() != b.GetSize() || a.GetBitsPerPixel() != b.GetBitsPerPixel() || a.GetColourOrder() != b.GetColourOrder())
        return false;
    // Compared row by row over the pixel bytes alone, so padding at row ends has no say.
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), PmRowBytes(a)) != 0) return false;
    return true;
}

std::vector<BYTE> CParamMap::ToBytes() const
{
    std::vector<BYTE> bytes;
    if (!*this) return bytes;
    const Kernel::CBaseBitmap& bitmap = *m_bitmap;
    bytes.reserve(kPmHeaderBytes + PmRowBytes(bitmap) * size_t(bitmap.Height()));
    for (int value : {bitmap.Width(), bitmap.Height(), bitmap.GetBitsPerPixel(), bitmap.GetColourOrder()}) PmPut(bytes, value);
    for (int y = 0; y < bitmap.Height(); ++y) bytes.insert(bytes.end(), bitmap.GetRow(y), bitmap.GetRow(y) + PmRowBytes(bitmap));
    return bytes;
}

std::optional<CParamMap> CParamMap::FromBytes(const std::vector<BYTE>& bytes)
{
    if (bytes.empty()) return CParamMap();
    if (bytes.size() < kPmHeaderBytes) return std::nullopt;
    const int width = PmTake(bytes, 0), height = PmTake(bytes, 4), bits = PmTake(bytes, 8), order = PmTake(bytes, 12);
    const Kernel::PixelLayout layout = Kernel::GetPixelLayout(order, bits);
    if (width < 1 || height < 1 || !layout.IsValid() || layout.BytesPerPixel() * 8 != bits) return std::nullopt;
    const std::uint64_t rowBytes = std::uint64_t(width) * std::uint64_t(layout.BytesPerPixel());
    const std::uint64_t pixelBytes = rowBytes * std::uint64_t(height);
    // The division shows whether the product wrapped. The size must match exactly: a 2 by 2 map at
    // 24 bits is 16 + 12 = 28 bytes. Done before Create, so a header cannot ask for more pixels
    // than the data holds.
    if (pixelBytes / rowBytes != std::uint64_t(height) || bytes.size() - kPmHeaderBytes != pixelBytes) return std::nullopt;
    Kernel::CPtr<Kernel::CBaseBitmap> bitmap = new Kernel::CMemoryBaseBitmap;
    if (!bitmap->Create(width, height, bits, order, 0)) return std::nullopt;
    const BYTE* row = bytes.data() + kPmHeaderBytes;
    for (int y = 0; y < height; ++y, row += rowBytes) std::copy_n(row, rowBytes, bitmap->GetRow(y));
    return CParamMap(std::move(bitmap));
}

void OCFF::Serialize(CArchive& ar, CParamMap& map)
{
    if (ar.IsStoring()) {
        const std::vector<BYTE> bytes = map.ToBytes();
        ar << DWORD(bytes.size());
        if (!bytes.empty()) ar.Write(bytes.data(), UINT(bytes.size()));
        return;
    }
    DWORD count = 0;
    ar >> count;
    ar.EnsureAvailable(count);
    std::vector<BYTE> bytes(count);
    if (count) ar.ReadExact(bytes.data(), count);
    std::optional<CParamMap> read = CParamMap::FromBytes(bytes);
    if (!read) throw CArchiveException(CArchiveException::genericException);
    // Reached only when the bytes decoded; on the exception the caller's map keeps its old value.
    map = std::move(*read);
}
