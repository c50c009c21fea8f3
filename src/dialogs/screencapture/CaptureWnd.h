#pragma once
// CaptureWnd: the full-screen window of a region capture. It shows a frozen picture of the
// desktop under a cross cursor; the user drags a band over it with the left button, and on
// release the part of the picture under the band is handed on. Escape, a click without a drag
// and a switch to another window end the capture without a picture. Either way the window
// closes and deletes itself.
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

class CaptureWnd : public QWidget, public CWnd {
public:
    // desktop: the frozen picture, whose top-left pixel lies at origin on the screen. done is
    // called once, after the window has closed, with the dragged part of the picture or a null
    // image.
    CaptureWnd(QImage desktop, QPoint origin, std::function<void(const QImage&)> done);

    // Covers the desktop, in front of every other window, and takes the keyboard.
    void Start();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The band from the drag's start to its current point, in picture pixels, inside the picture.
    QRect BandInPicture() const;
    void StopDragging();
    void EndCapture(const QImage& area);

    QImage m_desktop;
    std::function<void(const QImage&)> m_done;
    QPoint m_start;
    QPoint m_current;
    bool m_dragging = false;
    bool m_wasActive = false;
    bool m_ended = false;
};
