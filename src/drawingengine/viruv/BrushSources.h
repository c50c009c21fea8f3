#pragma once
// What the brushes that rework existing pixels read: a copy of a target rectangle, and the
// context's selection as a mask with its rectangle in target pixels.
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/paintcontext/WinPaintContext.h"

// A new bitmap of the rectangle (inside the source) in the source's format holding its pixels;
// none when it cannot be made.
Kernel::CPtr<CMemoryBitmap> CopyBitmapRect(const Kernel::CBaseBitmap& source, const CRect& rect);

// The context's selection when it is set and not empty: its mask and its bounds mapped
// through the context's base transform.
struct DabSelection {
    const LockedBitmap* mask = nullptr;
    CRect rect;
    explicit operator bool() const { return mask != nullptr; }
    // The area's place in the mask; empty without a selection.
    CRect MaskRect(const CRect& area) const { return mask ? area - rect.TopLeft() : CRect(); }
};
DabSelection GetDabSelection(const WinPaintContext& context);
