/*
 * Writes path construction operators as text at the end of the caller's string and leaves painting
 * to the caller. AppendPDFGlyph scales a font outline into page units and cuts it into contours,
 * AppendContour walks the point tags of one contour, and ContourWriter turns the segments into
 * operators. Coordinates from glyphs and Qt paths alike end in AppendPDFNumber, so they share one
 * rounding and one number format.
 */
#include "platform/gdi/pdf/PDFGlyphPath.h"

#include "platform/gdi/text/FontFace.h"

#include <QPainterPath>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace OndixGDI {

namespace {

struct Point {
    double x, y;
};

// Between two conic controls in a row an outline leaves out the on-curve point, which lies
// halfway.
Point Middle(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

void Append(std::string& out, Point p)
{
    AppendPDFNumber(out, p.x);
    AppendPDFNumber(out, p.y);
}

// Writes one contour's operators, keeping the current point for the quadratic curves.
class ContourWriter {
public:
    explicit ContourWriter(std::string& out) : m_out(out) {}

    void MoveTo(Point p)
    {
        Append(m_out, p);
        m_out += "m\n";
        m_current = p;
    }
    void LineTo(Point p)
    {
        Append(m_out, p);
        m_out += "l\n";
        m_current = p;
    }
    void CubicTo(Point c1, Point c2, Point to)
    {
        Append(m_out, c1);
        Append(m_out, c2);
        Append(m_out, to);
        m_out += "c\n";
        m_current = to;
    }
    // A quadratic curve as the cubic curve that draws it.
    void ConicTo(Point control, Point to)
    {
        // Each cubic control lies two thirds of the way from an end point to the conic control.
        // From (0,0) over (3,3) to (6,0) the controls are (2,2) and (4,2). m_current must still be
        // the curve's start here; CubicTo moves it on.
        const Point c1{m_current.x + 2.0 / 3 * (control.x - m_current.x), m_current.y + 2.0 / 3 * (control.y - m_current.y)};
        const Point c2{to.x + 2.0 / 3 * (control.x - to.x), to.y + 2.0 / 3 * (control.y - to.y)};
        CubicTo(c1, c2, to);
    }

private:
    std::string& m_out;
    Point m_current{0, 0};
};

// Bits of a point's tag. Kind tests the on-curve bit first and ignores the others, so kinds can be
// compared directly where raw tags can't.
constexpr char kOnCurve = 1, kCubic = 2;

// FreeType's point kinds: on the curve, a conic (quadratic) control or a cubic control.
int Kind(char tag) { return (tag & kOnCurve) ? kOnCurve : (tag & kCubic) ? kCubic : 0; }

// One contour of points first..last (their kinds in tags), as FreeType decomposes outlines.
void AppendContour(std::string& out, const std::vector<Point>& points, const std::vector<char>& tags, int first, int last)
{
    ContourWriter writer(out);
    int limit = last, index = first;
    Point start = points[size_t(first)];
    if (Kind(tags[size_t(first)]) == kCubic) return; // a contour may not start with a cubic control
    if (Kind(tags[size_t(first)]) == 0) {
        // Starts off the curve: from the last point when it is on the curve, else from between.
        if (Kind(tags[size_t(last)]) == kOnCurve) {
            // The last point is used up as the start, so limit drops by one to keep the loop from
            // drawing to it again.
            start = points[size_t(last)];
            --limit;
        } else {
            start = Middle(start, points[size_t(last)]);
        }
        // The loop increments before it reads, so stepping back makes the first point its first
        // control.
        --index;
    }
    writer.MoveTo(start);
    while (index < limit) {
        const int kind = Kind(tags[size_t(++index)]);
        if (kind == kOnCurve) {
            writer.LineTo(points[size_t(index)]);
        } else if (kind == 0) {
            Point control = points[size_t(index)];
            // Stays true when the points run out before an on-curve point; the last curve then
            // ends at the start point.
            bool closed = true;
            while (index < limit) {
                const Point next = points[size_t(++index)];
                const int nextKind = Kind(tags[size_t(index)]);
                if (nextKind == kCubic) return;
                if (nextKind == kOnCurve) {
                    writer.ConicTo(control, next);
                    closed = false;
                    break;
                }
                // With controls (0,0) and (4,0) in a row the curve ends at (2,0), and (4,0)
                // becomes the control of the next one.
                writer.ConicTo(control, Middle(control, next));
                control = next;
            }
            if (closed) {
                writer.ConicTo(control, start);
                break;
            }
        } else {
            // Cubic controls come in pairs; a single one ends the contour early.
            if (index + 1 > limit || Kind(tags[size_t(index + 1)]) != kCubic) return;
            const Point c1 = points[size_t(index)], c2 = points[size_t(index + 1)];
            // Steps onto the end point. Past limit there is none left, so the curve returns to the
            // start.
            index += 2;
            if (index > limit) {
                writer.CubicTo(c1, c2, start);
                break;
            }
            writer.CubicTo(c1, c2, points[size_t(index)]);
        }
    }
    out += "h\n";
}

} // namespace

void AppendPDFNumber(std::string& out, double value)
{
    char text[32];
    // Fixed notation because PDF numbers have no exponent. 0.3333333 becomes 0.33333, and
    // -0.000001 rounds to "-0", which is written as 0. A number too long for the buffer also
    // becomes 0.
    const auto [end, error] = std::to_chars(text, text + sizeof text, std::round(value * 1e5) / 1e5, std::chars_format::fixed);
    std::string_view number(text, error == std::errc() ? size_t(end - text) : 0);
    if (number == "-0") number = "0";
    out += number.empty() ? std::string_view("0") : number;
    out += ' ';
}

void AppendPDFPath(std::string& out, const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            // A new subpath first closes the one before it; the last one is closed after the loop.
            if (i > 0) out += "h\n";
            Append(out, {e.x, e.y});
            out += "m\n";
        } else if (e.isLineTo()) {
            Append(out, {e.x, e.y});
            out += "l\n";
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt stores a cubic curve as three elements, two controls and the end point, so the
            // loop then skips two.
            for (int k = 0; k < 3; ++k) Append(out, {path.elementAt(i + k).x, path.elementAt(i + k).y});
            out += "c\n";
            i += 2;
        }
    }
    if (path.elementCount() > 0) out += "h\n";
}

void AppendPDFGlyph(std::string& out, const GlyphOutline& glyph, double x, double baseline, double scale)
{
    const size_t count = std::min(glyph.x.size(), std::min(glyph.y.size(), glyph.tags.size()));
    std::vector<Point> points(count);
    // Font y grows upwards and page y downwards, hence the subtraction: y 1000 at scale 0.1 over
    // baseline 500 lands at 400.
    for (size_t i = 0; i < count; ++i) points[i] = {x + glyph.x[i] * scale, baseline - glyph.y[i] * scale};
    int first = 0;
    for (const short end : glyph.contourEnds) {
        // Ends are inclusive and must rise. The first one that is out of order or past the points
        // drops the remaining contours.
        if (end < first || size_t(end) >= count) break;
        AppendContour(out, points, glyph.tags, first, end);
        first = end + 1;
    }
}

} // namespace OndixGDI
