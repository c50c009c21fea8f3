/*
 * Turns the capital A of a font family into polygons measured in ems, then scales them into a
 * pixel box. Making the letter does the font work: it shapes the character, splits its outline
 * into contours and flattens their curves. Placing it needs only that result and a box, so one
 * letter can be placed again for a new box without touching the font. A letter without contours
 * becomes an empty outline.
 */
#include "src/tools/text/TextPreviewLetter.h"

#include "platform/gdi/text/FontFace.h"

#include <cmath>

namespace {
constexpr char32_t kPreviewChar = U'A';
constexpr int kCurveSteps = 8;
constexpr char kOnCurve = 1;

O2DDblPoint Mid(O2DDblPoint a, O2DDblPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Appends the curve without its start point, which the caller has already put in the list. At the
// last step t is 1, so the curve ends exactly on its end point.
void AddQuadratic(std::vector<O2DDblPoint>& out, O2DDblPoint from, O2DDblPoint control, O2DDblPoint to)
{
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = double(i) / kCurveSteps, u = 1 - t;
        out.push_back({u * u * from.x + 2 * u * t * control.x + t * t * to.x, u * u * from.y + 2 * u * t * control.y + t * t * to.y});
    }
}

// One contour of FreeType points: off-curve points are quadratic controls (two in a row imply
// an on-curve point between them); the few cubic fonts' controls are flattened the same way.
std::vector<O2DDblPoint> FlattenContour(const std::vector<O2DDblPoint>& points, const std::vector<char>& tags)
{
    const size_t n = points.size();
    std::vector<O2DDblPoint> out;
    if (n == 0) return out;
    size_t start = 0;
    while (start < n && !(tags[start] & kOnCurve)) ++start;
    O2DDblPoint first = start < n ? points[start] : Mid(points[0], points[1 % n]);
    if (start == n) start = 0;
    out.push_back(first);
    O2DDblPoint current = first;
    bool haveControl = false;
    O2DDblPoint control;
    // The last step, k equal to n, comes back to the starting point and closes the contour.
    // On-curve A followed by off-curve B and C gives A, 8 points to the middle of B and C, then 8
    // points back to A: 17 in all.
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = (start + k) % n;
        const O2DDblPoint p = k == n ? first : points[i];
        const bool on = k == n || (tags[i] & kOnCurve);
        if (on) {
            if (haveControl) AddQuadratic(out, current, control, p);
            else out.push_back(p);
            current = p;
            haveControl = false;
        } else if (haveControl) {
            // A control stays pending here: the curve ends at the implied point, and p bends the
            // next one.
            const O2DDblPoint implied = Mid(control, p);
            AddQuadratic(out, current, control, implied);
            current = implied;
            control = p;
        } else {
            control = p;
            haveControl = true;
        }
    }
    return out;
}
} // namespace

PreviewLetter MakePreviewLetter(const std::string& family)
{
    PreviewLetter letter;
    const std::shared_ptr<const OndixGDI::CFontFace> face = OndixGDI::CFontFace::Find(family, false, false);
    if (!face) return letter;
    const std::vector<OndixGDI::ShapedGlyph> glyphs = face->Shape(std::u32string(1, kPreviewChar), 1, false);
    const auto outline = glyphs.empty() ? nullptr : face->GetOutline(glyphs.front().glyph);
    if (!outline) return letter;
    const double em = face->GetUnitsPerEm();
    letter.descent = face->GetDescent();
    size_t begin = 0;
    // Each entry is the index of a contour's last point, so ends of 3 and 7 give the points 0 to 3
    // and 4 to 7.
    for (const short end : outline->contourEnds) {
        std::vector<O2DDblPoint> points;
        std::vector<char> tags;
        for (size_t i = begin; i <= size_t(end) && i < outline->x.size(); ++i) {
            // Font units grow upwards; the view's y grows downwards.
            points.push_back({outline->x[i] / em, -outline->y[i] / em});
            tags.push_back(outline->tags[i]);
        }
        begin = size_t(end) + 1;
        if (points.size() >= 2) letter.contours.push_back(FlattenContour(points, tags));
    }
    return letter;
}

O2DOutline PlacePreviewLetter(const PreviewLetter& letter, const CRect& box)
{
    O2DOutline placed;
    const double em = box.Height();
    // With a descent of 0.25 and a box from y 20 to 120, the em is 100 and the baseline 95; a
    // point at -0.7 em lands on 25.
    const double baseline = box.bottom - letter.descent * em;
    // The contours share one element, so the hole of the A belongs to the same shape as its outer
    // edge.
    O2DPolyPolygon element;
    for (const std::vector<O2DDblPoint>& contour : letter.contours) {
        O2DArrayPoint polygon;
        for (const O2DDblPoint& p : contour)
            polygon.push_back(CPoint(LONG(std::lround(box.left + p.x * em)), LONG(std::lround(baseline + p.y * em))));
        element.AddPolygon(polygon);
    }
    if (!element.IsEmpty()) placed.Add(element);
    return placed;
}
