#pragma once
// A mask brush stroke painted with the mouse on a session's view, along a row of the picture
// from one image column to another, the brush as wide as the image pixels given and without
// growth (the stroke selects the pixels under the brush alone).
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/MaskDialog.h"

#include <QApplication>
#include <QSlider>
#include <QTest>

#include <cmath>

inline void PaintMaskStroke(OndixCorvane::CCorvaneScrollView& view, OndixCorvane::MaskDialog& panel, int y, int fromX, int toX,
                            int brushPixels)
{
    view.grab();
    panel.Slider(OndixCorvane::IDC_MASK_GROW)->setValue(0);
    panel.SetBrushSize(int(brushPixels * std::sqrt(std::abs(view.GetImageToPixel().GetDeterminant()))));
    const CPoint from = view.GetPointFromPixel(CPoint(fromX, y)), to = view.GetPointFromPixel(CPoint(toX, y));
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(from.x, from.y));
    for (int x = from.x; x <= to.x; x += 4) QTest::mouseMove(&view, QPoint(x, from.y));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(to.x, to.y));
    QApplication::processEvents();
}
