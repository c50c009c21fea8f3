/*
 * Draws an image's thumbnail cell and passes a choice on to the session. Each drawing fetches the
 * thumbnail afresh, so one that arrives later replaces the empty box at the next paint.
 */
#include "src/corvane/workspace/PhotoGridCell.h"

#include "platform/ui/BitmapImage.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"

#include <QPainter>

namespace OndixCorvane {

// The bitmap's address tells whether the converted copy is still current. With no thumbnail the
// result is a null image, which Draw takes as the sign to paint the box.
const QImage& PhotoGridCell::Thumbnail()
{
    const LockedBitmap* thumbnail = m_image.GetThumbnail();
    if (thumbnail != m_converted) {
        m_converted = thumbnail;
        m_thumbnail = thumbnail ? BitmapToImage(*thumbnail) : QImage();
    }
    return m_thumbnail;
}

void PhotoGridCell::Draw(QPainter& painter, const QRect& cell, bool current)
{
    const QRect box(cell.left() + (cell.width() - kThumbnailSide) / 2, cell.top() + (cell.height() - kThumbnailSide) / 2,
                    kThumbnailSide, kThumbnailSide);
    const QImage& thumbnail = Thumbnail();
    if (thumbnail.isNull()) {
        // Until the worker hands the thumbnail over: a framed empty box.
        painter.fillRect(box, QColorFromRef(GetSysColor(COLOR_BTNSHADOW)));
        painter.fillRect(box.adjusted(1, 1, -1, -1), QColorFromRef(GetSysColor(COLOR_WINDOW)));
    } else {
        // Drawn at its own size: 80 by 60 sits 10 pixels below the box's top.
        const QRect picture(box.left() + (box.width() - thumbnail.width()) / 2, box.top() + (box.height() - thumbnail.height()) / 2,
                            thumbnail.width(), thumbnail.height());
        painter.drawImage(picture, thumbnail);
        painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNSHADOW)));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline just outside the picture, covering none of it.
        painter.drawRect(picture.adjusted(-1, -1, 0, 0));
    }
    if (current) {
        painter.setPen(QPen(QColorFromRef(GetSysColor(COLOR_HIGHLIGHT)), 3));
        painter.setBrush(Qt::NoBrush);
        // The pen is 3 pixels wide and centred on its line, so these insets keep the outline
        // within the cell.
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }
}

void PhotoGridCell::Choose() { m_session.OnResource(&m_image, true); }

} // namespace OndixCorvane
