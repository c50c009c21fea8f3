#pragma once
// Pixel work of the difference records: the exclusive or of two bitmaps' rectangles, and the
// rebuilding of a layer plane from its present bitmap and a recorded one.
#include "platform/win/Geometry.h"
#include "src/util/bitmap/LockedBitmap.h"

// XORs the source rectangle's rows into the destination rectangle's, in whole 32-bit words
// per row (width × bytes per pixel ÷ 4): bytes past the last whole word keep their value.
// True when done or when a rectangle is empty; false, changing nothing, when the two have
// different sizes or pixel sizes or a rectangle leaves its bitmap.
bool XorBitmapRect(LockedBitmap& destination, const CRect& destinationRect, const LockedBitmap& source,
                   const CRect& sourceRect);

// A new bitmap of like's class (a plain memory bitmap for a class that cannot be made) and
// pixel format covering bounds (document coordinates):
// zero, then the present pixels where presentBounds overlaps, then the recorded pixels over
// recordedRect. Null when the size is beyond what a bitmap may hold or memory runs out.
Kernel::CPtr<LockedBitmap> ComposePlane(const LockedBitmap& like, const CRect& bounds, const LockedBitmap* present,
                                        const CRect& presentBounds, const LockedBitmap* recorded,
                                        const CRect& recordedRect);
