#pragma once
// The screen capture's pictures: a rectangle of the desktop grabbed through the capture source
// (platform/snapgrab), with the pointer drawn in on request, and a captured bitmap opened as a
// new document. The main frame's side (arming, the hot key, the modes) is MainFrameCapture.cpp.
#include "platform/kernel/RefCount.h"

#include <QImage>
#include <QRect>

class CMainFrame;
class LockedBitmap;

// The desktop's pixels of the rectangle (screen coordinates) in a 32-bit bitmap of its size,
// the cursor drawn at its position minus the rectangle's origin when asked and the desktop
// shows one; null when the bitmap cannot be made or nothing could be read.
Kernel::CPtr<LockedBitmap> GrabScreenRect(const QRect& rect, bool includeCursor);
// A picture made otherwise (a part of the frozen desktop, a picture the user chose through the
// desktop) in the same kind of bitmap; null for a null picture or one too large.
Kernel::CPtr<LockedBitmap> CaptureBitmapFromPicture(const QImage& picture);
// Brings the frame forward and opens the bitmap, made opaque, as a new modified document at
// 96 dots per inch whose one layer is "Layer 1".
void NewDocumentFromCapture(CMainFrame& frame, LockedBitmap& bitmap);
// Grabs the rectangle and opens it so; tells the user when the screen could not be read.
void OpenScreenRect(CMainFrame& frame, const QRect& rect, bool includeCursor);
// What the user is told when a capture cannot go on: the hot key refused (named by its
// virtual-key code), the screen unreadable, the pointer refused for a window pick.
void ReportCaptureKeyRefused(int virtualKey);
void ReportCaptureUnreadable();
void ReportCapturePointerRefused();
