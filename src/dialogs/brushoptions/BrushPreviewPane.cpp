/*
 * Paints a white pane with the tip's stroke on it, rendered anew at the pane's current size on
 * each paint, so update() is enough after a change to the tip.
 */
#include "src/dialogs/brushoptions/BrushPreviewPane.h"

#include "src/dialogs/brushoptions/BrushPreview.h"
#include "src/dialogs/galleries/GalleryPainterCanvas.h"

#include <QPainter>

void CBrushPreviewPane::SetBrushTip(VirUVBrushTip* tip)
{
    m_tip = tip;
    update();
}

void CBrushPreviewPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_tip) return;
    if (const Kernel::CPtr<LockedBitmap> preview = RenderBrushPreview(*m_tip, width(), height()))
        painter.drawImage(0, 0, CGalleryPainterCanvas::ToImage(*preview));
}
