#pragma once
// The pictures of the dialogs' image buttons, 16 by 16 pixels, drawn here: Help (a
// question mark in a ring), Restore (an arrow turning back), Zoom, Pan and the pickers'
// pipette.
#include <QColor>
#include <QImage>

namespace DialogButtonImages {
QImage Help();
QImage Restore();
QImage Zoom();
QImage Pan();
// A pipette whose drop has the colour given (black, grey or white point).
QImage Pipette(const QColor& drop);
} // namespace DialogButtonImages
