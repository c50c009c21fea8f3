/*
 * Puts new pixels into a bitmap only once they are known to be usable, either by moving in a
 * finished block or by swapping two blocks of equal shape.
 */
#include "platform/kernel/MemoryBaseBitmap.h"

#include <utility>

namespace Kernel {

IMPLEMENT_DYNAMIC(CMemoryBaseBitmap, CBaseBitmap)

bool CMemoryBaseBitmap::Create(int width, int height, int bitsPerPixel, int colourOrder, int origin)
{
    CPixelBlock block;
    if (!block.Allocate(width, height, bitsPerPixel)) return false;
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
    // The clip rectangles change places too, since each belongs to its block.
    std::swap(block, m_block);
    return true;
}

} // namespace Kernel
