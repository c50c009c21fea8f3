#pragma once
// CImagePreviewWnd: a small zoomable view of a filter's result over a transparency
// checkerboard, grey around the image and a black frame at its edge.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"

#include <QWidget>

class CImagePreviewWnd : public QWidget {
public:
    explicit CImagePreviewWnd(QWidget* parent = nullptr);

    // The shown image and the image whose bounds (or rect, when not empty) the view shows.
    void SetBitmaps(Kernel::CBaseBitmap* shown, Kernel::CBaseBitmap* reference, const CRect& rect = CRect());
    void SetCheckerboard(int square, QRgb first, QRgb second);
    void SetZoom(int numerator, int denominator);
    // Centres the view on a point of the image.
    void CentreOn(QPoint point);
    QPoint GetCentre() const { return m_centre; }
    int GetZoomNumerator() const { return m_zoomNumerator; }
    int GetZoomDenominator() const { return m_zoomDenominator; }
    // The image rectangle the view shows.
    const CRect& GetImageRect() const { return m_rect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kernel::CPtr<Kernel::CBaseBitmap> m_shown;
    Kernel::CPtr<Kernel::CBaseBitmap> m_reference;
    CRect m_rect;
    int m_square = 8;
    QRgb m_first = 0xFFFFFFFF, m_second = 0xFFCCCCCC;
    int m_zoomNumerator = 100, m_zoomDenominator = 100;
    QPoint m_centre;
};
