/*
 * Runs the framework side of an interactive picture view: modes, transforms, zoom, bitmap changes
 * and Qt events. A new bitmap sets the paper rectangle and, where that changes or a refit is asked
 * for, the zoom. Zoom and scroll hooks then render the screen bitmaps again and invalidate, and
 * the next paint composes the back buffer and copies it to the window. Mouse events are turned
 * into client points with button flags before the tool code gets them. The session pointer may be
 * null, and the methods here that use it test it first.
 */
#include "src/corvane/workspace/CorvaneScrollView.h"

#include "src/corvane/workspace/ToolHandler.h"

#include "platform/ui/BitmapImage.h"
#include "platform/ui/view/QtMouseFlags.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

// At 72000 paper units an inch this makes 96 bitmap pixels an inch, since 72000 / 750 = 96.
constexpr double kSpreadScale = 750.0; // paper units of one shown-bitmap pixel
constexpr int kMinBackBuffer = 10;
constexpr int kDeleteKey = 46;

} // namespace

CCorvaneScrollView::CCorvaneScrollView(QWidget* parent)
    : O2DScrollView32(parent), m_spreadTransform(O2DLtScale(kSpreadScale, kSpreadScale))
{
    SetScrollWindow(false);
    HideScrollBars();
    // Tracking delivers moves with no button held, which hovering and the cursor shape need;
    // strong focus lets the view receive the Delete key.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_backBuffer.SetRect(CRect(0, 0, kMinBackBuffer, kMinBackBuffer));
    ResetHandles();
}

CCorvaneScrollView::~CCorvaneScrollView() = default;

// --- Display modes ---

void CCorvaneScrollView::SetDisplayMode(DisplayMode mode, int keep)
{
    if (mode == m_displayMode) return;
    // Only a non-tool mode is remembered, so going from Crop to Spot still leaves the earlier
    // viewing mode to return to.
    if (!ToolMode(m_displayMode)) m_lastDisplayMode = m_displayMode;
    if (m_cvn) {
        switch (mode) {
        case Crop: m_cvn->SetMode(1, keep); break;
        case Spot: m_cvn->SetMode(2, keep); break;
        case RedEye: m_cvn->SetMode(3, keep); break;
        case Mask: break;
        default: m_cvn->SetMode(0, keep); break;
        }
    }
    m_displayMode = mode;
    // Mask is the one mode the session can refuse. On refusal the view goes back to the last
    // non-tool mode and puts the session in mode 0, before the bitmap is chosen below, so that the
    // picture matches the mode really entered.
    if (mode == Mask && m_cvn && !m_cvn->SetMode(4, keep)) {
        m_displayMode = m_lastDisplayMode;
        m_cvn->SetMode(0, keep);
    }
    ResetHandles();
    SetBitmap(m_cvn ? m_cvn->GetCurrentBitmap(!ShouldDisplayUncropped(m_displayMode)) : nullptr, mode == Crop);
}

void CCorvaneScrollView::ShowToolMode(DisplayMode mode)
{
    if (mode == m_displayMode) return;
    if (!ToolMode(m_displayMode)) m_lastDisplayMode = m_displayMode;
    m_displayMode = mode;
    ResetHandles();
    SetBitmap(m_cvn ? m_cvn->GetCurrentBitmap(!ShouldDisplayUncropped(m_displayMode)) : nullptr, false);
}

// --- Transforms ---

O2DLtGeneral CCorvaneScrollView::GetImageToPixel() const
{
    O2DLtGeneral transform = m_spreadTransform;
    // Appending with += applies the new transform after those already held, so the order matters:
    // bitmap to paper first, then paper to device.
    transform += GetLtPaperToDevice();
    return transform;
}

O2DLtGeneral CCorvaneScrollView::GetCroppedImageToSpread() const
{
    O2DLtGeneral transform = m_cvn ? m_cvn->GetCropTransform() : O2DLtGeneral();
    transform += m_spreadTransform;
    return transform;
}

O2DLtGeneral CCorvaneScrollView::GetCroppedImageToPixel() const
{
    O2DLtGeneral transform = GetCroppedImageToSpread();
    transform += GetLtPaperToDevice();
    return transform;
}

