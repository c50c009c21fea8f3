/*
 * Puts a CItemGrid on screen as a widget and feeds it input. Grid() copies the current count, cell
 * size and client size into m_grid, so methods call it before they scroll or select. Keys, clicks
 * and LB_SETCURSEL lead by default to SetSelection, which scrolls the cell into view, stores the
 * index and may notify the parent. Scrolling ends in Scrolled, which repaints after a move and
 * brings the bar into line. Painting asks the grid for the cells in view and hands each to the
 * virtual DrawItem.
 */
#include "src/dialogs/controls/ItemWnd.h"

#include "platform/ui/KeyMessages.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "platform/ui/dialog/SysColors.h"

#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

BEGIN_MESSAGE_MAP(CItemWnd, CWnd)
    ON_MESSAGE(LB_GETCURSEL, &CItemWnd::OnGetCurSel)
    ON_MESSAGE(LB_SETCURSEL, &CItemWnd::OnSetCurSel)
END_MESSAGE_MAP()

CItemWnd::CItemWnd(QWidget* parent) : QWidget(parent), CWnd(this), m_bar(new QScrollBar(this))
{
    // Lets both a click and the Tab key give focus, which key presses depend on.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The bar's value is the index of the first line shown, so a change is passed on as a thumb
    // position. UpdateScrollBars blocks this signal while it sets the bar itself.
    QObject::connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
        Scrolled(m_grid.ScrollBar(IsRowMajor(), SB_THUMBPOSITION, value));
    });
}

CItemWnd::~CItemWnd() = default;

bool CItemWnd::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    // On failure the window is not shown, and the caller learns of it from the result.
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    show();
    raise();
    return true;
}

const CItemGrid& CItemWnd::Grid() const
{
    // Calls pure virtual methods, so Grid() must not run from this class's constructor. m_grid is
    // mutable so that const queries can refresh it too.
    const bool rowMajor = IsRowMajor();
    const int barSize = m_bar->isVisible() ? (rowMajor ? m_bar->width() : m_bar->height()) : 0;
    const CSize client(width() - (rowMajor ? barSize : 0), height() - (rowMajor ? 0 : barSize));
    const CSize cell = GetCellSize();
    // CItemGrid divides by the cell sides, so a derived class answering 0 is raised to 1 here.
    m_grid.SetLayout({GetItemCount(), CSize(std::max<LONG>(1, cell.cx), std::max<LONG>(1, cell.cy)), rowMajor, client});
    return m_grid;
}

int CItemWnd::GetSelectedIndex() const { return Grid().GetSelectedIndex(); }

void CItemWnd::DrawItem(QPainter&, int, const CRect&, const CRect&) {}

void CItemWnd::SelectItem(int index, UINT, CPoint) { SetSelection(index, true); }

void CItemWnd::OnItemContextMenu(int index, UINT, CPoint pointInCell)
{
    // Selecting may scroll the cell, so its rectangle is read afterwards and the menu opens at the
    // same spot within the cell.
    SetSelection(index, true);
    QMenu menu(this);
    AddContextMenuItems(menu, index);
    if (menu.isEmpty()) return;
    const CRect cell = GetItemRect(index);
    // A menu closed without a choice returns null and sends nothing.
    if (QAction* chosen = menu.exec(mapToGlobal(QPoint(cell.left + pointInCell.x, cell.top + pointInCell.y))))
        SendMessage(WM_COMMAND, MAKEWPARAM(WORD(chosen->data().toUInt()), 0), 0);
}

COLORREF CItemWnd::GetBkColour() const { return GetSysColor(COLOR_WINDOW); }

void CItemWnd::GetItemToolTip(int, std::string&) const {}

void CItemWnd::AddContextMenuItems(QMenu&, int) {}

void CItemWnd::SetSelection(int index, bool notify)
{
    Grid();
    // Choosing the selected item again neither scrolls nor notifies.
    if (index == m_grid.GetStoredSelection()) return;
    // Marks the old cell at its present place. If EnsureVisible then scrolls, the whole window is
    // repainted, so the outdated rectangle doesn't matter.
    if (m_grid.GetStoredSelection() >= 0) InvalidateItem(m_grid.GetStoredSelection());
    if (index >= 0) {
        EnsureVisible(index);
        InvalidateItem(index);
    }
    // Stored before the notice, so a parent that asks for the selection in its handler gets the
    // new index.
    m_grid.StoreSelection(index);
    if (notify) NotifyParent(*this, LBN_SELCHANGE);
}

void CItemWnd::ScrollToCell(int column, int row, bool allowPartialPage)
{
    Grid();
    Scrolled(m_grid.ScrollToCell(column, row, allowPartialPage));
}

void CItemWnd::EnsureVisible(int index)
{
    Grid();
    Scrolled(m_grid.EnsureVisible(index));
}

void CItemWnd::Scrolled(CSize cells)
{
    if (cells.cx != 0 || cells.cy != 0) update();
    // Runs even without a move, because the item count or window size may have changed the bar's
    // range.
    UpdateScrollBars();
}

void CItemWnd::InvalidateItem(int index)
{
    const CRect cell = GetItemRect(index);
    update(cell.left, cell.top, cell.Width(), cell.Height());
}

