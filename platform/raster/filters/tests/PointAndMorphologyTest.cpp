/*
 * Runs the invert, threshold, minimum, maximum and median filters on tiny bitmaps whose results
 * can be worked out by hand. Each test builds a bitmap, passes it to a filter's Do, which
 * overwrites it, and reads back single samples or the whole mask. Masks are written as rows of
 * text, with # for a set pixel; MaskFrom turns them into bitmaps and RowsOf turns the result back
 * for comparison. Because Do works in place, a bitmap is built anew for each case.
 */
#include "FilterTestSupport.h"

#include "platform/raster/filters/MedianFilter.h"
#include "platform/raster/filters/MinMaxFilters.h"
#include "platform/raster/filters/PointEffects.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

TEST(PointEffects, InvertComplementsColourSamplesAndKeepsAlpha)
{
    auto grey = MakeBitmap(2, 1);
    SetSample(*grey, 0, 0, 200);
    ASSERT_TRUE(CInvertEffect().Do(grey.get()));
    EXPECT_EQ(SampleAt(*grey, 0, 0), 55u);
    // This pixel was not set, so it starts at 0 and inverts to 255.
    EXPECT_EQ(SampleAt(*grey, 1, 0), 255u);

    auto wide = MakeBitmap(1, 1, 16);
    SetSample(*wide, 0, 0, 0xFF00);
    CInvertEffect().Do(wide.get());
    EXPECT_EQ(SampleAt(*wide, 0, 0), 0x00FFu);

    auto bgra = MakeBitmap(1, 1, 32, Kernel::ColourOrder::BGR);
    // The samples become 10, 20, 30 and 40. Blue and red invert to 245 and 225, while the last,
    // alpha, stays 40.
    for (int c = 0; c < 4; ++c) SetSample(*bgra, 0, 0, 10u * (c + 1), c);
    CInvertEffect().Do(bgra.get());
    EXPECT_EQ(SampleAt(*bgra, 0, 0, 0), 245u);
    EXPECT_EQ(SampleAt(*bgra, 0, 0, 2), 225u);
    EXPECT_EQ(SampleAt(*bgra, 0, 0, 3), 40u);
}

TEST(PointEffects, ThresholdSplitsAtTheLevelInEitherDepth)
{
    // The level is given in 8-bit terms and scaled by 257 for 16 bits: 128 becomes 32896. A sample
    // equal to the level passes, so 32896 gives 65535 and 32895 gives 0.
    struct Case {
        int bpp;
        unsigned value;
        unsigned expected;
    } cases[] = {{8, 127, 0}, {8, 128, 255}, {16, 128 * 257 - 1, 0}, {16, 128 * 257, 65535}, {16, 0xFF00, 65535}};
    for (const Case& c : cases) {
        auto b = MakeBitmap(1, 1, c.bpp);
        SetSample(*b, 0, 0, c.value);
        ASSERT_TRUE(CThresholdEffect(128).Do(b.get()));
        EXPECT_EQ(SampleAt(*b, 0, 0), c.expected) << c.bpp << " " << c.value;
    }
    // Colour pixels go by their luma: pure green (0.587) passes 128, pure blue (0.114) does not.
    auto colour = MakeBitmap(2, 1, 32, Kernel::ColourOrder::BGR);
    SetSample(*colour, 0, 0, 255, 1);
    SetSample(*colour, 1, 0, 255, 0);
    CThresholdEffect(128).Do(colour.get());
    // Green at 255 has a luma of about 150 and blue about 29. Red is read here because it started
    // at 0, and blue below because it started at 255, so both checks need the filter to have
    // changed the channel.
    EXPECT_EQ(SampleAt(*colour, 0, 0, 2), 255u);
    EXPECT_EQ(SampleAt(*colour, 1, 0, 0), 0u);
}

