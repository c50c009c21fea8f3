/*
 * Works out where the parts of a packed DIB lie and allocates a block of that size. LayoutOf does
 * the size arithmetic with overflow checks, and AllocDIBBlock relies on it for the total. The
 * memory comes from malloc, so it must go back through FreeDIBBlock and not through delete.
 */
#include "src/importexport/clipboard/DibBlock.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
constexpr size_t kBlockHeaderBytes = 40;
constexpr DWORD kBlockBitFields = 3;

bool MulOverflows(size_t a, size_t b, size_t& product) { return __builtin_mul_overflow(a, b, &product); }
bool AddOverflows(size_t a, size_t b, size_t& sum) { return __builtin_add_overflow(a, b, &sum); }

// Up to 15 bits there is a full table of 4-byte colours, so 8 bits give 4 << 8 = 1024 bytes. With
// bit fields, 16 and 32 bits have three 4-byte masks instead.
size_t TableBytes(int bitCount, DWORD compression)
{
    if (bitCount == 16 || bitCount == 32) return compression == kBlockBitFields ? 12 : 0;
    if (bitCount < 16) return size_t(4) << bitCount;
    return 0;
}
} // namespace

std::optional<DibBlock::Layout> DibBlock::LayoutOf(int width, int height, int bitCount, DWORD compression)
{
    if (width < 0 || height < 0 || bitCount <= 0 || bitCount > 32) return std::nullopt;
    Layout layout;
    layout.tableBytes = TableBytes(bitCount, compression);
    size_t bits = 0, pixels = 0;
    if (MulOverflows(size_t(width), size_t(bitCount), bits) || AddOverflows(bits, 31, bits)) return std::nullopt;
    // Adding 31 bits before dividing rounds up to whole 32-bit units: 5 pixels of 24 bits make 120
    // bits, then 151, and 151 / 32 * 4 = 16 bytes.
    layout.rowStride = bits / 32 * 4;
    layout.pixelOffset = kBlockHeaderBytes + layout.tableBytes;
    if (MulOverflows(layout.rowStride, size_t(height), pixels) ||
        AddOverflows(layout.pixelOffset, pixels, layout.totalBytes) ||
        layout.totalBytes > size_t(std::numeric_limits<std::ptrdiff_t>::max()))
        return std::nullopt;
    return layout;
}

BYTE* AllocDIBBlock(int width, int height, int bitCount, DWORD compression)
{
    const std::optional<DibBlock::Layout> layout = DibBlock::LayoutOf(width, height, bitCount, compression);
    if (!layout) return nullptr;
    auto* block = static_cast<BYTE*>(std::malloc(layout->totalBytes));
    if (block) std::memset(block, 0, kBlockHeaderBytes);
    return block;
}

void FreeDIBBlock(BYTE* block) { std::free(block); }
