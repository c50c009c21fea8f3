#pragma once
// Our artwork for the host's header buttons and the panels' picker buttons: small glyphs drawn
// on a transparent ground, one image each.
#include <QImage>

namespace OndixCorvane {

enum class HeaderButton { Expand, Enable, Reset, Delete, MaskNone, Mask, BlackPicker, GreyPicker, WhitePicker, Target };

QImage HeaderButtonArt(HeaderButton button);
// A themed push button's face: its text centred in the header's ink on a framed face of the size.
QImage TextButtonArt(const QString& text, QSize size, const QFont& font);

} // namespace OndixCorvane
