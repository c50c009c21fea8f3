/*
 * Makes 32-bit bitmaps from the screen or from a finished picture and opens them as documents.
 * Both producers allocate through one helper and write through a QImage laid over the bitmap's own
 * memory, so nothing has to be copied back. A failed grab or allocation comes back as a null
 * pointer, which OpenScreenRect turns into a warning.
 */
#include "src/app/shell/ScreenCapture.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/common/ResString.h"
#include "platform/snapgrab/SnapgrabSource.h"
#include "platform/snapgrab/VirtualKeys.h"
#include "src/app/shell/AppStrings.h"
#include "src/app/shell/MainFrame.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/clipboard/ClipboardHooks.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <QPainter>

namespace {

constexpr DWORD kCaptureFill = 0xFFFFFF;
constexpr UINT IDS_CAPTURE_KEY_REFUSED = 17982;
constexpr UINT IDS_CAPTURE_UNREADABLE = 17983;
constexpr UINT IDS_CAPTURE_POINTER_REFUSED = 17984;

// 32 bits per pixel, blue first, top row first, not cleared. The plain in-memory bitmap that
// layers keep: the document takes this bitmap as its layer's.
Kernel::CPtr<LockedBitmap> NewCaptureBitmap(QSize size)
{
    // Refuses a size with either side zero or negative, such as 0 by 40, before anything is
    // allocated.
    if (size.isEmpty()) return nullptr;
    Kernel::CPtr<LockedBitmap> bitmap(new CMemoryBitmap);
    if (!bitmap->CreateBitmap(size.width(), size.height(), 32, Kernel::ColourOrder::BGR, 0, false, kCaptureFill))
        return nullptr;
    return bitmap;
}

// The bitmap's rows as a picture to paint on (blue, green, red, unused: RGB32's layout).
QImage PixelsOf(LockedBitmap& bitmap)
{
    // The QImage neither copies nor owns these bits, so the bitmap must outlive it and its
    // painters.
    return QImage(bitmap.GetBits(), bitmap.Width(), bitmap.Height(), bitmap.GetRowIncrement(), QImage::Format_RGB32);
}

} // namespace

Kernel::CPtr<LockedBitmap> GrabScreenRect(const QRect& rect, bool includeCursor)
{
    const std::shared_ptr<SnapgrabSource> source = SnapgrabGetSource();
    if (!source) return nullptr;
    Kernel::CPtr<LockedBitmap> bitmap = NewCaptureBitmap(rect.size());
    if (!bitmap) return nullptr;
    QImage pixels = PixelsOf(*bitmap);
    // A source whose desktop draws the cursor into the pixels (a screen cast) reports none.
    if (!(includeCursor ? source->CopyScreenWithCursor(rect, pixels) : source->CopyScreen(rect, pixels))) return nullptr;
    SnapCursor cursor;
    if (includeCursor && source->GetCursorInfo(cursor) && !cursor.image.isNull()) {
        QPainter painter(&pixels);
        // Converts from screen to bitmap coordinates: a cursor at (110, 60) with hot spot (4, 4),
        // in a rectangle starting at (100, 50), is drawn with its corner at (6, 6).
        painter.drawImage(cursor.position - cursor.hotSpot - rect.topLeft(), cursor.image);
    }
    return bitmap;
}

Kernel::CPtr<LockedBitmap> CaptureBitmapFromPicture(const QImage& picture)
{
    Kernel::CPtr<LockedBitmap> bitmap = NewCaptureBitmap(picture.size());
    if (!bitmap) return nullptr;
    QImage pixels = PixelsOf(*bitmap);
    QPainter painter(&pixels);
    // Replaces the destination pixels; the default mode would blend translucent parts of the
    // picture with memory that was never cleared.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
    return bitmap;
}

void NewDocumentFromCapture(CMainFrame& frame, LockedBitmap& bitmap)
{
    QWidget* window = frame.GetWidget();
    if (window->isMinimized()) {
        window->showNormal();
    } else {
        window->raise();
        window->activateWindow();
    }
    // The pixels were painted as RGB32, whose fourth byte carries no alpha, so it must be made
    // opaque before the document uses it as transparency.
    bitmap.MaskAlpha(nullptr, 255);
    const CDocParams params(1, bitmap.Width(), bitmap.Height(), CTavrinDoc::kDefaultResolution, ColourMode::RGB, 8, 1, 0);
    // Transparent: the one layer is "Layer 1" (its pixels stay opaque).
    OpenImageDocument(params, bitmap, true);
}

void OpenScreenRect(CMainFrame& frame, const QRect& rect, bool includeCursor)
{
    // The pointer declared in the condition keeps the bitmap alive until the document has been
    // opened.
    if (const Kernel::CPtr<LockedBitmap> bitmap = GrabScreenRect(rect, includeCursor))
        NewDocumentFromCapture(frame, *bitmap);
    else
        ReportCaptureUnreadable();
}

void ReportCaptureKeyRefused(int virtualKey)
{
    OCShowMessage(OCMessageKind::Warning,
                  OCFormatString(OCResString(IDS_CAPTURE_KEY_REFUSED, AppStrings::Module()).c_str(),
                                 VirtualKeyToTrigger(virtualKey).c_str())
                      .str());
}

void ReportCaptureUnreadable()
{
    OCShowMessage(OCMessageKind::Warning, OCResString(IDS_CAPTURE_UNREADABLE, AppStrings::Module()).str());
}

void ReportCapturePointerRefused()
{
    OCShowMessage(OCMessageKind::Warning, OCResString(IDS_CAPTURE_POINTER_REFUSED, AppStrings::Module()).str());
}
