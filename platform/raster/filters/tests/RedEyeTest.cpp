// The red-eye filter: over the whole area, around a point (the red patch the point lies in or
// next to) or inside a rectangle's ellipse; and its stored spots.
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/RedEyeDetect.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRedSample = 2; // BGR order

// Two red pupils, 5 by 5, centred at (10, 10) and (60, 10) on grey.
std::unique_ptr<CRasterMemoryBitmap> TwoEyes()
{
    // Pupils cover x 8 to 12 and 58 to 62, both at y 8 to 12. Blue and green at 40 against red at
    // 220 make them clearly red, while the grey around them has all three equal.
    auto b = MakeBitmap(80, 40, 32, Kernel::ColourOrder::BGR);
    b->Clear(0xFF808080);
    for (const int cx : {10, 60})
        for (int y = 8; y <= 12; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                SetSample(*b, x, y, 40, 0);
                SetSample(*b, x, y, 40, 1);
                SetSample(*b, x, y, 220, kRedSample);
            }
    return b;
}

// The limit of 100 lies below both the pupils' red of 220 and the grey's 128, so only a pixel
// whose red was really lowered counts as corrected.
bool Corrected(const Kernel::CBaseBitmap& b, int x, int y) { return SampleAt(b, x, y, kRedSample) < 100; }

} // namespace

TEST(RedEyeFilter, CorrectsTheWholeAreaOrOnlyItsSpots)
{
    struct Case {
        const char* name;
        std::vector<CPoint> points;
        std::vector<CRect> rects;
        bool left, right;
    };
    const Case cases[] = {
        {"no spot: everywhere", {}, {}, true, true},
        {"a point in the left eye", {{10, 10}}, {}, true, false},
        {"a point just beside the left eye", {{14, 14}}, {}, true, false},
        {"a point on grey far from both", {{35, 35}}, {}, false, false},
        {"a rectangle round the right eye", {}, {CRect(56, 6, 65, 15)}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = TwoEyes();
        CRedEyeParams params;
        // A case lists points, rectangles or neither. With neither, the parameters hold no spot
        // and the filter searches the whole picture.
        for (const CPoint& point : c.points) params.AddPoint(point);
        for (const CRect& rect : c.rects) params.AddRect(rect);
        ASSERT_TRUE(params.CreateFilter()->Do(picture.get()));
        EXPECT_EQ(Corrected(*picture, 10, 10), c.left);
        // (12, 12) is the pupil's last corner pixel, so a point spot must correct the connected
        // patch and not just the pixels near the point.
        EXPECT_EQ(Corrected(*picture, 12, 12), c.left) << "the whole pupil";
        EXPECT_EQ(Corrected(*picture, 60, 10), c.right);
        EXPECT_EQ(SampleAt(*picture, 35, 35, kRedSample), 0x80u) << "grey is never touched";
    }
}

TEST(RedEyeFilter, AnEyeIsFoundAroundAPointAsItsBoundsOrNotAtAll)
{
    const auto eyes = TwoEyes();
    const int tolerance = CRedEyeParams().m_tolerance;
    // On the pupil or a few pixels beside it: the pupil's bounds; far from both, none.
    EXPECT_EQ(OndixRaster::FindRedEye(*eyes, CPoint(10, 10), CRedEyeParams::kPointReach, tolerance), CRect(8, 8, 13, 13));
    // (64, 14) lies two pixels beyond the pupil's last column and row, 62 and 12. Right and bottom
    // of the bounds are exclusive, hence 63 and 13.
    EXPECT_EQ(OndixRaster::FindRedEye(*eyes, CPoint(64, 14), CRedEyeParams::kPointReach, tolerance), CRect(58, 8, 63, 13));
    // A rectangle of zero width is how the search reports that it found nothing within reach.
    EXPECT_EQ(OndixRaster::FindRedEye(*eyes, CPoint(35, 30), CRedEyeParams::kPointReach, tolerance).Width(), 0);
}

TEST(RedEyeFilter, SpotsAreStoredAfterTheFieldsWithABoundedCount)
{
    CRedEyeParams params;
    params.m_tolerance = 30;
    params.AddPoint({4, 5});
    params.AddRect(CRect(1, 2, 30, 40));
    CRedEyeParams back;
    LoadForm(StoredForm(params), back);
    EXPECT_TRUE(back == params);
    EXPECT_EQ(back.m_points, params.m_points);
    EXPECT_EQ(back.m_rects, params.m_rects);
    CRedEyeParams copy;
    copy.Assign(params);
    EXPECT_EQ(copy.m_rects, params.m_rects);
    // The copy must own its lists: a point added to it leaves params as it was, and equality has
    // to notice the extra spot.
    copy.AddPoint({0, 0});
    EXPECT_FALSE(copy == params);

    CRedEyeParams crowded;
    // The loop includes its upper bound, so it adds one point more than the limit.
    for (int i = 0; i <= CRedEyeParams::kMaxStoredSpots; ++i) crowded.AddPoint({i, i});
    EXPECT_THROW(LoadForm(StoredForm(crowded), back), CArchiveException) << "more points than an archive may hold";
}
