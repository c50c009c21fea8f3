/*
 * Joins a CLXTreeModel to a widget: the model keeps the rows, scrolling and drag state, and the
 * widget supplies events, painting and the scroll bar. Mouse, wheel, timer and resize events
 * become model calls. In the other direction the widget registers itself as the model's host and
 * offers repainting, scroll range, notices to the parent and the capture and timer of a drag.
 * Painting draws the rows from the model's root into a buffer and lays the drag marks over them.
 */
#include "src/dialogs/controls/LXTreeCtrl.h"

#include "platform/ui/CommandMenu.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/SysColors.h"
#include "platform/ui/view/QtMouseFlags.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr UINT_PTR kAutoScrollTimer = 1;
// Five ticks a second while a drag lasts; OnTimer hands them to the model.
constexpr UINT kAutoScrollMs = 200;

UINT TreeKeyFlags(const QMouseEvent& event)
{
    // Qt leaves the released button out of buttons(), so the flags of a release do not contain the
    // button that went up.
    UINT flags = MouseFlags(event.buttons(), event.modifiers());
    if (event.modifiers() & Qt::AltModifier) flags |= kLXTreeAltKey;
    return flags;
}
} // namespace

BEGIN_MESSAGE_MAP(CLXTreeCtrl, CWnd)
    ON_WM_TIMER(&CLXTreeCtrl::OnTimer)
END_MESSAGE_MAP()

CLXTreeCtrl::CLXTreeCtrl(std::unique_ptr<CLXTreeModel> model, QWidget* parent)
    : QWidget(parent), CWnd(this), m_model(std::move(model)), m_bar(new QScrollBar(Qt::Vertical, this)),
      m_background(GetSysColor(COLOR_BTNFACE))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The bar stays hidden until SetScrollInfo finds that it is needed.
    m_bar->hide();
    // m_settingBar is true while SetScrollInfo changes the bar, so values that came from the model
    // are not sent back to it as scrolling.
    QObject::connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_settingBar) m_model->Scroll(CLXTreeModel::Thumb, value);
    });
    m_model->SetHost(this);
    // The chooser gets a point in client coordinates, while the menu needs screen coordinates.
    m_model->SetMenuChooser([this](const std::vector<MenuItemDef>& items, CPoint point) {
        return TrackChoiceMenu(items, this, mapToGlobal(QPoint(point.x, point.y)));
    });
}

CLXTreeCtrl::~CLXTreeCtrl()
{
    // Runs before the members are destroyed, so the model no longer holds this host when its own
    // destruction begins.
    m_model->SetHost(nullptr);
}

void CLXTreeCtrl::SetBackground(COLORREF colour)
{
    m_background = colour;
    update();
}

