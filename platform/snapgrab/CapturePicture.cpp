/*
 * Decodes a picture from a device after checking the size it announces.
 */
#include "platform/snapgrab/CapturePicture.h"

#include "platform/gdi/filters/ImportLib.h"

#include <QImageReader>

QImage ReadCapturePicture(QIODevice& device)
{
    QImageReader reader(&device);
    const QSize size = reader.size();
    if (!size.isValid() || !OndixIMG::ImportLib::IsAcceptableSize(size.width(), size.height())) return {};
    QImage picture = reader.read();
    // The size check covers the decoded picture only if both sizes agree.
    if (picture.isNull() || picture.size() != size) return {};
    return picture.convertToFormat(QImage::Format_RGB32);
}
