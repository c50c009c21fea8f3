#pragma once
// A one-pixel sunken edge around a rectangle: button shadow at the top and left, button
// highlight at the bottom and right.
class QPainter;
class QRect;

void DrawSunkenEdge(QPainter& painter, const QRect& rect);
