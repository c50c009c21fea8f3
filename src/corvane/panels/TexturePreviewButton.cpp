/*
 * Shows a picture centred in a framed box and turns a left click into a command message for the
 * parent window. SetPicture keeps the converted image and asks for a repaint, and paintEvent
 * scales it anew on each paint.
 */
#include "src/corvane/panels/TexturePreviewButton.h"

#include "platform/ui/BitmapImage.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/corvane/engine/Fills.h"

#include <QMouseEvent>
#include <QPainter>

namespace OndixCorvane {

TexturePreviewButton::TexturePreviewButton(QWidget* parent) : QWidget(parent), CWnd(this) {}

void TexturePreviewButton::SetPicture(const LockedBitmap* picture)
{
    m_picture = picture ? BitmapToImage(*picture) : QImage();
    update();
}

void TexturePreviewButton::ShowFirstFill(Fills& fills)
{
    Fill* fill = fills.FirstFill();
    SetPicture(fill ? fill->GetThumbnail() : nullptr);
}

void TexturePreviewButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (!m_picture.isNull()) {
        // A 200 x 100 picture in a 48 x 48 inner area becomes 48 x 24, placed 12 pixels down. A
        // very flat one, 1000 x 10 in 50 x 50, would round to height 0, so each side is held to at
        // least one pixel.
        const QSize fitted = m_picture.size().scaled(inner.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        const QRect place(inner.left() + (inner.width() - fitted.width()) / 2, inner.top() + (inner.height() - fitted.height()) / 2,
                          fitted.width(), fitted.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, m_picture);
    }
    painter.setPen(palette().color(QPalette::Dark));
    // The outline's right and bottom lines fall one pixel beyond the given size, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TexturePreviewButton::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), BN_CLICKED), LPARAM(static_cast<CWnd*>(this)));
}

} // namespace OndixCorvane
