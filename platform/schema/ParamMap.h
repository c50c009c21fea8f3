#pragma once
// CParamMap: a bitmap that a parameter field holds (a pattern, a displacement map). Copies
// share the bitmap by reference; two maps are equal when both are empty or their pixels are
// the same. Archives and property forms hold it as one byte block: width, height, bits per
// pixel and colour order (32-bit little-endian each), then the rows without padding. An
// empty map is an empty block.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"

#include <optional>
#include <vector>

class CArchive;

class CParamMap {
public:
    CParamMap() = default;
    CParamMap(Kernel::CPtr<Kernel::CBaseBitmap> bitmap);

    const Kernel::CPtr<Kernel::CBaseBitmap>& Get() const { return m_bitmap; }
    explicit operator bool() const { return m_bitmap && m_bitmap->HasPixels(); }
    bool operator==(const CParamMap& other) const;

    std::vector<BYTE> ToBytes() const;
    // The map a block describes (a new bitmap); none when the block is damaged.
    static std::optional<CParamMap> FromBytes(const std::vector<BYTE>& bytes);

private:
    Kernel::CPtr<Kernel::CBaseBitmap> m_bitmap;
};

namespace OCFF {
// The byte count (32 bits), then the block. A damaged block raises the archive exception.
void Serialize(CArchive& ar, CParamMap& map);
} // namespace OCFF
