#pragma once
// The mask brush panel's pictures, drawn here: two small scenes that show where a mask group's
// filters act (in colour) and where they do not (grey): painted regions in mode Select
// (picture 41), everything but them in mode Protect (picture 42); and the brush buttons'
// images, a round dab with a plus (add regions) or a minus (remove regions).
#include <QIcon>
#include <QPixmap>

namespace OndixCorvane {

constexpr int kMaskPictureSelect = 41;
constexpr int kMaskPictureProtect = 42;

// Picture 41 or 42; a null pixmap for another id.
QPixmap MaskPicture(int id);
// Where a picture's painted region lies (its centre is inside it) and a point outside it.
QPoint MaskPicturePaintedPoint();
QPoint MaskPictureUnpaintedPoint();
QIcon MaskBrushIcon(bool add);

} // namespace OndixCorvane
