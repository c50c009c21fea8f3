// The view tiles a dash step draws again: they hold every pixel of the outline and leave the
// inside of a large selection alone, at any zoom and scroll, within the view.
#include "src/view/render/OutlineTiles.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool Covered(const std::vector<CRect>& rects, CPoint p)
{
    for (const CRect& r : rects)
        if (r.PtInRect(p)) return true;
    return false;
}

struct Case {
    double scale;
    double dx, dy;
};

} // namespace

TEST(OutlineTiles, HoldEveryOutlinePixelAndNotTheInside)
{
    CRegion selection;
    selection.Create(CRect(10, 10, 1210, 910), 255, 8);
    const CRect client(0, 0, 2600, 1900);
    for (const Case c : {Case{1, 0, 0}, Case{2, 5, 7}, Case{0.5, -3, 0}, Case{1.5, 40, 33}}) {
        SCOPED_TRACE(c.scale);
        O2DLtGeneral docToView(O2DLtScale(c.scale, c.scale));
        docToView += O2DLtTranslate(c.dx, c.dy);
        const std::vector<CRect> rects = OutlineTiles(selection, docToView, client, 32);
        const auto view = [&](double x, double y) {
            return CPoint(LONG(std::round(x * c.scale + std::round(c.dx))), LONG(std::round(y * c.scale + std::round(c.dy))));
        };
        // The first and last pixels of the selection's rows and columns, corners and middles.
        for (const CPoint doc : {CPoint(10, 10), CPoint(1209, 10), CPoint(10, 909), CPoint(1209, 909), CPoint(10, 460),
                                 CPoint(1209, 460), CPoint(610, 10), CPoint(610, 909)})
            EXPECT_TRUE(Covered(rects, view(doc.x, doc.y))) << doc.x << ", " << doc.y;
        EXPECT_FALSE(Covered(rects, view(610, 460))) << "the inside does not change";
        LONG area = 0;
        for (const CRect& r : rects) area += r.Width() * r.Height();
        const CRect outline = docToView.ApplyToMaxRect(CRect(10, 10, 1210, 910));
        EXPECT_LT(area, outline.Width() * outline.Height() / 2);
    }
}

TEST(OutlineTiles, StayWithinTheView)
{
    CRegion selection;
    selection.Create(CRect(0, 0, 2000, 2000), 255, 8);
    const O2DLtGeneral docToView(O2DLtTranslate(-100, -100));
    const std::vector<CRect> rects = OutlineTiles(selection, docToView, CRect(0, 0, 300, 200), 32);
    EXPECT_TRUE(rects.empty()) << "the outline lies outside the view";
    CRegion empty;
    EXPECT_TRUE(OutlineTiles(empty, docToView, CRect(0, 0, 300, 200), 32).empty());
}
