#pragma once
// Reading a picture from clipboard or drag-and-drop data. Each kind is read by its own checked
// reader: the program's own format as an archive that may hold nothing but one bitmap object,
// the transparent DIB by the packed-DIB reader, and any other program's picture through the
// image readers after its size was checked. Sizes beyond the codecs' limits are refused before
// anything is allocated.
#include "platform/kernel/RefCount.h"

#include <QStringList>

class LockedBitmap;
class QImage;
class QMimeData;

enum class ClipboardKind {
    Own,            // "Ondix Lumivex 7.0 Selection": pixels with their alpha
    TransparentDib, // "Ondix Transparent DIB": alpha meaningful
    Picture,        // any program's picture (the standard DIB): alpha not trusted, made opaque
};

// A decoded picture as an opaque BGR bitmap, or a grey one when it has only grey; null when
// empty or too large for the codecs.
Kernel::CPtr<LockedBitmap> OpaqueBitmapFromImage(QImage image);

bool HasClipboardKind(const QMimeData& data, ClipboardKind kind);
// The same of a list of MIME types offered.
bool HasClipboardKind(const QStringList& formats, ClipboardKind kind);
// The bitmap of that kind; null when the data has none or it cannot be read.
Kernel::CPtr<LockedBitmap> ReadClipboardBitmap(const QMimeData& data, ClipboardKind kind);