// The tile modes halve the normal client position and then centre it along the undivided side. In
// an 800 by 600 client, TileH takes (400, 300) to (200, 150) and adds 600 / 4 to y, giving (200,
// 300), the middle of the left half.
CPoint CCorvaneScrollView::GetPointFromPixel(CPoint image) const
{
    const CRect client = ClientRect();
    O2DLtGeneral transform = GetCroppedImageToPixel();
    if (m_displayMode == TileH || m_displayMode == TileV) transform += O2DLtScale(0.5, 0.5);
    transform.ApplyTo(image);
    if (m_displayMode == TileH) image.y += (client.top + client.bottom) / 4;
    if (m_displayMode == TileV) image.x += (client.left + client.right) / 4;
    return image;
}

// Undoes GetPointFromPixel and first folds the second tile onto the first, so both tiles give the
// same image pixel. With TileH in an 800 by 600 client, (600, 300) becomes (200, 150), and the
// inverse of the halved transform reads it as the untiled point (400, 300). Without an inverse the
// point comes back in client pixels, tile shifts included.
CPoint CCorvaneScrollView::GetPixelFromPoint(CPoint client) const
{
    const CRect rect = ClientRect();
    O2DLtGeneral transform = GetCroppedImageToPixel();
    if (m_displayMode == TileH) {
        if (client.x > (rect.left + rect.right) / 2) client.x -= (rect.left + rect.right) / 2;
        client.y -= (rect.top + rect.bottom) / 4;
        transform += O2DLtScale(0.5, 0.5);
    } else if (m_displayMode == TileV) {
        if (client.y > (rect.top + rect.bottom) / 2) client.y -= (rect.top + rect.bottom) / 2;
        client.x -= (rect.left + rect.right) / 4;
        transform += O2DLtScale(0.5, 0.5);
    }
    O2DLtBase inverse;
    if (transform.GetInverse(inverse)) inverse.ApplyTo(client);
    return client;
}

CPoint CCorvaneScrollView::ToImage(const O2DLtGeneral& toClient, CPoint p) const
{
    O2DLtBase inverse;
    if (toClient.GetInverse(inverse)) inverse.ApplyTo(p);
    return p;
}

// The size stays in doubles until after the inverse and is rounded once at the end; without an
// inverse it is returned unchanged.
CSize CCorvaneScrollView::ToImageSize(const O2DLtGeneral& toClient, CSize d) const
{
    O2DLtBase inverse;
    if (!toClient.GetInverse(inverse)) return d;
    O2DDblSize size(d.cx, d.cy);
    inverse.ApplyTo(size);
    return CSize(LONG(std::lround(size.cx)), LONG(std::lround(size.cy)));
}

CRect CCorvaneScrollView::ClientRect() const
{
    CRect client;
    GetClientRect(&client);
    return client;
}

O2DDblRect CCorvaneScrollView::SpreadBitmapRect() const
{
    O2DDblRect rect(m_bitmapRect);
    m_spreadTransform.ApplyTo(rect);
    return rect;
}

// --- Zoom ---

void CCorvaneScrollView::InitialiseBitmapPaperRect(const CRect& paper)
{
    SetPaperRect(paper);
    SetZoomRangePercent(kMinZoom, kMaxZoom);
    SetZoomPercent(kMaxZoom);
    ZoomToFit();
}

void CCorvaneScrollView::SetZoomAndFit(const CRect& paper)
{
    CRect rect = paper;
    rect.NormalizeRect();
    // Adds a twentieth on every side, so a width of 750000 is fitted as 825000. Only the local
    // copy grows; the paper rectangle stays as it is.
    rect.InflateRect(rect.Width() / 20, rect.Height() / 20);
    SetZoomToRect(rect);
    m_fitZoom = GetZoomPercent();
    // Sets the zoom again from the whole percent just read, so that the view and m_fitZoom agree.
    SetZoomPercent(m_fitZoom);
}

void CCorvaneScrollView::ZoomToFit()
{
    if (GetPaperRect().IsRectEmpty()) return;
    SetZoomAndFit(GetPaperRect());
}

int CCorvaneScrollView::ClampZoom(int percent) const { return std::clamp(percent, GetMinZoomPercent(), GetMaxZoomPercent()); }

// Only the sign of direction counts, and zero zooms in. From 33 a step in gives 168 / 4 = 42 and a
// step out 136 / 5 = 27; from 5 a step out gives 4, which the clamp lifts back to the minimum.
int CCorvaneScrollView::CalculateNewZoom(float direction) const
{
    const int zoom = GetZoomPercent();
    // Whole percents: the product rounded up, by integers so that 100 gives 80 and 125 exactly.
    return ClampZoom(direction < 0 ? (zoom * 4 + 4) / 5 : (zoom * 5 + 3) / 4);
}

