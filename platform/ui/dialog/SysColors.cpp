/*
 * Translates the system colour indices into roles of the application's palette. The palette is
 * fetched on every call, so a changed palette shows at the next lookup.
 */
#include "platform/ui/dialog/SysColors.h"

#include <QApplication>
#include <QPalette>

COLORREF GetSysColor(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW: return RefFromQColor(palette.color(QPalette::Base));
    case COLOR_WINDOWTEXT: return RefFromQColor(palette.color(QPalette::Text));
    case COLOR_BTNSHADOW: return RefFromQColor(palette.color(QPalette::Dark));
    case COLOR_GRAYTEXT: return RefFromQColor(palette.color(QPalette::Disabled, QPalette::WindowText));
    case COLOR_BTNTEXT: return RefFromQColor(palette.color(QPalette::ButtonText));
    case COLOR_BTNHIGHLIGHT: return RefFromQColor(palette.color(QPalette::Light));
    case COLOR_HIGHLIGHT: return RefFromQColor(palette.color(QPalette::Highlight));
    case COLOR_3DDKSHADOW: return RefFromQColor(palette.color(QPalette::Shadow));
    // COLOR_BTNFACE has no case of its own and takes this branch, as does an index the switch does
    // not know.
    default: return RefFromQColor(palette.color(QPalette::Button));
    }
}
