#pragma once
// CGalleryPainterCanvas: the gallery items' canvas over a QPainter.
#include "src/galleries/core/GalleryCanvas.h"

class QImage;
class QPainter;

class CGalleryPainterCanvas : public IGalleryCanvas {
public:
    explicit CGalleryPainterCanvas(QPainter& painter) : m_painter(painter) {}

    void FillRect(const CRect& rect, COLORREF colour) override;
    void DrawBitmap(const Kernel::CBaseBitmap& bitmap, const CRect& dest) override;
    void DrawText(const CRect& rect, const std::string& text) override;

    // The bitmap's pixels as an image; empty for a bitmap without pixels or layout.
    static QImage ToImage(const Kernel::CBaseBitmap& bitmap);

private:
    QPainter& m_painter;
};
