#pragma once
// Where the anchor picker of the canvas size dialog puts its nine buttons and its preview.
#include "platform/win/Geometry.h"

constexpr int kAnchorButtonSize = 11;

// The button of row r and column c (anchor r × 3 + c).
CRect AnchorButtonRect(int anchor, CSize client);
// The client area less a button's size on every side.
CRect AnchorPreviewArea(CSize client);
// The document's size fitted, keeping its aspect, into three quarters of the area (at least
// one pixel each way).
CSize AnchorPreviewSize(CSize document, const CRect& area);
// The preview's top-left corner: at the area's left, centre or right by the anchor's column,
// at its top, middle or bottom by its row.
CPoint AnchorPreviewOrigin(int anchor, const CRect& area, CSize preview);
