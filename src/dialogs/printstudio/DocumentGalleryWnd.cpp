/*
 * Draws a layout's images as a row of squares and turns clicks and drags on them into callbacks.
 * The items are a copy of the layout's image list, kept in step by OnLayoutUpdate, and hold plain
 * pointers to the images. Thumbnails are made in paintEvent when missing, so clearing one is
 * enough to have it renewed. A left press selects and arms a drag, a move far enough starts it,
 * and the release reports the drop. Changes in the number of items end in Resize, since the
 * widget's width follows from it.
 */
#include "src/dialogs/printstudio/DocumentGalleryWnd.h"

#include "platform/ui/BitmapImage.h"
#include "src/print/LayoutPicture.h"
#include "src/print/PrintLayoutDoc.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kDragDistance = 3;
constexpr int kCellInset = 3, kInnerInset = 2, kThumbnailInset = 4, kSelectionGrowth = 4, kCheckSquare = 8;

} // namespace

CDocumentGalleryWnd::CDocumentGalleryWnd(QWidget* parent) : QWidget(parent) { Resize(); }

// The layout is kept as a plain pointer; null empties the strip.
void CDocumentGalleryWnd::SetLayoutDocument(CPrintLayoutDoc* layout)
{
    m_layout = layout;
    Rebuild();
}

void CDocumentGalleryWnd::OnLayoutUpdate(long hint)
{
    if (!m_layout) return;
    switch (hint) {
    case CPrintLayoutDoc::HintOpened:
        Rebuild();
        break;
    case CPrintLayoutDoc::HintImagesAdded:
        // Only images not yet in the strip are appended, so the present items keep their
        // thumbnails and the selection its index.
        for (int i = 0; i < m_layout->GetImageCount(); ++i) {
            CImageResourceObject* image = m_layout->GetImage(i);
            if (std::none_of(m_items.begin(), m_items.end(), [image](const Item& item) { return item.image == image; }))
                m_items.push_back({image, {}});
        }
        break;
    case CPrintLayoutDoc::HintImageRemoved:
        // Runs backwards so that a removal does not shift the items still to be checked.
        for (int i = GetCount() - 1; i >= 0; --i)
            if (m_layout->FindImage(m_items[size_t(i)].image) < 0) RemoveAt(i);
        break;
    case CPrintLayoutDoc::HintCrop:
        // The hint does not say which image was cropped, so each thumbnail is dropped and made
        // again at the next paint.
        for (Item& item : m_items) item.thumbnail = QImage();
        break;
    default:
        return;
    }
    Resize();
    update();
}

CImageResourceObject* CDocumentGalleryWnd::GetSelectedImage() const
{
    return m_selected < 0 ? nullptr : m_items[size_t(m_selected)].image;
}

// The callback runs even when the index stays the same.
void CDocumentGalleryWnd::SelectIndex(int index)
{
    m_selected = index >= 0 && index < GetCount() ? index : -1;
    update();
    if (onSelectionChanged) onSelectionChanged();
}

void CDocumentGalleryWnd::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount()) return;
    m_items.erase(m_items.begin() + index);
    // With four items and the last selected, removing it gives min(3, 2) = 2, the new last one;
    // removing the only item gives -1, no selection. A removal before the selection shifts only
    // its index, and as the image stays the same nobody is told.
    if (index == m_selected) SelectIndex(std::min(index, GetCount() - 1));
    else if (index < m_selected) --m_selected;
    Resize();
    update();
}

// Starts over without a selection, and does not call onSelectionChanged. Null entries of the
// layout are left out.
void CDocumentGalleryWnd::Rebuild()
{
    m_items.clear();
    m_selected = -1;
    if (m_layout)
        for (int i = 0; i < m_layout->GetImageCount(); ++i)
            if (CImageResourceObject* image = m_layout->GetImage(i)) m_items.push_back({image, {}});
    Resize();
    update();
}

// The strip is as wide as its items; the scroll area around it scrolls.
void CDocumentGalleryWnd::Resize() { setFixedSize(std::max(1, GetCount()) * kItemSize, kItemSize); }

