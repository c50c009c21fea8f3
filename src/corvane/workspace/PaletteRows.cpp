/*
 * Lays out, draws and hit-tests the palette's families as tree rows. The tree asks a row for its
 * height and hands it a rectangle; from that the row places its swatch cells, and drawing, clicks
 * and tool tips then work from the cells' rectangles. Height and placement must count the same
 * columns, or the cells would run out of their row.
 */
#include "src/corvane/workspace/PaletteRows.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/dialogs/controls/ItemGrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace OndixCorvane {

// The cells are built once, all with the same layout value, which is why the first cell's measures
// serve for the whole row.
ProfileCategoryInfo::ProfileCategoryInfo(CvnPaletteDialog& palette, ProfileFamily& family, bool first, int layout)
    : m_palette(palette), m_family(family), m_first(first)
{
    SetExpanded(family.IsOpen());
    for (const auto& profile : family.GetProfiles()) m_cells.emplace_back(*profile, layout);
}

QRect ProfileCategoryInfo::GetHeader() const { return QRect(m_rect.left, m_rect.top, m_rect.Width(), kHeaderHeight); }

// Whole cells that fit side by side: at a width of 400, cells of 120 give 3. A tree narrower than
// one cell still gets 1, which also keeps the division in GetRowHeight valid.
int ProfileCategoryInfo::Columns() const
{
    if (m_cells.empty()) return 1;
    const int width = m_tree ? m_tree->GetWidth() : m_rect.Width();
    return std::max(1, width / m_cells.front().GetLayout().cell.width());
}

int ProfileCategoryInfo::GetRowHeight() const
{
    if (!IsExpanded() || m_cells.empty()) return kHeaderHeight;
    // Rounds up, so a part-filled last line counts: 7 cells in 3 columns make (7 + 2) / 3 = 3
    // lines.
    const int lines = (int(m_cells.size()) + Columns() - 1) / Columns();
    return kHeaderHeight + lines * m_cells.front().GetLayout().cell.height();
}

void ProfileCategoryInfo::SetRect(const CRect& rect)
{
    CLXTreeCtrlItem::SetRect(rect);
    if (m_cells.empty()) return;
    const QSize cell = m_cells.front().GetLayout().cell;
    // The grid's width is cut to the columns GetRowHeight counted, and its height is far larger
    // than a row needs.
    const CItemGrid grid({int(m_cells.size()), CSize(cell.width(), cell.height()), true,
                          CSize(Columns() * cell.width(), 1 << 20)});
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const CRect r = grid.GetItemRect(int(i));
        // Grid rectangles start at zero, so they are moved to the row's corner and below the
        // header. A closed row's cells get empty rectangles, which contain no point, so CellAt
        // finds none.
        m_cells[i].SetRect(IsExpanded() ? QRect(rect.left + r.left, rect.top + kHeaderHeight + r.top, r.Width(), r.Height())
                                        : QRect());
    }
}

ProfileSwatchCell* ProfileCategoryInfo::CellAt(CPoint point)
{
    for (ProfileSwatchCell& cell : m_cells)
        if (cell.GetRect().contains(point.x, point.y)) return &cell;
    return nullptr;
}

void ProfileCategoryInfo::Draw(QPainter& painter)
{
    const PaletteColours colours = m_palette.GetColours();
    const QRect header = GetHeader();
    painter.fillRect(header, colours.header);
    painter.setPen(colours.headerText);
    painter.drawText(header.adjusted(6, 0, 0, 0), Qt::AlignVCenter,
                     QString::fromUtf8(IsExpanded() ? "\u25BE " : "\u25B8 ") + QString::fromStdString(m_family.GetName()));
    if (!IsExpanded()) return;
    for (ProfileSwatchCell& cell : m_cells)
        cell.Draw(painter, cell.GetRect(), false, m_palette.FixedPicture(cell.GetProfile().GetThumbnailId()), colours.text,
                  m_palette.IsBlocked(cell.GetProfile()));
}

void ProfileCategoryInfo::OnLButtonDown(UINT, CPoint point)
{
    if (GetHeader().contains(point.x, point.y)) {
        SetExpanded(!IsExpanded());
        if (m_tree) {
            // Opening or closing changes the row's height, so the rows below must be placed anew
            // before the repaint.
            m_tree->RecalcLayout();
            m_tree->Repaint();
        }
        return;
    }
    if (const ProfileSwatchCell* cell = CellAt(point)) m_palette.OnSwatchPressed(cell->GetProfile(), cell->GetRect());
}

PaletteGrid::PaletteGrid(CvnPaletteDialog& palette, QWidget* parent)
    : CLXTreeCtrl(std::make_unique<CLXTreeModel>(1), parent), m_palette(palette)
{
}

void PaletteGrid::ShowContextMenu(CPoint point) { m_palette.ShowContextMenu(mapToGlobal(QPoint(point.x, point.y))); }

void PaletteGrid::paintEvent(QPaintEvent* event)
{
    CLXTreeCtrl::paintEvent(event);
    // The hint goes over the base's painting, and only when the favourites palette has no rows at
    // all.
    if (!Model().GetRoot().GetChildren().empty() || !m_palette.ShowsFavourites()) return;
    QPainter painter(this);
    painter.setPen(m_palette.GetColours().text);
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(LoadResourceString(IDS_NO_FAVOURITES)));
}

void PaletteGrid::mouseMoveEvent(QMouseEvent* event)
{
    CLXTreeCtrl::mouseMoveEvent(event);
    const CPoint at(event->position().toPoint().x(), event->position().toPoint().y());
    auto* row = dynamic_cast<ProfileCategoryInfo*>(Model().ItemAt(at));
    const ProfileSwatchCell* cell = row ? row->CellAt(at) : nullptr;
    // Off a swatch the text is emptied, or the last swatch's tip would stay.
    setToolTip(cell ? QString::fromStdString(cell->GetToolTip()) : QString());
}

} // namespace OndixCorvane
