#pragma once
// The mouse pointer drawn into a screen capture.
#include <QImage>
#include <QPoint>

// Draws the pointer the program shows now into picture with its hot spot at hotSpot (screen
// units from the picture's top-left): a bitmap cursor as it is, any other as the standard arrow.
void DrawPointer(QImage& picture, QPoint hotSpot);