// The box is 110 - 2 * 5 - 4 = 96 pixels, so a 400 x 200 crop becomes 96 x 48 and small ones are
// enlarged. Without a raster the result is null, and paintEvent asks again at its next run.
QImage CDocumentGalleryWnd::Thumbnail(CImageResourceObject& image) const
{
    const int box = kItemSize - 2 * (kCellInset + kInnerInset) - kThumbnailInset;
    CLayoutPicture* picture = image.GetPicture();
    const Kernel::CPtr<LockedBitmap> raster = picture ? picture->GetBitmap() : nullptr;
    if (!raster) return QImage();
    const QImage crop = BitmapToImage(*raster);
    // A very long crop, say 2000 x 10, would scale to a height of 0, so each side is held to at
    // least 1.
    const QSize size = crop.size().scaled(box, box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // On a chequerboard, so that what is not covered shows.
    QImage thumbnail(size, QImage::Format_RGB32);
    QPainter painter(&thumbnail);
    for (int y = 0; y < size.height(); y += kCheckSquare)
        for (int x = 0; x < size.width(); x += kCheckSquare)
            painter.fillRect(x, y, kCheckSquare, kCheckSquare,
                             ((x + y) / kCheckSquare) % 2 ? QColor(0xCC, 0xCC, 0xCC) : QColor(Qt::white));
    painter.drawImage(QRect(QPoint(), size), crop);
    return thumbnail;
}

void CDocumentGalleryWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < GetCount(); ++i) {
        Item& item = m_items[size_t(i)];
        const QRect cell = QRect(i * kItemSize, 0, kItemSize, kItemSize).adjusted(kCellInset, kCellInset, -kCellInset, -kCellInset);
        painter.fillRect(cell, palette().button());
        if (item.thumbnail.isNull()) item.thumbnail = Thumbnail(*item.image);
        const QRect inner = cell.adjusted(kInnerInset, kInnerInset, -kInnerInset, -kInnerInset);
        QRect place(QPoint(), item.thumbnail.size());
        place.moveCenter(inner.center());
        // The highlight is drawn first and shows as a border 4 pixels wide; around a thumbnail
        // side of 96 it comes to 104, just the side of the cell.
        if (i == m_selected)
            painter.fillRect(place.adjusted(-kSelectionGrowth, -kSelectionGrowth, kSelectionGrowth, kSelectionGrowth),
                             palette().highlight());
        painter.drawImage(place, item.thumbnail);
    }
}

void CDocumentGalleryWnd::mousePressEvent(QMouseEvent* event)
{
    // Items are 110 wide, so x = 250 falls in item 2. An empty strip is still one item wide, which
    // is why the index is checked.
    const int index = int(event->position().x()) / kItemSize;
    if (index >= GetCount()) return;
    if (event->button() == Qt::LeftButton) {
        SelectIndex(index);
        if (m_dragAllowed) {
            // Only armed: a plain click must not turn into a drop.
            m_drag = Drag::Armed;
            m_pressPoint = event->position().toPoint();
            m_pressed = index;
        }
        return;
    }
    if (event->button() != Qt::RightButton) return;
    // A right click on the selected item leaves it alone and so sends no second notice.
    if (index != m_selected) SelectIndex(index);
    QMenu menu(this);
    // The free layout alone has cells to fill.
    if (m_layout && m_layout->m_mode == CPrintLayoutDoc::PrintLayout)
        connect(menu.addAction("Fill Layout with Image"), &QAction::triggered, this, [this] {
            if (onFillCells) onFillCells();
        });
    connect(menu.addAction("Crop Image..."), &QAction::triggered, this, [this] {
        if (onCrop) onCrop();
    });
    // Blocks until the menu closes, so the local menu outlives its actions' handlers.
    menu.exec(event->globalPosition().toPoint());
}

void CDocumentGalleryWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragAllowed || m_drag == Drag::Idle) return;
    const QPoint moved = event->position().toPoint() - m_pressPoint;
    // The larger of the two axes counts: (3, 3) does not start a drag, (4, 0) does. Once started,
    // it goes on even if the pointer returns to the press point.
    if (m_drag == Drag::Armed && std::max(std::abs(moved.x()), std::abs(moved.y())) > kDragDistance) m_drag = Drag::Dragging;
    if (m_drag == Drag::Dragging)
        setCursor(canDropAt && canDropAt(event->globalPosition().toPoint()) ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
}

void CDocumentGalleryWnd::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the state is reset. The pressed index is checked again because the strip may
    // have shrunk during the drag.
    const bool dropped = m_drag == Drag::Dragging && m_pressed >= 0 && m_pressed < GetCount();
    // Back to idle before the callback, so whatever it does to the strip finds no drag under way.
    m_drag = Drag::Idle;
    unsetCursor();
    if (dropped && onDrop) onDrop(event->globalPosition().toPoint(), *m_items[size_t(m_pressed)].image);
}
