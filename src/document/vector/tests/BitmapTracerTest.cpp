// Tracing selections into paths: one curve item per connected area, top area first, each
// following its area's outer edge; the fitting tolerance grows with the area and smoothness;
// a colour trace makes one polygon per area of roughly one colour.
#include "src/document/vector/BitmapTracer.h"

#include "platform/gdi/metafile/Metafile.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/util/bitmap/LockedLTB.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// A region over the rectangle whose pixels are set where the picture has a '#'.
std::unique_ptr<CRegion> Selection(const CRect& rect, const std::vector<std::string>& picture, int bitDepth = 8)
{
    auto region = std::make_unique<CRegion>();
    region->Create(rect, 0, 8);
    // Picture positions count from the bitmap's corner: in a region at (10, 20), the '#' at column
    // 1, row 1 is document pixel (11, 21).
    for (int y = 0; y < int(picture.size()); ++y)
        for (int x = 0; x < int(picture[size_t(y)].size()); ++x)
            if (picture[size_t(y)][size_t(x)] == '#') *region->GetBitmap()->GetBits(CPoint(x, y)) = 255;
    // Comes after the drawing, which writes one byte per pixel and so needs the 8-bit bitmap.
    if (bitDepth != 8) region->SetBitDepth(bitDepth);
    return region;
}

std::unique_ptr<CPath> Trace(const CRegion* region)
{
    // The scale of 32 turns the region's pixels into document units; 50 is the smoothness.
    return CBitmapTracer().TraceRegionToPath(region, O2DLtScale(32), 50);
}

const O2DCurve& CurveOf(const CPath& path, int item)
{
    // The cast to a reference throws if the item is no curve item, so a wrong item type fails the
    // test instead of yielding a null pointer.
    return *dynamic_cast<const CCurveItem&>(*path.GetItem(item)).GetCurve();
}

} // namespace

