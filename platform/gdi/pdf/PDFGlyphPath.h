#pragma once
// PDF path operators: numbers as PDF writes them, a Qt path, and a glyph's outline placed at a
// pen position (FreeType's on-curve, conic and cubic points become lines and cubic curves).
#include <string>

class QPainterPath;

namespace OndixGDI {

struct GlyphOutline;

// The number (at most five decimals) followed by a space.
void AppendPDFNumber(std::string& out, double value);
// The path's subpaths as m, l and c operators, each closed with h where the path closes it.
void AppendPDFPath(std::string& out, const QPainterPath& path);
// The glyph's contours, closed, with its origin at (x, baseline), font units times scale, y
// growing downwards.
void AppendPDFGlyph(std::string& out, const GlyphOutline& glyph, double x, double baseline, double scale);

} // namespace OndixGDI
