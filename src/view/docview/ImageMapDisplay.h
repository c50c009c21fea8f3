#pragma once
// Hotspots as the document views show them: their boxes and points in view pixels, and their
// outlines drawn in XOR with a one-pixel grey pen (a second drawing erases the first). The
// views draw every hotspot of their document while the program's show-hotspots flag is set
// (the hotspot tools set it while one of them is current; off at start, never stored).
#include "platform/win/Geometry.h"
#include "src/util/KArray.h"

#include <vector>

class CDC;
class CImageMap;
class CTavrinView;

// The hotspot's box of document pixels in view pixels, normalised.
CRect ImageMapViewBox(const CTavrinView& view, const CRect& docRect);
// The points in view pixels.
std::vector<CPoint> ImageMapViewPoints(const CTavrinView& view, const CArrayPoint& points);
// The hotspot's outline: its box, the ellipse in its box, or its polygon.
void DrawImageMapOutline(CDC& dc, const CTavrinView& view, const CImageMap& map);

bool AreHotspotsShown();
void ShowHotspots(bool on);
// The outline of every hotspot of the view's document, while the flag is set.
void DrawViewImageMaps(CDC& dc, const CTavrinView& view);
