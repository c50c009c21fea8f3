/*
 * Turns clipboard or drop data into a bitmap, with one path for each ClipboardKind. The own format
 * is loaded as an archived object, the transparent DIB is parsed with its alpha kept, and a
 * picture is tried as BMP, then as each other image type, then as an image already decoded. The
 * last two end in OpaqueBitmapFromImage, which reduces a QImage to 8-bit grey or 32-bit BGR.
 * HasClipboardKind looks only at type names, so data it accepts can still fail to read.
 */
#include "src/importexport/clipboard/ClipboardBitmap.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/Exceptions.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/ColourOrder.h"
#include "src/importexport/clipboard/ClipboardFormats.h"
#include "src/importexport/clipboard/PackedDib.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// The span borrows the array's memory, so the array must outlive it. A temporary passed straight
// into a reader's argument list lasts until that call returns.
std::span<const BYTE> Bytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const BYTE*>(bytes.constData()), size_t(bytes.size())};
}

Kernel::CPtr<LockedBitmap> ReadOwnFormat(const QByteArray& bytes)
{
    const std::span<const BYTE> data = Bytes(bytes);
    CMemFile file(std::vector<BYTE>(data.begin(), data.end()));
    try {
        CArchive ar(&file, CArchive::load);
        Persist::CArchiveMaps::Instance().OpenArchive(ar);
        Kernel::CPtr<LockedBitmap> bitmap;
        try {
            // The class is checked from its stored name before any object is made.
            bitmap = Kernel::CPtr<LockedBitmap>(
                static_cast<LockedBitmap*>(ar.ReadOwnedObject(LockedBitmap::GetThisClass())));
        } catch (...) {
            // The shared maps need their CloseArchive on the failing path too. The rethrow then
            // lets the outer handler turn a CException into null.
            Persist::CArchiveMaps::Instance().CloseArchive(ar);
            throw;
        }
        Persist::CArchiveMaps::Instance().CloseArchive(ar);
        if (bitmap && !OndixIMG::ImportLib::IsAcceptableSize(bitmap->Width(), bitmap->Height())) return nullptr;
        return bitmap;
    } catch (const CException&) {
        return nullptr;
    }
}

// A picture through the image readers: its size is read from the header and checked first.
Kernel::CPtr<LockedBitmap> ReadImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // A format whose reader cannot tell the size without decoding gives an invalid size here and
    // is refused too.
    if (!size.isValid() || !OndixIMG::ImportLib::IsAcceptableSize(size.width(), size.height())) return nullptr;
    return OpaqueBitmapFromImage(reader.read());
}

Kernel::CPtr<LockedBitmap> ReadPicture(const QMimeData& data)
{
    if (data.hasFormat(ClipboardFormats::kBmp)) {
        const QByteArray bytes = data.data(ClipboardFormats::kBmp);
        // Skipping the 14-byte file header leaves a packed DIB. PackedDib::Read finds the pixels
        // from the DIB header alone, so the pixel offset in the file header is not used.
        if (bytes.size() > qsizetype(PackedDib::kFileHeaderSize) && bytes.startsWith("BM"))
            if (Kernel::CPtr<LockedBitmap> bitmap =
                    PackedDib::Read(Bytes(bytes).subspan(PackedDib::kFileHeaderSize), false))
                return bitmap;
    }
    // A BMP the reader above refused is damaged: it does not go to the general image reader,
    // which would allocate whatever size its header claims.
    for (const QString& format : data.formats())
        if (format.startsWith("image/") && format != QLatin1String(ClipboardFormats::kBmp))
            if (Kernel::CPtr<LockedBitmap> bitmap = ReadImage(data.data(format))) return bitmap;
    // A picture another part of this process put there already decoded.
    if (data.hasImage()) return OpaqueBitmapFromImage(qvariant_cast<QImage>(data.imageData()));
    return nullptr;
}

} // namespace

Kernel::CPtr<LockedBitmap> OpaqueBitmapFromImage(QImage image)
{
    if (image.isNull() || !OndixIMG::ImportLib::IsAcceptableSize(image.width(), image.height())) return nullptr;
    // The format decides, not the pixels: an indexed image is grey when its whole palette is grey,
    // but an RGB image that shows only grey is still treated as colour.
    const bool grey = image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Grayscale16 ||
                      (image.format() == QImage::Format_Indexed8 && image.allGray());
    // From here on there are just two layouts, 1 byte per pixel or 4. RGB32 lies in little-endian
    // memory as blue, green, red and a fill byte, which matches the BGR bitmap.
    image = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    if (!bitmap->CreateBitmap(image.width(), image.height(), grey ? 8 : 32,
                              grey ? Kernel::ColourOrder::Grey : Kernel::ColourOrder::BGR, 0, false, 0))
        return nullptr;
    for (int y = 0; y < image.height(); ++y) {
        // Rows are copied one by one, without their padding, because QImage pads scan lines to 4
        // bytes: a grey row 5 pixels wide takes 8 bytes there, of which 5 are copied.
        std::memcpy(bitmap->GetRow(y), image.constScanLine(y), size_t(image.width()) * (grey ? 1 : 4));
        if (!grey)
            for (int x = 0; x < image.width(); ++x) bitmap->GetRow(y)[x * 4 + 3] = 255;
    }
    return bitmap;
}


bool HasClipboardKind(const QStringList& formats, ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::Own: return formats.contains(QString::fromStdString(ClipboardFormats::SelectionMime()));
    case ClipboardKind::TransparentDib: return formats.contains(QString::fromStdString(ClipboardFormats::TransparentDibMime()));
    case ClipboardKind::Picture:
        // Qt lists an image that was set as a decoded QImage under this name; ReadPicture reaches
        // it through hasImage.
        return formats.contains(QStringLiteral("application/x-qt-image")) ||
               std::any_of(formats.begin(), formats.end(), [](const QString& f) { return f.startsWith(QStringLiteral("image/")); });
    }
    return false;
}

bool HasClipboardKind(const QMimeData& data, ClipboardKind kind) { return HasClipboardKind(data.formats(), kind); }

Kernel::CPtr<LockedBitmap> ReadClipboardBitmap(const QMimeData& data, ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::Own:
        return ReadOwnFormat(data.data(QString::fromStdString(ClipboardFormats::SelectionMime())));
    case ClipboardKind::TransparentDib:
        return PackedDib::Read(Bytes(data.data(QString::fromStdString(ClipboardFormats::TransparentDibMime()))), true);
    case ClipboardKind::Picture:
        return ReadPicture(data);
    }
    return nullptr;
}
