/*
 * Puts a preview window above a row of zoom-out button, ratio label and zoom-in button. The
 * current step is held in m_zoom alone: a click moves it, and ShowZoom then brings the buttons,
 * the label and the preview window into line with it.
 */
#include "src/filterdialogs/common/CommonPreviewDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CCommonPreviewDialog::CCommonPreviewDialog(QWidget* parent)
    : QWidget(parent), m_preview(new CToolPreviewWnd(this)), m_zoomIn(new QToolButton(this)),
      m_zoomOut(new QToolButton(this)), m_label(new QLabel(this))
{
    // The two button pictures are drawn as text: a plus and a minus.
    m_zoomIn->setText("+");
    m_zoomIn->setToolTip("Zoom In");
    m_zoomOut->setText("-");
    m_zoomOut->setToolTip("Zoom Out");
    m_label->setAlignment(Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_zoomOut);
    buttons->addWidget(m_label, 1);
    buttons->addWidget(m_zoomIn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { ZoomIn(); });
    connect(m_zoomOut, &QToolButton::clicked, this, [this] { ZoomOut(); });
    // Gives the label its first text and the buttons their first enabled state; nothing else does
    // so before a click.
    ShowZoom();
}

void CCommonPreviewDialog::SetBitmaps(Kernel::CBaseBitmap* shown, Kernel::CBaseBitmap* reference)
{
    m_preview->SetBitmaps(shown, reference);
}

void CCommonPreviewDialog::ZoomIn()
{
    m_zoom.ZoomIn();
    ShowZoom();
}

void CCommonPreviewDialog::ZoomOut()
{
    m_zoom.ZoomOut();
    ShowZoom();
}

void CCommonPreviewDialog::ShowZoom()
{
    m_zoomIn->setEnabled(m_zoom.CanZoomIn());
    m_zoomOut->setEnabled(m_zoom.CanZoomOut());
    m_label->setText(QString::fromStdString(m_zoom.GetLabel()));
    // The numerator counts hundredths, so 200 draws an image pixel two view pixels wide. This also
    // sends kZoomChanged upwards.
    m_preview->SetZoom(m_zoom.GetZoomNumerator(), 100);
}
