#pragma once
// The crop frame's geometry on screen (client pixels): the 3 x 3 handle rectangles around a
// frame, the guide lines inside it, and the edges of the aspect drag's rectangle.
#include "platform/win/Geometry.h"

#include <array>
#include <utility>
#include <vector>

namespace OndixCorvane {

using HandleRects = std::array<CRect, 9>;
using Segment = std::pair<CPoint, CPoint>;

// In reading order (0 top-left … 8 bottom-right): the corners of r, and with withSides the
// middles of its sides, each enlarged by half; the others (always 4) at -1000.
HandleRects MakeHandleRects(const CRect& r, CSize half, bool withSides);
// The guides inside frame k, one pixel in from its sides: a line every 40 client pixels while
// the frame turns, else the rule of thirds.
std::vector<Segment> GuideLines(const CRect& k, bool rotating);
// The four edges of the rectangle with corners p and q, each kept 4 pixels off the corner it
// leaves from p or q, from its smaller coordinate to its larger.
std::array<Segment, 4> AspectEdges(CPoint p, CPoint q);

} // namespace OndixCorvane
