/*
 * Draws the thin check boxes, the anchor picker and the link, and handles their mouse presses. A
 * press checks the box itself and notifies the picker, whose OnCommand unchecks the other boxes
 * and asks for a repaint; Render then places the preview by GetAnchor. The current anchor lives in
 * the check states of the buttons, and m_anchor only sets the first one in Create. The preview
 * picture is made once, in Create, and later painting reuses it.
 */
#include "src/dialogs/controls/AnchorControls.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/dialogs/controls/AnchorLayout.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

void CCheckBoxThin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, QColorFromRef(GetSysColor(COLOR_WINDOW)));
    painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk to keep them visible.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (!GetCheck()) return;
    // The check glyph, in the inside less a pixel, shifted a pixel right and down.
    const QRectF inside = QRectF(box).adjusted(2, 2, 0, 0);
    QPainterPath check;
    // In an 11-pixel box the inside is 9 by 9 from (2, 2), so the stroke runs from (3.35, 6.5)
    // through (5.6, 8.75) to (9.65, 3.8).
    check.moveTo(inside.left() + inside.width() * 0.15, inside.top() + inside.height() * 0.5);
    check.lineTo(inside.left() + inside.width() * 0.4, inside.top() + inside.height() * 0.75);
    check.lineTo(inside.left() + inside.width() * 0.85, inside.top() + inside.height() * 0.2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColorFromRef(GetSysColor(COLOR_BTNTEXT)), 1.5));
    painter.drawPath(check);
}

void CCheckBoxThin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Sets rather than toggles, so pressing a checked box leaves it checked and the picker can't
    // lose its anchor by a click.
    SetCheck(BST_CHECKED);
    // Paints at once, so the check shows before the parent handles the notification.
    repaint();
    NotifyParent(*this, 0);
}

// Qt may skip erasing the background because Render fills the whole widget.
CCanvasSizeCtrl::CCanvasSizeCtrl(QWidget* parent) : QWidget(parent), CWnd(this) { setAttribute(Qt::WA_OpaquePaintEvent); }

CCanvasSizeCtrl::~CCanvasSizeCtrl() = default;

void CCanvasSizeCtrl::Create(const CRect& rect, QWidget* parent, UINT id)
{
    setParent(parent);
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetDlgCtrlID(id);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = std::make_unique<CCheckBoxThin>(this);
        // All nine share one id; OnCommand tells them apart by the window pointer.
        m_buttons[i]->SetDlgCtrlID(ID_ANCHOR_BUTTON);
        m_buttons[i]->SetCheck(int(i) == m_anchor ? BST_CHECKED : BST_UNCHECKED);
    }
    Layout();
    // Needs the geometry set above, since the preview is scaled to the widget's size.
    BuildPreview();
    show();
}

int CCanvasSizeCtrl::GetAnchor() const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] && m_buttons[i]->GetCheck()) return int(i);
    return -1;
}

void CCanvasSizeCtrl::Layout()
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // A resize can arrive before Create has made the buttons.
        if (!m_buttons[i]) continue;
        const CRect at = AnchorButtonRect(int(i), CSize(width(), height()));
        m_buttons[i]->setGeometry(at.left, at.top, at.Width(), at.Height());
    }
}

void CCanvasSizeCtrl::BuildPreview()
{
    if (!m_document) return;
    const CSize size = AnchorPreviewSize(m_document->GetSize(), AnchorPreviewArea(CSize(width(), height())));
    Kernel::CPtr<LockedBitmap> picture = CDocumentFlattener(m_document).FlattenOnWhite(false, true);
    // On failure m_preview stays null and Render shows just the empty area.
    if (!picture || !picture->Resize(size, 1)) return;
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const DWORD colour = picture->GetPixelColour(CPoint(x, y)); // 0xAABBGGRR
            // Red is in the lowest byte: 0xFF0000FF becomes qRgb(255, 0, 0).
            image.setPixel(x, y, qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
        }
    m_preview = image;
}

bool CCanvasSizeCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) != ID_ANCHOR_BUTTON) return CWnd::OnCommand(wParam, lParam);
    // lParam carries the sender's CWnd pointer. The cast comes before the comparison because the
    // CWnd part of an object with several bases may have a different address from the object
    // itself.
    for (const auto& button : m_buttons) button->SetCheck(LPARAM(static_cast<CWnd*>(button.get())) == lParam ? BST_CHECKED : BST_UNCHECKED);
    update();
    return true;
}

QImage CCanvasSizeCtrl::Render() const
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(palette().color(QPalette::Window));
    QPainter painter(&picture);
    const CRect area = AnchorPreviewArea(CSize(width(), height()));
    painter.fillRect(QRect(area.left, area.top, area.Width(), area.Height()), QColorFromRef(GetSysColor(COLOR_WINDOW)));
    const int anchor = GetAnchor();
    // Without a checked button the anchor is -1, which has no row or column to place the preview
    // by.
    if (!m_preview.isNull() && anchor >= 0) {
        const CPoint at = AnchorPreviewOrigin(anchor, area, CSize(m_preview.width(), m_preview.height()));
        painter.drawImage(at.x, at.y, m_preview);
    }
    return picture;
}

void CCanvasSizeCtrl::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

// Only the buttons are moved; the preview keeps its pixel size and Render places it in the new
// area.
void CCanvasSizeCtrl::resizeEvent(QResizeEvent*) { Layout(); }

CHyperLink::CHyperLink(QWidget* parent) : CStatic(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    SetLinkColour(RGB(0, 0, 255));
}

void CHyperLink::SetLinkColour(COLORREF colour)
{
    QPalette link = palette();
    link.setColor(QPalette::WindowText, QColorFromRef(colour));
    setPalette(link);
    update();
}

void CHyperLink::mousePressEvent(QMouseEvent* event)
{
    // The parent is told on the press, without waiting for the release.
    if (event->button() == Qt::LeftButton) NotifyParent(*this, 0);
}
