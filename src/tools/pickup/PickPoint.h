#pragma once
// The document pixel a picker takes at a view point: the view's transform in double precision,
// rounded down; and whether it lies on the canvas.
#include "platform/win/WinTypes.h"

class CTavrinDoc;
class CTavrinView;

CPoint PickDocPoint(const CTavrinView& view, CPoint viewPoint);
bool PickInPicture(const CTavrinDoc& document, CPoint docPoint);
