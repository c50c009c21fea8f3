#pragma once
// For tests: how wide what a widget draws is, from its first to its last column that differs
// from the background (read at the top-right corner); 0 when nothing is drawn.
#include <QImage>
#include <QWidget>

#include <algorithm>

inline int InkWidth(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, 0);
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) left = std::min(left, x), right = std::max(right, x);
    return right < left ? 0 : right - left + 1;
}
