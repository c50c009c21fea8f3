#pragma once
// The pictures of the filter dialog's image buttons, 16 by 16 pixels, drawn here: Help (a
// question mark in a ring) and Restore (an arrow turning back).
#include <QImage>

namespace FilterDialogButtonImages {
QImage Help();
QImage Restore();
QImage Zoom();
QImage Pan();
} // namespace FilterDialogButtonImages
