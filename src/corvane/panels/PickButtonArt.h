#pragma once
// Our artwork for the panels' buttons that take a place from the image view: a cross-hair
// (an origin), a rectangle, a handle on a line (an angle and a distance) and four arrows (an
// offset), drawn on a transparent ground.
#include <QImage>

namespace OndixCorvane {

enum class PickButton { Origin, Rectangle, AngleDistance, Offset };

QImage PickButtonArt(PickButton button);
// The direction control's strip of eight 16 by 16 arrows (up, then clockwise, as the control
// places them) on
// magenta, its transparent colour; selected arrows are drawn brighter.
QImage DirectionArrows(bool selected);

} // namespace OndixCorvane
