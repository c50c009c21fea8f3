/*
 * Draws the tip that the m_tip callback answers and turns a left click into an edit of it. The
 * callback is asked again at each paint and click, so no tip pointer is kept between events.
 * Painting borrows the tip and gives its diameter back; a click works on a clone until the edit is
 * accepted.
 */
#include "src/tools/brush/BrushRect.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/galleries/brushes/BrushItem.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

CBrushRect::CBrushRect(std::function<VirUVBrushTip*()> tip, QWidget* parent)
    : QWidget(parent), CWnd(this), m_tip(std::move(tip))
{
    setFixedSize(kSide, kSide);
}

void CBrushRect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    VirUVBrushTip* tip = m_tip ? m_tip() : nullptr;
    const int w = width() - 2, h = height() - 2;
    if (!tip || w <= 0 || h <= 0) return;
    Kernel::CPtr<LockedBitmap> bitmap = new LockedLTB;
    if (!bitmap->CreateBitmap(w, h, 32, Kernel::ColourOrder::BGR, 0, true, 0xFFFFFFFF)) return;
    const int size = tip->GetDiameter();
    // A tip wider than the 18 pixels left by the margin, say 50, is drawn at 18. The 50 is put
    // back before the null check, so a failed dab cannot leave the tool's tip shrunk.
    if (h < size) tip->SetDiameter(h);
    const Kernel::CPtr<CMemoryBitmap> dab = tip->GetDabBitmap(8);
    tip->SetDiameter(size);
    if (!dab) return;
    CBrushItem::PaintDabCentred(*bitmap, *dab, CRect(0, 0, w, h));
    // QImage only wraps these bits, so the bitmap must outlive the drawImage call.
    const QImage image(bitmap->GetBits(), w, h, bitmap->GetBytesPerScanline(), QImage::Format_RGB32);
    painter.drawImage(1, 1, image);
}

void CBrushRect::mousePressEvent(QMouseEvent* event)
{
    VirUVBrushTip* tip = m_tip ? m_tip() : nullptr;
    const auto& edit = GetBrushToolLink().editTip;
    if (event->button() != Qt::LeftButton || !tip || !edit) return;
    const Kernel::CPtr<VirUVBrushTip> copy = tip->Clone();
    if (!edit(*copy)) return;
    tip->Copy(*copy);
    update();
    NotifyParent(*this, kTipChanged);
}
