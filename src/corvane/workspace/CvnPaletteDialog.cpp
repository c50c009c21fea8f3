#include "src/corvane/workspace/CvnPaletteDialog.h"

#include "platform/ui/BitmapImage.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/LibraryPictures.h"
#include "src/corvane/workspace/Theme.h"
#include "src/dialogs/controls/ItemGrid.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace OndixCorvane {

namespace {

constexpr int kHeaderHeight = 20;
// Swatch cells: tiles show a square thumbnail over the name, list rows a small one beside it.
const QSize kTileCell(100, 96);
const QSize kListCell(180, 33);

} // namespace

CvnPaletteDialog::CvnPaletteDialog(const ProfileClan& first, QWidget* parent)
    : CColourDialog(IDD, parent, kThemePalette), m_clans{&first}
{
}

void CvnPaletteDialog::InstallTemplate() { InstallDialogTemplate(IDD, {{}, {130, 365}, {}}, GetResourceModule()); }

bool CvnPaletteDialog::Create(QWidget* parent)
{
    if (!CDialog::Create(IDD, parent)) return false;
    Rebuild();
    show();
    return true;
}

void CvnPaletteDialog::Rebuild()
{
    m_categories.clear();
    const int view = m_session ? m_session->GetUISettings().m_nPaletteStyle : 0;
    for (const ProfileClan* clan : m_clans)
        for (const auto& family : clan->GetFamilies()) {
            Category category;
            category.family = family.get();
            category.open = family->IsOpen();
            const bool tile = view == 2 || (view == 0 && clan->GetKind() == 1);
            for (const auto& profile : family->GetProfiles()) category.cells.push_back({profile.get(), {}, tile});
            m_categories.push_back(std::move(category));
        }
    Layout();
}

void CvnPaletteDialog::Layout()
{
    int y = -m_scroll;
    for (Category& category : m_categories) {
        category.header = QRect(0, y, width(), kHeaderHeight);
        y += kHeaderHeight;
        if (!category.open || category.cells.empty()) {
            for (Cell& cell : category.cells) cell.rect = QRect();
            continue;
        }
        const QSize cellSize = category.cells.front().tile ? kTileCell : kListCell;
        const CItemGrid grid({int(category.cells.size()), CSize(cellSize.width(), cellSize.height()), true,
                              CSize(std::max(width(), cellSize.width()), 1 << 20)});
        for (size_t i = 0; i < category.cells.size(); ++i) {
            const CRect r = grid.GetItemRect(int(i));
            category.cells[i].rect = QRect(r.left, y + r.top, r.Width(), r.Height());
        }
        y += grid.GetRowCount() * cellSize.height();
    }
    m_contentHeight = y + m_scroll;
    update();
}

const QImage& CvnPaletteDialog::Thumbnail(int id)
{
    auto [it, added] = m_thumbnails.try_emplace(id);
    if (added && id > 0)
        if (const Kernel::CPtr<LockedBitmap> picture = LoadResourcePicture(UINT(id))) it->second = BitmapToImage(*picture);
    return it->second;
}

QRect CvnPaletteDialog::SwatchOf(const std::string& name) const
{
    for (const Category& category : m_categories)
        for (const Cell& cell : category.cells)
            if (cell.profile->GetName() == name && !cell.rect.isEmpty()) return cell.rect;
    return {};
}

void CvnPaletteDialog::StoreOpenStatus() const
{
    for (const Category& category : m_categories) category.family->SetOpen(category.open);
}

namespace {

// The preferred text colour where it stands out from its ground, otherwise a light or a dark
// grey by the ground's brightness (a theme's title colour can be dark on a dark palette).
QColor ReadableOn(const QColor& ground, const QColor& preferred)
{
    const auto luma = [](const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
    if (std::abs(luma(preferred) - luma(ground)) >= 96) return preferred;
    return luma(ground) < 128 ? QColor(230, 230, 230) : QColor(20, 20, 20);
}

} // namespace

void CvnPaletteDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor ground = QColorFromRef(GetColour()), headerGround = QColorFromRef(CurrentThemeColour(kThemeFrameLine));
    painter.fillRect(rect(), ground);
    const QColor title = QColorFromRef(CurrentThemeColour(kThemeToolTitle));
    const QColor headerText = ReadableOn(headerGround, title), text = ReadableOn(ground, title);
    for (const Category& category : m_categories) {
        painter.fillRect(category.header, headerGround);
        painter.setPen(headerText);
        painter.drawText(category.header.adjusted(6, 0, 0, 0), Qt::AlignVCenter,
                         QString::fromUtf8(category.open ? "\u25BE " : "\u25B8 ") + QString::fromStdString(category.family->GetName()));
        for (const Cell& cell : category.cells) {
            if (cell.rect.isEmpty()) continue;
            const QRect thumb = cell.tile ? QRect(cell.rect.left() + 18, cell.rect.top() + 4, 64, 64)
                                          : QRect(cell.rect.left() + 4, cell.rect.top() + 4, 25, 25);
            const QImage& picture = Thumbnail(cell.profile->GetThumbnailId());
            if (picture.isNull())
                painter.fillRect(thumb, QColorFromRef(CurrentThemeColour(kThemeCurrentPanel)));
            else
                painter.drawImage(thumb, picture);
            painter.setPen(text);
            const QRect label = cell.tile ? QRect(cell.rect.left(), thumb.bottom() + 4, cell.rect.width(), 18)
                                          : QRect(thumb.right() + 6, cell.rect.top(), cell.rect.width() - thumb.width() - 10, cell.rect.height());
            painter.drawText(label, (cell.tile ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                             QString::fromStdString(cell.profile->GetName()));
        }
    }
}

void CvnPaletteDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    for (Category& category : m_categories) {
        if (category.header.contains(at)) {
            category.open = !category.open;
            Layout();
            return;
        }
        for (const Cell& cell : category.cells)
            if (cell.rect.contains(at)) {
                if (m_onSwatch) m_onSwatch(*cell.profile);
                return;
            }
    }
}

void CvnPaletteDialog::wheelEvent(QWheelEvent* event)
{
    m_scroll = std::clamp(m_scroll - event->angleDelta().y() / 4, 0, std::max(0, m_contentHeight - height()));
    Layout();
}

void CvnPaletteDialog::resizeEvent(QResizeEvent* event)
{
    CColourDialog::resizeEvent(event);
    Layout();
}

} // namespace OndixCorvane
