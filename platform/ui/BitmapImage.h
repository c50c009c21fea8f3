#pragma once
// A bitmap of the kernel as a Qt image, for drawing it with Qt.
#include "platform/kernel/BaseBitmap.h"

#include <QImage>

// An ARGB image of the bitmap's colours and alpha; a null image for a bitmap without pixels.
QImage BitmapToImage(const Kernel::CBaseBitmap& bitmap);