void CItemWnd::UpdateScrollBars()
{
    const CItemGrid& grid = Grid();
    const bool rowMajor = IsRowMajor();
    const int count = rowMajor ? grid.GetRowCount() : grid.GetColumnCount();
    const int page = rowMajor ? grid.GetVisibleRows(false) : grid.GetVisibleColumns(false);
    // Without the blocker, setRange and setValue could emit valueChanged and lead back into
    // Scrolled and this method.
    const QSignalBlocker quiet(m_bar);
    m_bar->setOrientation(rowMajor ? Qt::Vertical : Qt::Horizontal);
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (rowMajor)
        m_bar->setGeometry(width() - thickness, 0, thickness, height());
    else
        m_bar->setGeometry(0, height() - thickness, width(), thickness);
    // The highest value is the first line of the last full page: 10 rows with 4 visible give 0 to
    // 6.
    m_bar->setRange(0, std::max(0, count - page));
    m_bar->setPageStep(page);
    m_bar->setValue(rowMajor ? grid.GetFirstRow() : grid.GetFirstColumn());
    // When everything fits, the bar is disabled but not hidden, so the client size stays the same.
    m_bar->setEnabled(count > page);
}

void CItemWnd::OnKeyDown(int virtualKey)
{
    Grid();
    if (std::optional<int> target = m_grid.KeyTarget(virtualKey)) SetSelection(*target, true);
}

LRESULT CItemWnd::OnGetCurSel(WPARAM, LPARAM) { return GetSelectedIndex(); }

LRESULT CItemWnd::OnSetCurSel(WPARAM wParam, LPARAM)
{
    const int index = int(wParam);
    // An index out of range answers -1 and leaves the selection alone. A valid one goes through
    // SetSelectedIndex, which by default does not notify the parent.
    if (index < 0 || index >= GetItemCount()) return -1;
    SetSelectedIndex(index);
    return 0;
}

void CItemWnd::paintEvent(QPaintEvent* event)
{
    const QRect update = event->rect();
    if (update.isEmpty()) return;
    // The buffer covers just the area to repaint; the translation below lets DrawItem go on using
    // client coordinates.
    QImage buffer(update.size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(QColorFromRef(GetBkColour()));
    QPainter painter(&buffer);
    painter.translate(-update.topLeft());
    const CItemGrid& grid = Grid();
    // QRect's right and bottom are the last pixels inside, while CRect's lie one past them, hence
    // the + 1.
    const CRect updateRect(update.left(), update.top(), update.right() + 1, update.bottom() + 1);
    // Counts partial cells, so those cut off at the right or bottom edge are drawn too. Places
    // without an item give -1 and are skipped.
    for (int row = grid.GetFirstRow(); row < grid.GetFirstRow() + grid.GetVisibleRows(true); ++row)
        for (int column = grid.GetFirstColumn(); column < grid.GetFirstColumn() + grid.GetVisibleColumns(true); ++column) {
            const int index = grid.CellToIndex(row, column);
            if (index < 0) continue;
            const CRect cell = grid.GetItemRect(index);
            if (cell.right > updateRect.left && cell.left < updateRect.right && cell.bottom > updateRect.top &&
                cell.top < updateRect.bottom)
                DrawItem(painter, index, cell, updateRect);
        }
    // Drawn after the cells so that DrawItem cannot paint over the frame.
    if (const int selected = grid.GetSelectedIndex(); selected >= 0) {
        const CRect cell = grid.GetItemRect(selected);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(cell.left, cell.top, cell.Width(), cell.Height());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    painter.end();
    QPainter(this).drawImage(update.topLeft(), buffer);
}

void CItemWnd::resizeEvent(QResizeEvent*)
{
    // Asking for the same first cell applies the limits for the new size: with 10 rows, growing
    // from 4 to 6 visible pulls first row 6 back to 4. The update below is needed because Scrolled
    // repaints only after a move.
    ScrollToCell(m_grid.GetFirstColumn(), m_grid.GetFirstRow(), false);
    update();
}

void CItemWnd::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const int index = HitTest(CPoint(at.x(), at.y()));
    if (index < 0) return;
    const CRect cell = GetItemRect(index);
    const CPoint inCell(at.x() - cell.left, at.y() - cell.top);
    if (event->button() == Qt::LeftButton)
        SelectItem(index, 0, inCell);
    else if (event->button() == Qt::RightButton)
        OnItemContextMenu(index, 0, inCell);
}

void CItemWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int index = HitTest(CPoint(at.x(), at.y()));
    if (index < 0) return;
    std::string text;
    GetItemToolTip(index, text);
    // Moves arrive often, so the tool tip is set just when its text differs.
    if (text != m_toolTipText) {
        m_toolTipText = text;
        setToolTip(QString::fromStdString(text));
    }
}

void CItemWnd::wheelEvent(QWheelEvent* event)
{
    Grid();
    Scrolled(m_grid.Wheel(event->angleDelta().y()));
    // Accepting stops Qt from passing the wheel turn on to the parent widget.
    event->accept();
}

void CItemWnd::keyPressEvent(QKeyEvent* event)
{
    OnKeyDown(VirtualKeyFromQt(event->key(), event->modifiers()));
}

void CItemWnd::focusInEvent(QFocusEvent*)
{
    // The frame's look can depend on focus, so the selected cell is repainted here and when focus
    // is lost.
    if (GetSelectedIndex() >= 0) InvalidateItem(GetSelectedIndex());
}

void CItemWnd::focusOutEvent(QFocusEvent*)
{
    if (GetSelectedIndex() >= 0) InvalidateItem(GetSelectedIndex());
}
