/*
 * Defines indices for GetSysColor and the conversions between COLORREF and QColor that its callers
 * need to paint with the result.
 */
#pragma once
// The window system's colours, read from the application's palette.
#include "platform/win/WinTypes.h"

#include <QColor>

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;

COLORREF GetSysColor(int index);

inline QColor QColorFromRef(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }
// The alpha is dropped, so a translucent colour comes back opaque from QColorFromRef.
inline COLORREF RefFromQColor(const QColor& colour) { return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue())); }
