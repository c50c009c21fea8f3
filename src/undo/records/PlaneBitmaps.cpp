/*
 * Combines plane pixels in two ways: by exclusive or in place, and by laying two bitmaps over each
 * other in a new one. Exclusive or is its own inverse, so applying one difference twice brings the
 * first pixels back. Both functions check sizes before they touch or make pixels.
 */
#include "src/undo/records/PlaneBitmaps.h"

#include "src/util/bitmap/BitmapRows.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <cstdint>
#include <cstring>

bool XorBitmapRect(LockedBitmap& destination, const CRect& destinationRect, const LockedBitmap& source,
                   const CRect& sourceRect)
{
    if (destinationRect.IsRectEmpty() || sourceRect.IsRectEmpty()) return true;
    // An intersection equals the rectangle only when it lies wholly inside the bitmap. Every check
    // comes before the first write, so a refusal leaves the destination as it was.
    if (destinationRect.Size() != sourceRect.Size() || destination.GetBytesPerPixel() != source.GetBytesPerPixel() ||
        (destinationRect & destination.GetBounds()) != destinationRect ||
        (sourceRect & source.GetBounds()) != sourceRect)
        return false;
    // Five pixels of 3 bytes make 15 bytes, which gives 12 here: the loops run one step of eight,
    // then four single bytes.
    const size_t wordBytes = size_t(sourceRect.Width()) * size_t(source.GetBytesPerPixel()) / 4 * 4;
    for (LONG row = 0; row < sourceRect.Height(); ++row) {
        BYTE* to = destination.GetBits(CPoint(destinationRect.left, destinationRect.top + row));
        const BYTE* from = source.GetBits(CPoint(sourceRect.left, sourceRect.top + row));
        // Eight bytes at a time, then the rest.
        size_t i = 0;
        for (; i + 8 <= wordBytes; i += 8) {
            std::uint64_t a, b;
            std::memcpy(&a, to + i, 8);
            std::memcpy(&b, from + i, 8);
            a ^= b;
            std::memcpy(to + i, &a, 8);
        }
        for (; i < wordBytes; ++i) to[i] ^= from[i];
    }
    return true;
}

Kernel::CPtr<LockedBitmap> ComposePlane(const LockedBitmap& like, const CRect& bounds, const LockedBitmap* present,
                                        const CRect& presentBounds, const LockedBitmap* recorded,
                                        const CRect& recordedRect)
{
    if (BitmapRows::RawSize(bounds.Width(), bounds.Height(), like.GetBitsPerPixel(), like.GetColourOrder()) < 0)
        return nullptr;
    Kernel::CPtr<LockedBitmap> result(DynamicDowncast<LockedBitmap>(like.GetRuntimeClass()->CreateObject()));
    // A bitmap kind that cannot be made empty keeps its pixels in plain memory instead.
    if (!result) result = new CMemoryBitmap;
    if (!result->CreateBitmap(bounds.Width(), bounds.Height(), like.GetBitsPerPixel(), like.GetColourOrder(),
                                         like.GetBitmapOrigin(), false, 0))
        return nullptr;
    result->SetResolution(like.GetSafeXResolution(), like.GetSafeYResolution());
    // Both offsets count from the overlap: with bounds starting at column 10 and the source at 4,
    // source column 6 lands in column 0.
    const auto place = [&](const LockedBitmap* from, const CRect& at) {
        const CRect overlap = at & bounds;
        if (!from || overlap.IsRectEmpty()) return;
        result->BitBlt(overlap.left - bounds.left, overlap.top - bounds.top, overlap.Width(), overlap.Height(), from,
                       overlap.left - at.left, overlap.top - at.top);
    };
    // The order matters: where the two overlap, the recorded pixels must be copied last to win.
    place(present, presentBounds);
    place(recorded, recordedRect);
    return result;
}
