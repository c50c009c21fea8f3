/*
 * Decides whether a dragged picture is accepted and opens a dropped one. Drop reads the bitmap,
 * describes a document of the same size and hands both to the openImage hook, which has to be
 * installed through GetClipboardHooks first; without it Drop returns false.
 */
#include "src/importexport/clipboard/LumivexDropTarget.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/clipboard/ClipboardBitmap.h"
#include "src/importexport/clipboard/ClipboardHooks.h"
#include "src/util/bitmap/LockedBitmap.h"

ClipboardHooks& GetClipboardHooks()
{
    static ClipboardHooks hooks;
    return hooks;
}

CTavrinDoc* OpenImageDocument(const CDocParams& params, LockedBitmap& bitmap, bool transparent)
{
    const auto& open = GetClipboardHooks().openImage;
    return open ? open(params, bitmap, transparent) : nullptr;
}

bool CLumivexDropTarget::AcceptsDrag(const QMimeData& data, bool toolBusy)
{
    // Only the offered type names are checked here, so Drop can still fail.
    return !toolBusy && HasClipboardKind(data, ClipboardKind::Picture);
}

bool CLumivexDropTarget::Drop(const QMimeData& data)
{
    const Kernel::CPtr<LockedBitmap> bitmap = ReadClipboardBitmap(data, ClipboardKind::Picture);
    if (!bitmap) return false;
    const CDocParams params(1, bitmap->Width(), bitmap->Height(), CTavrinDoc::kDefaultResolution, 0, 8, 0, 0);
    // Not transparent, because the Picture reader returns only opaque bitmaps.
    return OpenImageDocument(params, *bitmap, false) != nullptr;
}
