#pragma once
// Working bitmaps that a filter layer's re-render leaves for the next re-render (of any filter
// layer): large fresh memory comes zero-filled page by page from the system, which costs
// about as much as the copies made into it. At most two are kept; a bitmap still owned
// elsewhere is never kept.
#include "src/util/bitmap/LockedBitmap.h"

#include <typeinfo>

namespace SpareBitmaps {

// A kept bitmap of that class, size and layout, now the caller's; none when there is none.
Kernel::CPtr<LockedBitmap> Take(const std::type_info& kind, CSize size, int bitsPerPixel, int colourOrder);
// A new bitmap of the same class and layout holding a copy of the pixels; none when out of memory.
Kernel::CPtr<LockedBitmap> CopyOf(const LockedBitmap& bitmap);
// Keeps the bitmap when the caller holds its only reference.
void Keep(Kernel::CPtr<LockedBitmap> bitmap);
// Lets every kept bitmap go.
void Release();

} // namespace SpareBitmaps