// Compares the box around each item's nodes with the pixel edges of its area. The order of the
// boxes matters: in the last picture the right-hand area comes first because it lies higher.
TEST(BitmapTracer, EachAreaBecomesOneItemOnItsOuterEdgeTopAreaFirst)
{
    const struct {
        const char* name;
        std::vector<std::string> picture;
        std::vector<CRect> boxes; // of each item's nodes, in pixels
    } cases[] = {
        {"one pixel", {"....", ".#..", "...."}, {CRect(11, 21, 12, 22)}},
        {"a ring", {"#####", "#...#", "#...#", "#####"}, {CRect(10, 20, 15, 24)}},
        {"two areas", {"...##", "...##", ".....", "##...", "##..."}, {CRect(13, 20, 15, 22), CRect(10, 23, 12, 25)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto region = Selection(CRect(10, 20, 20, 30), c.picture);
        const std::unique_ptr<CPath> path = Trace(region.get());
        ASSERT_NE(path, nullptr);
        ASSERT_EQ(path->GetItemCount(), int(c.boxes.size()));
        for (int i = 0; i < path->GetItemCount(); ++i) {
            const CRect& b = c.boxes[size_t(i)];
            EXPECT_TRUE(CurveOf(*path, i).IsClosed());
            // Starts inside out, so the first node sets all four sides.
            CRect nodes(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
            for (int p = 0; p < CurveOf(*path, i).GetPointCount(); ++p) {
                // Control points may lie off the outline and would falsify the box.
                if (!CurveOf(*path, i).IsOnCurve(p)) continue;
                const CPoint node = CurveOf(*path, i).GetPoint(p);
                nodes = CRect(std::min(nodes.left, node.x), std::min(nodes.top, node.y), std::max(nodes.right, node.x),
                              std::max(nodes.bottom, node.y));
            }
            // For the single pixel the box is 352 to 384 across and 672 to 704 down, which is 11
            // to 12 and 21 to 22 times 32.
            EXPECT_EQ(nodes, CRect(b.left * 32, b.top * 32, b.right * 32, b.bottom * 32));
        }
    }
    // The ring's hole is not cut out.
    const auto ring = Selection(CRect(10, 20, 20, 30), cases[1].picture);
    // The path object supplies the scale of 1/32, without which the region would be built from
    // document units instead of pixels.
    const CPathObject placed(Trace(ring.get()));
    const std::unique_ptr<CRegion> filled = placed.GetPath()->CreateRegion(false, 0, 8, 0);
    // This is column 2, row 1 of the picture, a '.' enclosed by the ring, and yet it is selected.
    EXPECT_EQ(filled->GetValueAt(CPoint(12, 21)), 255);
}

TEST(BitmapTracer, NoRegionNoPathAndASixteenBitSelectionIsLeftAsItWas)
{
    EXPECT_EQ(Trace(nullptr), nullptr);
    // Only the depth differs from the other selections; depth and bounds are compared after the
    // trace to show that the caller's region was not converted or cropped.
    const auto region = Selection(CRect(0, 0, 4, 4), {"##", "##"}, 16);
    const std::unique_ptr<CPath> path = Trace(region.get());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetItemCount(), 1);
    EXPECT_EQ(region->GetBitDepth(), 16);
    EXPECT_EQ(region->GetBounds(), CRect(0, 0, 4, 4));
}

TEST(BitmapTracer, TheFitToleranceIsATwoThousandthOfTheLargerSidePerUnitOfSmoothness)
{
    const struct {
        int width, height, smoothness, tolerance;
    } cases[] = {{6400, 100, 50, 160}, {100, 6400, 50, 160}, {6400, 6400, 0, 0}, {3200, 10, 100, 160}, {32, 32, 50, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CBitmapTracer::FitTolerance(c.width, c.height, c.smoothness), c.tolerance) << c.width << " " << c.smoothness;
}

TEST(BitmapTracer, AColourTraceMakesOnePolygonPerAreaInItsColourWithinTheTolerance)
{
    // Left half red, right half blue with one slightly different blue pixel.
    auto image = Kernel::CPtr<LockedLTB>(new LockedLTB);
    ASSERT_TRUE(image->Create(6, 4, 32, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            BYTE* p = image->GetBits(CPoint(x, y));
            const bool right = x >= 3;
            // Byte 0 is blue and byte 2 red, as the expected polygon colours below show. The odd
            // pixel sits in the bottom right corner.
            p[0] = right ? (x == 5 && y == 3 ? 240 : 250) : 0;
            p[1] = 0;
            p[2] = right ? 0 : 255;
            p[3] = 255;
        }
    const struct {
        int tolerance;
        std::size_t areas;
    } cases[] = {{25, 2}, {0, 3}};
    for (const auto& c : cases) {
        CBitmapTracer tracer;
        tracer.SetTolerance(c.tolerance);
        OndixGDI::CMetafile metafile;
        ASSERT_TRUE(tracer.TraceToMetafile(*image, metafile));
        const std::vector<BYTE> bytes = metafile.ToRaw();
        CSize extent;
        std::vector<OndixGDI::CMetafile::Polygon> polygons;
        ASSERT_TRUE(OndixGDI::CMetafile::ReadPolygons(bytes.data(), bytes.size(), extent, polygons));
        EXPECT_EQ(extent, CSize(6, 4));
        ASSERT_EQ(polygons.size(), c.areas) << c.tolerance;
        EXPECT_EQ(polygons[0].colour, RGB(255, 0, 0));
        // Holds for both tolerances, so the colour isn't the mean of the area: with the 240 pixel
        // included, that would be about 249.
        EXPECT_EQ(polygons[1].colour, RGB(0, 0, 250));
        const O2DArrayPoint red(polygons[0].points.begin(), polygons[0].points.end());
        // The right side is 3, the outer edge of column 2, not the column's own index.
        EXPECT_EQ(red.GetBBox(), CRect(0, 0, 3, 4)) << "the red half's edge, in pixels";
    }
}
