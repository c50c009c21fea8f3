/*
 * Flattens the document to one bitmap and converts that to a QImage, which is null when no bitmap
 * came back.
 */
#include "src/commands/file/commands/FlattenedPicture.h"

#include "platform/ui/BitmapImage.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"

QImage FlattenedPicture(CTavrinDoc& document)
{
    Kernel::CPtr<LockedBitmap> flattened = CDocumentFlattener(&document).FlattenOnWhite(false, true);
    return flattened ? BitmapToImage(*flattened) : QImage();
}
