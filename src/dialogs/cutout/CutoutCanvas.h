#pragma once
// CutoutCanvas: Cutout Studio's view. The picture, fitted into the window, on a checkerboard:
// the cut-out (the picture with the cut's cover as its transparency) once there is a cut, the
// whole picture before; the keep (green) and drop (red) marks over it when shown. Dragging
// paints marks with the brush chosen in the dialog.
#include "platform/win/Geometry.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class CutoutCanvas : public QWidget {
public:
    // picture: the layer's pixels as straight-alpha ARGB32.
    explicit CutoutCanvas(QImage picture, QWidget* parent = nullptr);

    // Called for each dab of a drag, in picture pixels, and once when the drag ends.
    std::function<void(CPoint centre)> onDab;
    std::function<void()> onStrokeEnd;

    void SetBrush(int radius, bool keep);
    // The cut's cover (one byte a picture pixel), or empty for none.
    void SetCover(const std::vector<std::uint8_t>& cover);
    void SetMarksShown(bool shown);
    void ClearMarks();
    // Where the picture lies in the window, and a window point in picture pixels.
    QRectF PictureRect() const;
    CPoint ToPicture(QPointF point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Dabs every half radius from the last dab to the point.
    void DabTo(CPoint point);

    QImage m_picture, m_shown, m_marks;
    int m_radius = 10;
    bool m_keep = true;
    bool m_marksShown = true;
    bool m_dragging = false;
    CPoint m_last;
};
