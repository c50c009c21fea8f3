#pragma once
// DrawRoundedFrame: gives a rectangle rounded corners: what lies outside the rounded
// rectangle is filled with corner, then the rounded outline is drawn 1 pixel wide in outline.
// The headers pass theme colour 22 as outline, colour 0 as corner and diameter 6.
#include "platform/win/WinTypes.h"

#include <QRect>

class QPainter;

namespace OndixCorvane {

void DrawRoundedFrame(QPainter& painter, const QRect& rect, COLORREF outline, COLORREF corner, int diameter);

} // namespace OndixCorvane