TEST(MinMaxFilters, NeighbourhoodShapes)
{
    // A maximum spreads a single set pixel into the shape of its window. The mask of 7 by 7 leaves
    // a clear border around radius 2, so a window one pixel too large would show.
    const std::vector<std::string> dot{".......", ".......", ".......", "...#...", ".......", ".......", "......."};
    using Make = std::function<std::unique_ptr<CEffectFilter>()>;
    struct Case {
        const char* name;
        Make make;
        std::vector<std::string> expected;
    } cases[] = {
        {"square", [] { return std::make_unique<CMaximumFilter>(1); },
         {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."}},
        {"circle", [] { return std::make_unique<CCircularMaxFilter>(2); },
         {".......", "...#...", "..###..", ".#####.", "..###..", "...#...", "......."}},
        {"diamond", [] {
             // With a corner pointing up, the corners lie two pixels out along the axes, which
             // gives the same 13 pixels as the circle of radius 2.
             auto f = std::make_unique<CPolygonMaxFilter>(2);
             f->SetSides(4);
             f->m_cornerUp = 1;
             return f;
         },
         {".......", "...#...", "..###..", ".#####.", "..###..", "...#...", "......."}},
        {"flat square", [] {
             // Without the corner up, the corners lie on the diagonals and the sides are only 2 *
             // cos 45 = 1.41 pixels from the centre, so the window reaches just one whole pixel
             // each way.
             auto f = std::make_unique<CPolygonMaxFilter>(2);
             f->SetSides(4);
             return f;
         },
         {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."}},
    };
    for (const Case& c : cases) {
        auto mask = MaskFrom(dot);
        ASSERT_TRUE(c.make()->Do(mask.get()));
        EXPECT_EQ(RowsOf(*mask), c.expected) << c.name;
    }
}

TEST(MinMaxFilters, MinimumShrinksInsideButNotAtTheBitmapEdge)
{
    // The blank last column and row eat one pixel into the block, while the left and top sides,
    // which lie on the bitmap's edge, stay. Pixels beyond the edge therefore do not count as dark,
    // and the full mask below comes back full.
    auto mask = MaskFrom({"#####.", "#####.", "#####.", "#####.", "......"}, 16);
    ASSERT_TRUE(CMinimumFilter(1).Do(mask.get()));
    EXPECT_EQ(RowsOf(*mask), (std::vector<std::string>{"####..", "####..", "####..", "......", "......"}));
    auto circle = MaskFrom({"#####", "#####", "#####", "#####", "#####"});
    CCircularMinFilter(1).Do(circle.get());
    EXPECT_EQ(RowsOf(*circle), (std::vector<std::string>(5, "#####")));
}

// A radius past the plane (a script may ask for 2^31 - 1) gives what any window covering the
// whole plane gives: one corner pixel spreads everywhere.
TEST(MinMaxFilters, ARadiusFarPastThePlaneSpreadsAPixelOverAllOfIt)
{
    using Make = std::function<std::unique_ptr<CEffectFilter>(int)>;
    const std::pair<const char*, Make> shapes[] = {
        {"square", [](int r) { return std::make_unique<CMaximumFilter>(r); }},
        {"circle", [](int r) { return std::make_unique<CCircularMaxFilter>(r); }},
        {"triangle", [](int r) {
             auto f = std::make_unique<CPolygonMaxFilter>(r);
             f->SetSides(3);
             return f;
         }},
    };
    // The farthest pixel is about 6.3 from the corner, and even the triangle's sides are 20 from
    // its centre at radius 40, so that window covers everything. At INT_MAX, adding a coordinate
    // to the radius or squaring it would overflow an int.
    for (const auto& [name, make] : shapes)
        for (int radius : {40, INT_MAX}) {
            auto mask = MaskFrom({"#......", ".......", "......."});
            ASSERT_TRUE(make(radius)->Do(mask.get())) << name;
            EXPECT_EQ(RowsOf(*mask), std::vector<std::string>(3, "#######")) << name << " " << radius;
        }
}

TEST(MedianFilter, RemovesIsolatedSpecksAndKeepsEdges)
{
    // The speck is one of nine pixels and goes. The spur at column 2 of the fourth row has four
    // set of nine and goes too, while the block's upper left corner has five of nine and stays.
    auto mask = MaskFrom({"......", ".#....", "...###", "..####", "...###"});
    ASSERT_TRUE(CMedianFilter(1).Do(mask.get()));
    EXPECT_EQ(RowsOf(*mask), (std::vector<std::string>{"......", "......", "...###", "...###", "...###"}));

    auto wide = MakeBitmap(3, 1, 16);
    SetSample(*wide, 0, 0, 1000);
    SetSample(*wide, 1, 0, 60000);
    SetSample(*wide, 2, 0, 2000);
    CMedianFilter(1).Do(wide.get());
    EXPECT_EQ(SampleAt(*wide, 1, 0), 2000u);
    EXPECT_EQ(SampleAt(*wide, 0, 0), 1000u); // lower middle of {1000, 60000}
}

// An empty bitmap and a null pointer are answered with false, so callers can tell from the result
// that nothing was done.
TEST(Filters, RefuseLayoutsTheyCannotHandle)
{
    CRasterMemoryBitmap empty;
    EXPECT_FALSE(CInvertEffect().Do(&empty));
    EXPECT_FALSE(CMaximumFilter(1).Do(nullptr));
    auto rgb24 = MakeBitmap(1, 1, 24, Kernel::ColourOrder::BGR); // three 8-bit channels is fine
    EXPECT_TRUE(CMedianFilter(1).Do(rgb24.get()));
}
