/*
 * Holds a texture as a shared array of pixels and converts it to and from bitmaps, archives and
 * property lists. Both readers fill a new array on the side and set width, height and pixels
 * together once the checks have passed, so refused data leaves the texture as it was. Copies that
 * share the former array keep it, since the pointer is replaced and the pixels are not written
 * over.
 */
#include "src/effects/FXTextureBitmap.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/PropertyList.h"
#include "src/util/bitmap/LockedLTB.h"

#include <cstring>

namespace {
// The limit on the sides also keeps the byte count within the UINT that the archive calls take:
// 4096 x 4096 x 4 is 67,108,864.
bool IsUsableTextureSize(long long width, long long height)
{
    return width >= 1 && height >= 1 && width <= CFXTextureBitmap::kMostSide && height <= CFXTextureBitmap::kMostSide;
}
} // namespace

CFXTextureBitmap CFXTextureBitmap::FromBitmap(const Kernel::CBaseBitmap& bitmap)
{
    CFXTextureBitmap texture;
    const int order = bitmap.GetColourOrder();
    if (bitmap.GetBitsPerPixel() != 32 || !IsUsableTextureSize(bitmap.Width(), bitmap.Height()) ||
        (order != Kernel::ColourOrder::BGR && order != Kernel::ColourOrder::RGB))
        return texture;
    texture.m_width = bitmap.Width();
    texture.m_height = bitmap.Height();
    std::vector<DWORD> pixels(size_t(texture.m_width) * size_t(texture.m_height));
    const bool redFirst = order == Kernel::ColourOrder::RGB;
    for (int y = 0; y < texture.m_height; ++y) {
        const BYTE* from = bitmap.GetRow(y);
        DWORD* to = pixels.data() + size_t(y) * size_t(texture.m_width);
        for (int x = 0; x < texture.m_width; ++x, from += 4) {
            const DWORD r = redFirst ? from[0] : from[2], b = redFirst ? from[2] : from[0];
            // Alpha is widened to DWORD before the shift, because a BYTE would be promoted to int
            // and values from 128 up would reach its sign bit.
            to[x] = DWORD(from[3]) << 24 | r << 16 | DWORD(from[1]) << 8 | b;
        }
    }
    texture.m_pixels = std::make_shared<const std::vector<DWORD>>(std::move(pixels));
    return texture;
}

bool CFXTextureBitmap::operator==(const CFXTextureBitmap& other) const
{
    if (m_width != other.m_width || m_height != other.m_height) return false;
    // Copies sharing one array, and two empty textures, match on the pointer alone; the pixels are
    // compared only when both arrays exist and differ in address.
    return m_pixels == other.m_pixels || (m_pixels && other.m_pixels && *m_pixels == *other.m_pixels);
}

Kernel::CPtr<LockedBitmap> CFXTextureBitmap::GetTextureBitmap() const
{
    if (IsEmpty()) return nullptr;
    Kernel::CPtr<LockedBitmap> bitmap = new LockedLTB;
    if (!bitmap->CreateBitmap(m_width, m_height, 32, Kernel::ColourOrder::BGR, 0, true, 0)) return nullptr;
    for (int y = 0; y < m_height; ++y) {
        BYTE* to = bitmap->GetRow(y);
        const DWORD* from = m_pixels->data() + size_t(y) * size_t(m_width);
        for (int x = 0; x < m_width; ++x, to += 4) {
            // The lowest byte is blue, which BGR order wants first: 0x80FF4020 is written as 20,
            // 40, FF, 80.
            to[0] = BYTE(from[x]);
            to[1] = BYTE(from[x] >> 8);
            to[2] = BYTE(from[x] >> 16);
            to[3] = BYTE(from[x] >> 24);
        }
    }
    return bitmap;
}

DWORD CFXTextureBitmap::At(int x, int y) const
{
    if (IsEmpty()) return 0;
    x %= m_width;
    y %= m_height;
    // The remainder takes the sign of the dividend, so with a width of 4, x = -1 is still -1 here
    // and becomes 3, while -4 has already become 0.
    if (x < 0) x += m_width;
    if (y < 0) y += m_height;
    return (*m_pixels)[size_t(y) * size_t(m_width) + size_t(x)];
}

void CFXTextureBitmap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(m_width) << LONG(m_height);
        // An empty texture writes its two zero sizes and nothing more, which the reading side
        // below takes as empty.
        if (m_pixels) ar.Write(m_pixels->data(), UINT(GetMemoryUsage()));
        return;
    }
    LONG w = 0, h = 0;
    ar >> w >> h;
    if (w == 0 && h == 0) {
        *this = CFXTextureBitmap();
        return;
    }
    // A size with a single zero side gets past the test for empty and is refused here.
    if (!IsUsableTextureSize(w, h)) throw CArchiveException(CArchiveException::genericException);
    const ULONGLONG count = ULONGLONG(w) * ULONGLONG(h);
    // The size is held against the data left before the array is allocated for it.
    ar.EnsureAvailable(count, sizeof(DWORD));
    std::vector<DWORD> read(count);
    if (ar.Read(read.data(), UINT(count * sizeof(DWORD))) != count * sizeof(DWORD))
        throw CArchiveException(CArchiveException::endOfFile);
    m_width = w;
    m_height = h;
    m_pixels = std::make_shared<const std::vector<DWORD>>(std::move(read));
}

void CFXTextureBitmap::GetProperties(IClassProperty& list) const
{
    list.SetValue("Width", CVariant(m_width));
    list.SetValue("Height", CVariant(m_height));
    std::vector<BYTE> bytes(GetMemoryUsage());
    if (!bytes.empty()) std::memcpy(bytes.data(), m_pixels->data(), bytes.size());
    CP_SaveBlob(list, "Pixels", bytes, "raw");
}

bool CFXTextureBitmap::SetProperties(const IClassProperty& list)
{
    int w = 0, h = 0;
    if (!GetPropInt(list, "Width", w) || !GetPropInt(list, "Height", h)) return false;
    const std::vector<BYTE>* bytes = CP_FindBlob(list, "Pixels");
    if (!bytes) return false;
    // Empty needs both sizes zero and no bytes; zero sizes with bytes go on to the next test and
    // fail there.
    if (w == 0 && h == 0 && bytes->empty()) {
        *this = CFXTextureBitmap();
        return true;
    }
    // The byte count has to match exactly, so 2 x 3 pixels need 24 bytes; the copy below relies on
    // it.
    if (!IsUsableTextureSize(w, h) || bytes->size() != size_t(w) * size_t(h) * sizeof(DWORD)) return false;
    std::vector<DWORD> pixels(size_t(w) * size_t(h));
    std::memcpy(pixels.data(), bytes->data(), bytes->size());
    m_width = w;
    m_height = h;
    m_pixels = std::make_shared<const std::vector<DWORD>>(std::move(pixels));
    return true;
}