void CCorvaneScrollView::ZoomIn()
{
    if (m_displayMode != Crop) SetZoomPercent(CalculateNewZoom(1));
}

void CCorvaneScrollView::ZoomOut()
{
    if (m_displayMode != Crop) SetZoomPercent(CalculateNewZoom(-1));
}

void CCorvaneScrollView::SetZoomFromText(double percent)
{
    if (!std::isfinite(percent)) return;
    // Clamping as a double comes before the cast, because converting a double beyond the range of
    // int is undefined. ClampZoom then applies the limits the scroll base holds at the moment.
    SetZoomPercent(ClampZoom(int(std::clamp(std::round(percent), double(kMinZoom), double(kMaxZoom)))));
}

void CCorvaneScrollView::OnMouseWheelDelta(UINT keys, CPoint, float delta)
{
    if (m_displayMode == Crop) return;
    // One event makes one step whatever the size of delta, so a quarter notch zooms as far as a
    // full one.
    if (keys & (MK_CONTROL | MK_MBUTTON)) {
        SetZoomPercent(CalculateNewZoom(delta));
        return;
    }
    CSize page, line;
    GetScrollSizes(page, line);
    const int step = delta < 0 ? -1 : 1;
    if (keys & MK_SHIFT)
        ScrollBy(CSize(line.cx * step, 0), true);
    else
        ScrollBy(CSize(0, line.cy * step), true);
}

void CCorvaneScrollView::OnZoomChange()
{
    if (!m_cvn) return;
    // The session gets a factor, 1.25 for 125 percent, and the tool handler hears of the zoom
    // before the pictures are rendered.
    m_cvn->SetPreviewScale(GetZoomPercent() / 100.0);
    if (ToolHandler* handler = m_cvn->GetToolEventHandler()) handler->OnZoomChange(*this);
    GenerateScreenBitmaps(true);
    Invalidate();
}

void CCorvaneScrollView::OnScrollChange(CSize)
{
    // The scroll steps of a hand pan must not each start a full render from here.
    if (m_operation == Pan) return;
    GenerateScreenBitmaps(true);
    Invalidate();
}

void CCorvaneScrollView::OnSize()
{
    const CRect client = ClientRect();
    // The buffer keeps at least 10 by 10 pixels even when the client area is empty, and has its
    // new size before the base class handles the resize.
    m_backBuffer.SetRect(CRect(0, 0, std::max<LONG>(kMinBackBuffer, client.Width()), std::max<LONG>(kMinBackBuffer, client.Height())));
    O2DScrollView32::OnSize();
    if (m_bitmapRect.left != m_bitmapRect.right) ZoomToFit();
}

// --- The picture ---

bool CCorvaneScrollView::SetBitmap(const LockedBitmap* bitmap, bool refit)
{
    if (bitmap) {
        m_bitmapRect = CRect(0, 0, bitmap->Width(), bitmap->Height());
    } else {
        m_screenRC.Destroy();
        // This raw pointer must not go on naming a screen bitmap whose contents are gone.
        m_currentScreenRC = nullptr;
        m_bitmapRect.SetRectEmpty();
    }
    CRect wanted = m_bitmapRect;
    // Leaves a margin of one percent on each side, in whole pixels: a width of 4000 runs from -40
    // to 4040, or -30000 to 3030000 in paper units. Below 100 pixels the division gives no margin.
    wanted.InflateRect(wanted.Width() / 100, wanted.Height() / 100);
    wanted = CRect(LONG(wanted.left * kSpreadScale), LONG(wanted.top * kSpreadScale), LONG(wanted.right * kSpreadScale),
                   LONG(wanted.bottom * kSpreadScale));
    // Selections and saved states belong to the picture shown before; the hover index could point
    // at another spot or past the end of the list.
    m_selectedSpot.reset();
    m_hoverSpot.reset();
    m_selectedRedEye.reset();
    m_redEyeBefore.reset();
    // A bitmap of the same size keeps the zoom and scroll position, so an edited picture does not
    // jump; this path has to ask for the render itself.
    if (wanted != GetPaperRect() || refit) {
        InitialiseBitmapPaperRect(wanted);
    } else {
        GenerateScreenBitmaps(true);
        Invalidate();
    }
    return true;
}

