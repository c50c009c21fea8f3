/*
 * Keeps up to two released bitmaps in one store for the whole process, each access being made
 * under its mutex. Keep puts a bitmap in front, Take hands a matching one out, and CopyOf tries
 * Take before it allocates a new bitmap by cloning.
 */
#include "src/document/layer/SpareBitmaps.h"

#include <mutex>
#include <utility>

namespace {

constexpr int kSbKept = 2;

struct SbStore {
    std::mutex lock;
    Kernel::CPtr<LockedBitmap> kept[kSbKept]; // the most recent first
};

SbStore& Store()
{
    static SbStore store;
    return store;
}

} // namespace

namespace SpareBitmaps {

Kernel::CPtr<LockedBitmap> Take(const std::type_info& kind, CSize size, int bitsPerPixel, int colourOrder)
{
    SbStore& store = Store();
    const std::lock_guard guard(store.lock);
    for (Kernel::CPtr<LockedBitmap>& slot : store.kept) {
        const LockedBitmap* bitmap = slot.get();
        // typeid compares the exact class, so a bitmap of a derived class does not match.
        if (bitmap && typeid(*bitmap) == kind && bitmap->GetSize() == size &&
            bitmap->GetBitsPerPixel() == bitsPerPixel && bitmap->GetColourOrder() == colourOrder &&
            bitmap->GetBitmapOrigin() == 0)
            return std::exchange(slot, nullptr);
    }
    return nullptr;
}

Kernel::CPtr<LockedBitmap> CopyOf(const LockedBitmap& bitmap)
{
    // If nothing fits or the blit fails, control falls through to Clone; a bitmap taken for a
    // failed blit is simply released.
    if (bitmap.GetBitmapOrigin() == 0)
        if (Kernel::CPtr<LockedBitmap> copy =
                Take(typeid(bitmap), bitmap.GetSize(), bitmap.GetBitsPerPixel(), bitmap.GetColourOrder()))
            if (copy->BitBlt(0, 0, bitmap.Width(), bitmap.Height(), &bitmap, 0, 0)) return copy;
    return bitmap.Clone();
}

void Keep(Kernel::CPtr<LockedBitmap> bitmap)
{
    // The parameter itself counts as one reference, so a caller has to move its pointer in;
    // passing a copy makes the count 2 and nothing is kept.
    if (!bitmap || !bitmap->HasPixels() || bitmap->GetRefCount() != 1) return;
    // It starts its next use as a new bitmap would.
    bitmap->SetClipRect(bitmap->GetBounds());
    bitmap->SetResolution(LockedBitmap::kDefaultResolution, LockedBitmap::kDefaultResolution);
    bitmap->SetHistogramRegion(nullptr);
    SbStore& store = Store();
    const std::lock_guard guard(store.lock);
    // Runs from the back so that no entry is overwritten before it has moved; the bitmap in the
    // last slot is released.
    for (int i = kSbKept - 1; i > 0; --i) store.kept[i] = std::move(store.kept[i - 1]);
    store.kept[0] = std::move(bitmap);
}

void Release()
{
    SbStore& store = Store();
    const std::lock_guard guard(store.lock);
    for (Kernel::CPtr<LockedBitmap>& slot : store.kept) slot = nullptr;
}

} // namespace SpareBitmaps
