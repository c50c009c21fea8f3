/*
 * Shows fills as a scrolling grid of thumbnails and one chosen pattern as a larger preview.
 * PopulateFills turns a category into cells that borrow their fills and the panel, and a click on
 * a cell passes its fill to the panel. Painting and hit testing both use GetCellRect, so they
 * agree on where a cell lies. The scroll bar's value is the one record of the scroll position, and
 * changes to cells, columns or size must pass through UpdateScrollBar.
 */
#include "src/corvane/panels/FillChooser.h"

#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace OndixCorvane {

namespace {

// The picture's pixels as an image for painting (32-bit colour with alpha); null for layouts
// that are not.
QImage ImageOf(const LockedBitmap& bitmap)
{
    if (bitmap.GetBitsPerPixel() != 32) return {};
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
    // Copies row by row, four bytes a pixel, because the two images may pad their rows
    // differently. The result has its own pixels and does not depend on the bitmap afterwards.
    for (int y = 0; y < bitmap.Height(); ++y) std::copy_n(bitmap.GetRow(y), 4 * bitmap.Width(), image.scanLine(y));
    return image;
}

} // namespace

void FillGridCell::Paint(QPainter& painter, const QRect& cell) const
{
    const LockedBitmap* thumbnail = m_fill ? m_fill->GetThumbnail() : nullptr;
    if (!thumbnail || thumbnail->Width() <= 0 || thumbnail->Height() <= 0) return;
    const QImage image = ImageOf(*thumbnail);
    if (image.isNull()) return;
    // A picture of 200 by 100 in a 50 by 50 cell becomes 50 by 25; smaller pictures are enlarged
    // in the same way.
    const QSize fitted = image.size().scaled(cell.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(cell.topLeft(), fitted), image);
}

void FillGridCell::Click()
{
    if (m_panel && m_fill) m_panel->OnFill(*m_fill);
    if (m_grid) m_grid->update();
}

FillGrid::FillGrid(QWidget* parent) : QWidget(parent), CWnd(this), m_scroll(new QScrollBar(Qt::Vertical, this))
{
    m_scroll->hide();
    // Cell positions are computed from the bar's value, so a repaint is all that scrolling needs.
    QObject::connect(m_scroll, &QScrollBar::valueChanged, this, [this] { update(); });
}

void FillGrid::RemoveAll()
{
    m_cells.clear();
    UpdateScrollBar();
}

void FillGrid::AddCell(std::unique_ptr<FillGridCell> cell)
{
    m_cells.push_back(std::move(cell));
    UpdateScrollBar();
}

// Tries the full width first. With a width of 200, cells of 50 and 10 cells, 4 columns give (10 +
// 3) / 4 = 3 rows, 150 high; a grid 120 high overflows, so the bar's width is taken off.
int FillGrid::GetCellsWidth() const
{
    const int all = std::max(width() / std::max(int(m_cellSize.cx), 1), 1);
    const int rows = (int(m_cells.size()) + all - 1) / all;
    const bool overflows = rows * m_cellSize.cy > height();
    return width() - (overflows ? m_scroll->sizeHint().width() : 0);
}

void FillGrid::UpdateScrollBar()
{
    const int columns = std::max(m_columns, 1);
    const int rows = (int(m_cells.size()) + columns - 1) / columns;
    // Counts whole rows only, so the last row can be scrolled fully into view: 3 rows of 50 in a
    // height of 120 show 2 and give a range of 0 to 1. At least one row counts as shown, even in a
    // very low grid.
    const int shown = std::max(height() / std::max(int(m_cellSize.cy), 1), 1);
    m_scroll->setRange(0, std::max(rows - shown, 0));
    m_scroll->setPageStep(shown);
    m_scroll->setSingleStep(1);
    const int barWidth = m_scroll->sizeHint().width();
    m_scroll->setGeometry(width() - barWidth, 0, barWidth, height());
    m_scroll->setVisible(rows > shown);
    update();
}