void CCorvaneScrollView::OnSetCurrentResource()
{
    // Pending requests hold points in pixels of the image being left, so they end before the new
    // picture is set.
    CallbackCancel();
    SetBitmap(m_cvn ? m_cvn->GetCurrentBitmap(!ShouldDisplayUncropped(m_displayMode)) : nullptr, false);
}

void CCorvaneScrollView::OnEndOperation()
{
    // A finished render changes the processed picture only, so the "Before" pictures are kept.
    GenerateScreenBitmaps(false);
    Invalidate();
}

QImage CCorvaneScrollView::ImageOf(const LockedBitmap* bitmap)
{
    if (!bitmap || !bitmap->HasPixels()) return {};
    // This QImage wraps the pixels without copying them, so the bitmap must outlive it and keep
    // its buffer in place.
    if (bitmap->GetBitsPerPixel() == 32 && bitmap->GetColourOrder() == Kernel::ColourOrder::BGR)
        return QImage(bitmap->GetBits(), bitmap->Width(), bitmap->Height(), bitmap->GetBytesPerScanline(), QImage::Format_ARGB32);
    return BitmapToImage(*bitmap);
}

void CCorvaneScrollView::SetSplit(double x, double y)
{
    m_splitX = std::clamp(x, 0.0, 1.0);
    m_splitY = std::clamp(y, 0.0, 1.0);
    Invalidate();
}

// --- Crop tool ---

void CCorvaneScrollView::StartStraighten()
{
    m_straightening = true;
    Invalidate();
}

void CCorvaneScrollView::CancelStraighten()
{
    m_straightening = false;
    Invalidate();
}

void CCorvaneScrollView::StartAspect(double ratio)
{
    // The ratio is stored before the flag is raised and survives CancelAspect, which lowers the
    // flag only.
    m_aspectRatio = ratio;
    m_aspectCropping = true;
    Invalidate();
}

void CCorvaneScrollView::CancelAspect()
{
    m_aspectCropping = false;
    Invalidate();
}

void CCorvaneScrollView::ResetHandles()
{
    for (CRect& handle : m_handles) handle = CRect(-1000, -1000, -1000, -1000);
}

// --- Qt events ---

void CCorvaneScrollView::OnDraw(CDC* dc)
{
    CRect clipBox;
    dc->GetClipBox(&clipBox);
    PaintBackBuffer(clipBox);
    const CRect client = ClientRect();
    // The buffer can be larger than a tiny client, so the smaller size is copied: 6 columns of a
    // 10 pixel buffer for a client 6 wide.
    m_backBuffer.PaintToDevice(dc, client.left, client.top, std::min<int>(m_backBuffer.Width(), client.Width()),
                               std::min<int>(m_backBuffer.Height(), client.Height()), 0, 0);
}

void CCorvaneScrollView::mousePressEvent(QMouseEvent* event)
{
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) OnLButtonDown(flags, MousePoint(*event));
    else if (event->button() == Qt::RightButton) OnRButtonDown(flags, MousePoint(*event));
    else if (event->button() == Qt::MiddleButton) OnMButtonDown(flags, MousePoint(*event));
}

void CCorvaneScrollView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
    // The cursor is chosen after the move is handled, so it reflects the operation and hover state
    // the move left behind.
    setCursor(CursorFor(MousePoint(*event)));
}

void CCorvaneScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    // On release Qt's buttons() no longer contains the button let go, so button() has to tell
    // which one it was.
    if (event->button() == Qt::LeftButton) OnLButtonUp(flags, MousePoint(*event));
    else if (event->button() == Qt::MiddleButton) OnMButtonUp(flags, MousePoint(*event));
}

void CCorvaneScrollView::wheelEvent(QWheelEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Qt reports 120 for one notch of a common wheel, so -60 arrives as -0.5.
    OnMouseWheelDelta(MouseFlags(event->buttons(), event->modifiers()), CPoint(p.x(), p.y()), float(event->angleDelta().y()) / 120.0f);
}

void CCorvaneScrollView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) OnKeyUp(kDeleteKey);
}

void CCorvaneScrollView::OnKeyUp(int key)
{
    if (key != kDeleteKey) return;
    // The display mode is not consulted: both deletions are requested, whichever tool is shown.
    DeleteCurSpot();
    DeleteCurRedEye();
}

} // namespace OndixCorvane
