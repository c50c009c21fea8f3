#pragma once
// The sample stroke the brush galleries and the brush options show: one straight stroke of
// the brush across the target. The brush's generator starts from the same seed every time, so
// a tip with random dynamics draws the same sample and no other brush's sequence moves.
#include "platform/win/Geometry.h"

namespace Kernel {
class CBaseBitmap;
}
class VirUVBrush;

void PaintSampleStroke(Kernel::CBaseBitmap& target, VirUVBrush& brush, CPoint from, CPoint to);
