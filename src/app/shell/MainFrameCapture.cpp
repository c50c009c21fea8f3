// The main frame's screen capture: File > Screen Capture's Start and Options, the hook
// library's messages (the hot key, and the mouse while the user picks a window) and the
// capture in each mode, opened as a new document.
#include "platform/snapgrab/Snapgrab.h"
#include "platform/snapgrab/SnapgrabSource.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/ScreenCapture.h"
#include "src/dialogs/screencapture/CaptureWnd.h"
#include "src/dialogs/screencapture/SnapgrabOptionsDlg.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QGuiApplication>

#include <utility>

namespace {

// The delay's timer. The window layer has no timer 0, so the frame's only timer is 1.
constexpr UINT_PTR kCaptureDelayTimer = 1;

enum CaptureMode { kActiveWindow = 0, kClientArea = 1, kWholeDesktop = 2, kPickedWindow = 3, kDraggedRegion = 4 };

SnapgrabSource* Source() { return SnapgrabGetSource().get(); }

} // namespace

BOOL CMainFrame::ArmCaptureHotKey()
{
    const int hotKey = GetPreferences().GetCaptureHotKey();
    const BOOL hooked = SetKeyboardHook(this, hotKey);
    m_bKeyboardHookSet = true;
    if (!hooked) ReportCaptureKeyRefused(hotKey);
    return hooked;
}

void CMainFrame::OnScreenCaptureOptions()
{
    if (RunScreenCaptureOptions(GetWidget())) ArmCaptureHotKey();
}

// One arming gives one capture; a key press that reached the queue after the first is dropped.
LRESULT CMainFrame::OnStartCapture(WPARAM, LPARAM)
{
    if (!m_bKeyboardHookSet) return 0;
    UnhookKeyboardHook(this);
    m_bKeyboardHookSet = false;
    const CPreferences& preferences = GetPreferences();
    if (preferences.GetCaptureDelayOn())
        SetTimer(kCaptureDelayTimer, UINT(preferences.GetCaptureDelay()) * 1000);
    else
        CaptureNow();
    return 0;
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    if (id != kCaptureDelayTimer) return;
    KillTimer(id);
    CaptureNow();
}

void CMainFrame::CaptureNow()
{
    SnapgrabSource* source = Source();
    if (!source) return;
    const CPreferences& preferences = GetPreferences();
    const bool cursor = preferences.GetCaptureIncludesCursor();
    const int mode = preferences.GetCaptureMode();
    // Where other programs' windows cannot be named, the user chooses one through the desktop.
    if ((mode == kActiveWindow || mode == kClientArea || mode == kPickedWindow) && !source->NamesWindows()) {
        OpenCapturedPicture(source->PickInteractively(cursor));
        return;
    }
    QRect rect;
    switch (mode) {
    case kActiveWindow:
    case kClientArea: {
        const SnapWindow foreground = source->GetForegroundWindow();
        if (!foreground) return;
        if (!(mode == kActiveWindow ? source->GetWindowRect(foreground, rect) : source->GetClientRect(foreground, rect)))
            return;
        break;
    }
    case kWholeDesktop: rect = source->GetDesktopRect(); break;
    case kPickedWindow:
        m_highlightedWindow = 0;
        m_bMouseHookSet = SetMouseHook(this);
        if (!m_bMouseHookSet) ReportCapturePointerRefused();
        return;
    case kDraggedRegion: StartRegionCapture(); return;
    default: return;
    }
    OpenScreenRect(*this, rect, cursor);
}

LRESULT CMainFrame::OnCaptureMouseMove(WPARAM, LPARAM lParam)
{
    SnapgrabSource* source = Source();
    if (!source || !m_bMouseHookSet) return 0;
    const SnapWindow under = source->WindowFromPoint(SnapgrabPointFromParam(lParam));
    if (under != m_highlightedWindow) {
        if (m_highlightedWindow && source->IsWindow(m_highlightedWindow)) source->RedrawWindow(m_highlightedWindow);
        m_highlightedWindow = under;
    }
    if (under) source->OutlineWindow(under);
    return 0;
}

LRESULT CMainFrame::OnCaptureButtonDown(WPARAM, LPARAM lParam)
{
    SnapgrabSource* source = Source();
    if (!source || !m_bMouseHookSet) return 0;
    UnhookMouseHook(this);
    m_bMouseHookSet = false;
    // The outline goes wherever it was drawn, so that the grab does not show it.
    if (m_highlightedWindow && source->IsWindow(m_highlightedWindow)) source->RedrawWindow(m_highlightedWindow);
    m_highlightedWindow = 0;
    const SnapWindow under = source->WindowFromPoint(SnapgrabPointFromParam(lParam));
    QRect rect;
    if (!under || !source->GetWindowRect(under, rect)) return 0;
    source->RedrawWindow(under);
    OpenScreenRect(*this, rect, GetPreferences().GetCaptureIncludesCursor());
    return 0;
}

// The whole desktop, without the cursor, frozen in a window over everything for the user to
// drag the rectangle over.
void CMainFrame::StartRegionCapture()
{
    const QRect desktop = Source()->GetDesktopRect();
    const Kernel::CPtr<LockedBitmap> bitmap = GrabScreenRect(desktop, false);
    if (!bitmap) return ReportCaptureUnreadable();
    QImage frozen = QImage(bitmap->GetBits(), bitmap->Width(), bitmap->Height(), bitmap->GetRowIncrement(),
                           QImage::Format_RGB32)
                        .copy();
    // The window lies in the program's coordinates, which a scaled screen divides.
    const double ratio = qApp->devicePixelRatio();
    frozen.setDevicePixelRatio(ratio);
    delete m_captureWindow.data();
    m_captureWindow = new CaptureWnd(std::move(frozen), (QPointF(desktop.topLeft()) / ratio).toPoint(),
                                     [this](const QImage& area) { OpenCapturedPicture(area); });
    m_captureWindow->Start();
}

void CMainFrame::OpenCapturedPicture(const QImage& picture)
{
    if (const Kernel::CPtr<LockedBitmap> bitmap = CaptureBitmapFromPicture(picture)) NewDocumentFromCapture(*this, *bitmap);
}

void CMainFrame::EndScreenCapture()
{
    if (std::exchange(m_bKeyboardHookSet, false)) UnhookKeyboardHook(this);
    if (std::exchange(m_bMouseHookSet, false)) {
        UnhookMouseHook(this);
        if (SnapgrabSource* source = Source(); source && m_highlightedWindow && source->IsWindow(m_highlightedWindow))
            source->RedrawWindow(m_highlightedWindow);
        m_highlightedWindow = 0;
    }
    KillTimer(kCaptureDelayTimer);
    delete m_captureWindow.data();
}