void CLXTreeCtrl::InvalidateRect(const CRect& rect)
{
    update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void CLXTreeCtrl::SetScrollInfo(int max, int page, int position, bool disableNoScroll)
{
    m_settingBar = true;
    // max is the last position itself, so the content is max + 1 long. With max 999 and page 300
    // the bar runs from 0 to 700, and 700 shows the last 300 positions. The range is set before
    // the value because QScrollBar limits a value to its range.
    const bool scrolls = max + 1 > page;
    m_bar->setRange(0, std::max(0, max - page + 1));
    m_bar->setPageStep(page);
    m_bar->setSingleStep(m_model->GetDefaultItemHeight());
    m_bar->setValue(position);
    m_bar->setEnabled(scrolls);
    // disableNoScroll keeps an unneeded bar in sight but disabled.
    m_bar->setVisible(scrolls || disableNoScroll);
    m_settingBar = false;
}

void CLXTreeCtrl::SendNotify(LXTreeNotify& notify)
{
    // The parent gets the address of the caller's own structure, so what it writes there can be
    // read by the caller after the call. wParam is 0, and the sender is known from hdr.
    notify.hdr.hwndFrom = this;
    notify.hdr.idFrom = GetDlgCtrlID();
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

void CLXTreeCtrl::BeginDrag()
{
    // Capture keeps moves coming outside the window, and the timer lets the model act while the
    // pointer rests. EndDrag must undo both.
    SetCapture();
    SetTimer(kAutoScrollTimer, kAutoScrollMs);
}

void CLXTreeCtrl::EndDrag()
{
    ReleaseCapture();
    KillTimer(kAutoScrollTimer);
    // Clears the drag frame and the drop mark from the window.
    update();
}

void CLXTreeCtrl::OnTimer(UINT_PTR id)
{
    if (id == kAutoScrollTimer) m_model->OnDragTimer();
}

void CLXTreeCtrl::resizeEvent(QResizeEvent*)
{
    // The bar's width is set aside even while it is hidden, so showing it does not change the
    // width the rows are laid out in.
    const int barWidth = m_bar->sizeHint().width();
    m_bar->setGeometry(width() - barWidth, 0, barWidth, height());
    m_model->SetClientSize(CSize(width() - barWidth, height()));
}

void CLXTreeCtrl::paintEvent(QPaintEvent*)
{
    QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(QColorFromRef(m_background));
    QPainter painter(&buffer);
    for (const auto& row : m_model->GetRoot().GetChildren()) row->Draw(painter);
    // Drawn after the rows so that the marks lie on top of them.
    if (m_model->IsDragging()) {
        DrawDropIndicator(painter);
        // The drag image: a hollow blue frame one row high, following the pointer vertically.
        const int y = m_model->GetLastMousePoint().y - 16;
        // The pen spreads about 2 pixels to each side of its line, so the rectangle is inset to
        // keep the frame within the row's width.
        painter.setPen(QPen(Qt::blue, 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(2, y + 2, m_model->GetWidth() - 5, m_model->GetDefaultItemHeight() - 5));
    }
    painter.end();
    QPainter(this).drawImage(0, 0, buffer);
}

void CLXTreeCtrl::DrawDropIndicator(QPainter& painter) const
{
    const CLXTreeCtrlItem* target = m_model->GetDropTarget();
    if (!target) return;
    const CRect& r = target->GetRect();
    const QColor red(255, 0, 0);
    switch (m_model->GetDropPosition()) {
    case 0: painter.fillRect(QRect(r.left, r.top - 1, r.Width(), 2), red); break;
    case 1: painter.fillRect(QRect(r.left, r.bottom - 1, r.Width(), 2), red); break;
    case 2:
        painter.setPen(QPen(red, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2));
        break;
    default: break;
    }
}

void CLXTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_model->OnLButtonDown(TreeKeyFlags(*event), MousePoint(*event));
    else if (event->button() == Qt::RightButton)
        m_model->OnRButtonDown(TreeKeyFlags(*event), MousePoint(*event));
}

void CLXTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const CPoint point = MousePoint(*event);
    // The tool tip is left alone during a drag. IsDragging is asked again after the model has
    // handled the move, and the whole window is repainted because the frame follows the pointer.
    if (!m_model->IsDragging()) UpdateToolTip(point);
    m_model->OnMouseMove(TreeKeyFlags(*event), point);
    if (m_model->IsDragging()) update();
}

void CLXTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) m_model->OnLButtonUp(TreeKeyFlags(*event), MousePoint(*event));
}

void CLXTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so the model sees press, release, double click,
    // release.
    if (event->button() == Qt::LeftButton) m_model->OnLButtonDblClk(TreeKeyFlags(*event), MousePoint(*event));
}

void CLXTreeCtrl::wheelEvent(QWheelEvent* event)
{
    m_model->Wheel(event->angleDelta().y());
    event->accept();
}

void CLXTreeCtrl::UpdateToolTip(CPoint point)
{
    CLXTreeCtrlItem* row = m_model->ItemAt(point);
    const CLXTreeItemButton* button = row ? row->HitTestControl(point) : nullptr;
    if (!button) return;
    const std::string text = m_model->GetToolTipText(button->GetId());
    // The rectangle is compared as well as the text, so the same button on another row counts as a
    // new tip.
    if (button->GetRect() == m_tipRect && text == m_tipText) return;
    m_tipRect = button->GetRect();
    m_tipText = text;
    setToolTip(QString::fromStdString(text));
}

void CLXTreeCtrl::ShowContextMenu(CPoint point)
{
    // The model picks the menu by client point; the menu itself opens at the matching screen
    // point.
    TrackCommandMenu(m_model->GetContextMenu(point), this, mapToGlobal(QPoint(point.x, point.y)));
}
