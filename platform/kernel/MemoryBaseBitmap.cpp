#include "platform/kernel/MemoryBaseBitmap.h"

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

} // namespace Kernel
