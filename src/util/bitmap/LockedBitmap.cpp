#include "src/util/bitmap/LockedBitmap.h"

#include "platform/kernel/EnumNames.h"

IMPLEMENT_DYNAMIC(LockedBitmap, CRasterMemoryBitmap)

bool LockedBitmap::Create(int width, int height, int bitsPerPixel, int colourOrder, int origin)
{
    return CreateBitmap(width, height, bitsPerPixel, colourOrder, origin, false, 0xFFFFFF);
}

void LockedBitmap::SetResolution(int x, int y)
{
    m_xResolution = x;
    m_yResolution = y;
}

std::string LockedBitmap::GetColourOrderName(int order)
{
    return Kernel::GetEnumName(order, Kernel::GetColourOrderNames());
}
