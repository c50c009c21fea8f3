#pragma once
// Our artwork for the host's header buttons and the panels' picker buttons: small glyphs drawn
// on a transparent ground, one image each.
#include <QImage>

namespace OndixCorvane {

enum class HeaderButton { Expand, Enable, Reset, Delete, MaskNone, Mask, BlackPicker, GreyPicker, WhitePicker, Target };

QImage HeaderButtonArt(HeaderButton button);

} // namespace OndixCorvane
