// The red-eye tool's spot: a click or a drag under 8 view pixels is a point at its top-left,
// a larger drag a rectangle; a layer starting left of or above the canvas shifts it.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/tools/retouch/RedEyeMt.h"

#include <gtest/gtest.h>

TEST(RedEyeTool, AClickIsAPointAndADragARectangleInLayerPixels)
{
    struct Case {
        const char* name;
        CRect viewDrag;
        CRect document;
        CPoint layerTopLeft;
        std::vector<CPoint> points;
        std::vector<CRect> rects;
    };
    const Case cases[] = {
        {"a click", CRect(50, 50, 50, 50), CRect(100, 100, 100, 100), {0, 0}, {{100, 100}}, {}},
        {"7 by 40 is still a point", CRect(0, 0, 7, 40), CRect(10, 20, 17, 60), {0, 0}, {{10, 20}}, {}},
        {"8 by 8 is a rectangle", CRect(0, 0, 8, 8), CRect(10, 20, 18, 28), {0, 0}, {}, {CRect(10, 20, 18, 28)}},
        {"a layer at (-20, 15)", CRect(5, 5, 5, 5), CRect(100, 100, 100, 100), {-20, 15}, {{120, 100}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto params = CRedEyeMt::ParamsFor(c.viewDrag, c.document, c.layerTopLeft);
        EXPECT_EQ(params->m_points, c.points);
        EXPECT_EQ(params->m_rects, c.rects);
    }
}
