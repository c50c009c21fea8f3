#include "platform/kernel/MemoryBaseBitmap.h"

#include <utility>

namespace Kernel {

IMPLEMENT_DYNAMIC(CMemoryBaseBitmap, CBaseBitmap)

bool CMemoryBaseBitmap::Create(int width, int height, int bitsPerPixel, int colourOrder, int origin)
{
    return Allocate(width, height, bitsPerPixel, colourOrder, origin, true);
}

bool CMemoryBaseBitmap::CreateUncleared(int width, int height, int bitsPerPixel, int colourOrder, int origin)
{
    return Allocate(width, height, bitsPerPixel, colourOrder, origin, false);
}

bool CMemoryBaseBitmap::Allocate(int width, int height, int bitsPerPixel, int colourOrder, int origin, bool zeroed)
{
    CPixelBlock block;
    if (!block.Allocate(width, height, bitsPerPixel, zeroed)) return false;
    m_block = std::move(block);
    SetColourOrder(colourOrder);
    SetBitmapOrigin(origin);
    return true;
}

bool CMemoryBaseBitmap::ExchangePixels(CPixelBlock& block)
{
    if (block.Width() != m_block.Width() || block.Height() != m_block.Height() ||
        block.BitsPerPixel() != m_block.BitsPerPixel())
        return false;
    std::swap(block, m_block);
    return true;
}

} // namespace Kernel