bool FillGrid::CreateFromPlaceholder(UINT id, CDialog& parent)
{
    if (!parent.SubclassDlgItem(id, *this)) return false;
    show();
    return true;
}

void FillGrid::SetRowsAndColumns(int rows, int columns)
{
    m_rows = std::max(rows, 0);
    // Kept at 1 or more because GetCellRect divides by it.
    m_columns = std::max(columns, 1);
    UpdateScrollBar();
}

QRect FillGrid::GetCellRect(size_t index) const
{
    if (index >= m_cells.size()) return {};
    // Rows above the scroll position get negative tops. In 4 columns scrolled by 1, cell 9 is at
    // row 2 - 1 = 1, column 1.
    const int row = int(index) / m_columns - m_scroll->value(), column = int(index) % m_columns;
    return QRect(column * m_cellSize.cx, row * m_cellSize.cy, m_cellSize.cx, m_cellSize.cy);
}

void FillGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const QRect cell = GetCellRect(i);
        if (cell.intersects(rect())) m_cells[i]->Paint(painter, cell);
    }
}

void FillGrid::wheelEvent(QWheelEvent* event)
{
    // A notch a row, down for a wheel turned towards the user.
    const int notches = event->angleDelta().y() / 120;
    // A turn of less than 120 divides to 0; ignoring the event lets the parent widget have it, as
    // when there is nothing to scroll.
    if (notches == 0 || m_scroll->isHidden()) return event->ignore();
    // A turn away from the user is positive and so lowers the value; the scroll bar itself holds
    // the result within its range.
    m_scroll->setValue(m_scroll->value() - notches);
    event->accept();
}

void FillGrid::resizeEvent(QResizeEvent*) { UpdateScrollBar(); }

void FillGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (GetCellRect(i).contains(event->position().toPoint())) {
            m_cells[i]->Click();
            // Cells do not overlap, so the first hit is the only one.
            return;
        }
}

PatternPreview::PatternPreview(QWidget* parent) : QWidget(parent), CWnd(this) {}

bool PatternPreview::CreateFromPlaceholder(UINT id, CDialog& parent)
{
    if (!parent.SubclassDlgItem(id, *this)) return false;
    show();
    return true;
}

void PatternPreview::SetBitmap(const LockedBitmap* bitmap)
{
    // Keeps a converted copy, so the bitmap need not outlive the call; null, or a bitmap that is
    // not 32-bit, clears the preview.
    m_image = bitmap ? ImageOf(*bitmap) : QImage();
    update();
}

void PatternPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (m_image.isNull()) return;
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    // Centres the fitted picture: a square one in a window of 100 by 60 becomes 60 by 60 and
    // starts at x = 20, y = 0.
    painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), m_image);
}

void PatternPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_click) m_click();
}

void PopulateFillCategories(CComboBox& list, const Fills& fills)
{
    list.ResetContent();
    // Keeps the library's order, so a list position can serve as the category number for
    // PopulateFills.
    for (const auto& category : fills) list.AddString(category->GetName());
}

void PopulateFills(FillGrid& grid, CvnPlugin& panel, const Fills& fills, int category)
{
    grid.RemoveAll();
    grid.SetCellSize(CSize(kFillSwatchSize, kFillSwatchSize));
    if (category < 0 || size_t(category) >= fills.size()) {
        grid.update();
        return;
    }
    // The cells keep plain pointers to the fills and the panel, so both must outlive them or the
    // grid must be emptied first.
    for (const auto& fill : *fills.Get(category)) grid.AddCell(std::make_unique<FillGridCell>(&grid, &panel, fill.get()));
    // Has to follow the adding of cells, because GetCellsWidth counts them to decide whether the
    // scroll bar takes room from the columns.
    grid.SetRowsAndColumns(grid.height() / kFillSwatchSize, grid.GetCellsWidth() / kFillSwatchSize);
    grid.update();
}

} // namespace OndixCorvane
