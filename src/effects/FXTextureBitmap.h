#pragma once
// An effect's own texture bitmap (a stroke's pattern, the 3-D effect's bump, pattern and
// reflection maps): 32-bit pixels 0xAARRGGBB, row after row from the top, sampled as a tile
// that repeats in both directions. Copies share the pixels, which no one changes in place.
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class CArchive;
class IClassProperty;
class LockedBitmap;
namespace Kernel {
class CBaseBitmap;
}

class CFXTextureBitmap {
public:
    static constexpr int kMostSide = 4096;

    bool operator==(const CFXTextureBitmap& other) const;
    bool IsEmpty() const { return !m_pixels; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The bytes of the pixels (shared with every copy).
    std::size_t GetMemoryUsage() const { return m_pixels ? m_pixels->size() * sizeof(DWORD) : 0; }

    // From a 32-bit bitmap with alpha (BGR or RGB order); empty for any other or one larger
    // than kMostSide on a side.
    static CFXTextureBitmap FromBitmap(const Kernel::CBaseBitmap& bitmap);
    // The pixels as a 32-bit BGR bitmap with alpha, as the pattern wells show it; null when empty.
    Kernel::CPtr<LockedBitmap> GetTextureBitmap() const;

    // The pixel at (x, y), the bitmap repeated in both directions; 0 when empty.
    DWORD At(int x, int y) const;

    // Width, height, then the pixels; a size out of range or pixels beyond the data are
    // refused with the archive's exception.
    void Serialize(CArchive& ar);
    // "Width", "Height" and the blob "Pixels" (the pixels as bytes); false, and nothing changed,
    // for a size out of range or bytes that do not match it.
    void GetProperties(IClassProperty& list) const;
    bool SetProperties(const IClassProperty& list);

private:
    int m_width = 0;
    int m_height = 0;
    // Null when empty, else width x height pixels.
    std::shared_ptr<const std::vector<DWORD>> m_pixels;
};
