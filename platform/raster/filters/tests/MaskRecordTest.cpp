// A mask's refinements (mode, expansion, feather, opacity): kept by copies and both stored
// forms, and turned into the pixels that limit a filter.
#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/raster/filters/tests/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Builds an 8-bit-style reference outline in whole units, with the right and bottom coordinates as
// edges rather than last pixels: Square(20, 20, 40, 40) covers columns and rows 20 to 39. The
// corners must run around the square in order.
Kernel::CPtr<CFilterParamsMask> Square(int left, int top, int right, int bottom)
{
    Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask("Square"));
    O2DPolyPolygon outline;
    outline.AddPolygon(O2DArrayPoint({CPoint(left, top), CPoint(right, top), CPoint(right, bottom), CPoint(left, bottom)}));
    mask->SetOutline(outline);
    return mask;
}

// Each refinement goes through its setter, so a number past its range arrives at the range's end,
// and a mode the record does not know is refused with the result ignored here. Pass values within
// range if the test is to see exactly what it asked for.
Kernel::CPtr<CFilterParamsMask> Refined(int mode, int expand, int feather, int opacity)
{
    Kernel::CPtr<CFilterParamsMask> mask = Square(20, 20, 40, 40);
    mask->SetMode(mode);
    mask->SetExpand(expand);
    mask->SetFeather(feather);
    mask->SetOpacity(opacity);
    return mask;
}

// The area of a convex polygon inside the pixel (x, y): the polygon cut by the pixel's four
// sides, then measured.
double AreaInPixel(std::vector<O2DDblPoint> polygon, int x, int y)
{
    // Cuts the polygon by one side: walks its edges a to b, keeps a when it is inside and adds the
    // crossing when a and b lie on different sides. The result replaces the captured polygon, so
    // the next cut works on what this one left. An empty polygon stays empty and ends with area 0.
    const auto cut = [&](auto inside, auto meet) {
        std::vector<O2DDblPoint> kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const O2DDblPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if (inside(a)) kept.push_back(a);
            if (inside(a) != inside(b)) kept.push_back(meet(a, b));
        }
        polygon = kept;
    };
    // The division cannot be by zero for an edge along the side, because the crossing is asked for
    // only when a and b are on different sides and so differ in x. The inner lambda holds its own
    // copy of the side, which must outlive this call.
    const auto atX = [](double side) {
        return [side](O2DDblPoint a, O2DDblPoint b) { return O2DDblPoint(side, a.y + (side - a.x) * (b.y - a.y) / (b.x - a.x)); };
    };
    const auto atY = [](double side) {
        return [side](O2DDblPoint a, O2DDblPoint b) { return O2DDblPoint(a.x + (side - a.y) * (b.x - a.x) / (b.y - a.y), side); };
    };
    cut([&](O2DDblPoint p) { return p.x >= x; }, atX(x));
    cut([&](O2DDblPoint p) { return p.x <= x + 1; }, atX(x + 1));
    cut([&](O2DDblPoint p) { return p.y >= y; }, atY(y));
    cut([&](O2DDblPoint p) { return p.y <= y + 1; }, atY(y + 1));
    // Sums the cross products of neighbouring corners, which gives twice the signed area. The unit
    // square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, so an area of 1. The sign depends
    // on the direction of the corners, hence the absolute value.
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const O2DDblPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

} // namespace

// Compares the rasterised outline with an area worked out independently for each pixel; a pixel
// covered by a quarter should read about 64 of 255. The tolerance of 1 leaves room for rounding
// only.
TEST(MaskRecord, EdgesCoverTheExactAreaOfEachPixel)
{
    struct Case {
        const char* what;
        std::vector<CPoint> corners; // a convex outline
        double scale;                // mask pixels per outline unit
    };
    // In a mask of 24 x 12, the first outline runs from x = -9 to 33 and the second from y = -5 to
    // 17, so both are clipped. Corners are whole numbers, so fractions come from the scale: (7, 2)
    // at a third lands on (2.33, 0.67).
    const Case cases[] = {
        {"shallow edges reaching past both sides", {CPoint(-9, 1), CPoint(33, 4), CPoint(30, 11), CPoint(-6, 8)}, 1},
        {"steep edges and corners beyond the top and bottom", {CPoint(4, -5), CPoint(21, 3), CPoint(15, 17), CPoint(6, 13)}, 1},
        {"edges at fractions of a pixel", {CPoint(7, 2), CPoint(67, 13), CPoint(53, 34), CPoint(2, 29)}, 1.0 / 3},
    };
    constexpr int kWidth = 24, kHeight = 12;
    for (const Case& c : cases) {
        Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask("Convex"));
        O2DPolyPolygon outline;
        outline.AddPolygon(O2DArrayPoint(c.corners.begin(), c.corners.end()));
        mask->SetOutline(outline);
        const O2DLtScale scale(c.scale);
        const Kernel::CPtr<Kernel::CBaseBitmap> pixels = mask->GenerateMask(kWidth, kHeight, &scale);
        ASSERT_TRUE(pixels) << c.what;
        // The corners are scaled as doubles; rounding them to whole pixels would lose the
        // fractions the third case is about.
        std::vector<O2DDblPoint> mapped;
        for (const CPoint& p : c.corners) mapped.emplace_back(p.x * c.scale, p.y * c.scale);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_NEAR(int(SampleAt(*pixels, x, y)), 255 * AreaInPixel(mapped, x, y), 1)
                    << c.what << " at " << x << ", " << y;
    }
}

TEST(MaskRecord, RefinementsSurviveCopiesAndBothStoredForms)
{
    CGaussianBlurParams blur;
    blur.SetMask(Refined(CFilterParamsMask::Protect, -7, 12, 40));
    const auto fresh = [] {
        auto read = std::make_unique<CGaussianBlurParams>();
        return read;
    };
    const auto archived = [&] {
        auto read = fresh();
        LoadForm(StoredForm(blur), *read);
        return read;
    };
    const auto listed = [&] {
        auto read = fresh();
        IClassProperty list;
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this
        // lambda returns one.
        EXPECT_TRUE(blur.GetProperties(list));
        EXPECT_TRUE(read->SetProperties(list));
        return read;
    };
    // Only the first pair spells out its type; the others are converted to it, which turns their
    // pointers into pointers to the base class.
    for (const auto& [form, read] : {std::pair<const char*, std::unique_ptr<CFilterParams>>{"clone", blur.Clone()},
                                     {"archive", archived()},
                                     {"properties", listed()}}) {
        ASSERT_TRUE(read->GetMask()) << form;
        const CFilterParamsMask& mask = *read->GetMask();
        EXPECT_EQ(mask.GetMode(), CFilterParamsMask::Protect) << form;
        EXPECT_EQ(mask.GetExpand(), -7) << form;
        EXPECT_EQ(mask.GetFeather(), 12) << form;
        EXPECT_EQ(mask.GetOpacity(), 40) << form;
        EXPECT_TRUE(read->IsEqual(blur)) << form;
    }
    // A change of any refinement is another value.
    for (int which = 0; which < 4; ++which) {
        // Changes one refinement at a time on a copy of the mask, then puts the copy in the clone.
        // Each new value must differ from the one blur holds (Protect, -7, 12, 40), or the
        // comparison would prove nothing.
        std::unique_ptr<CFilterParams> other = blur.Clone();
        Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask(*other->GetMask()));
        if (which == 0) mask->SetMode(CFilterParamsMask::Select);
        if (which == 1) mask->SetExpand(3);
        if (which == 2) mask->SetFeather(0);
        if (which == 3) mask->SetOpacity(100);
        other->SetMask(mask);
        EXPECT_FALSE(other->IsEqual(blur)) << which;
    }
}

TEST(MaskRecord, OlderListsReadDefaultsAndDamagedModesAreRefused)
{
    CGaussianBlurParams blur;
    blur.SetMask(Refined(CFilterParamsMask::Protect, 5, 5, 50));
    IClassProperty list;
    ASSERT_TRUE(blur.GetProperties(list));
    IClassProperty* mask = list.GetChild("Mask");
    ASSERT_TRUE(mask);
    // A list written before the refinements existed.
    IClassProperty older;
    // Only these keys are carried over. The source mask has Protect and 50, so the Select and 100
    // read below can only be defaults, while the outline must come back from these keys alone.
    for (const char* key : {"Name", "Counts", "Points"}) {
        CVariant value;
        ASSERT_TRUE(mask->GetValue(key, value));
        older.SetValue(key, value);
    }
    CFilterParamsMask read;
    ASSERT_TRUE(read.SetProperties(older));
    EXPECT_EQ(read.GetMode(), CFilterParamsMask::Select);
    EXPECT_EQ(read.GetOpacity(), 100);
    EXPECT_EQ(read.GetOutline(), blur.GetMask()->GetOutline());
    // A mode that is neither Select nor Protect.
    mask->SetValue("Mode", CVariant(2));
    CFilterParamsMask damaged;
    EXPECT_FALSE(damaged.SetProperties(*mask));
    EXPECT_FALSE(damaged.SetMode(7));
    EXPECT_EQ(damaged.GetMode(), CFilterParamsMask::Select);
    // Values beyond their ranges are held at the ends.
    damaged.SetExpand(300);
    damaged.SetFeather(-4);
    damaged.SetOpacity(101);
    EXPECT_EQ(damaged.GetExpand(), 100);
    EXPECT_EQ(damaged.GetFeather(), 0);
    EXPECT_EQ(damaged.GetOpacity(), 100);
}

TEST(MaskRecord, RefinementsShapeTheGeneratedMask)
{
    // The square (20, 20)-(40, 40) in a 60 x 60 mask; samples along row 30.
    struct Case {
        const char* what;
        int mode, expand, feather, opacity;
        int x;
        int low, high; // the sample lies within [low, high]
    };
    const int S = CFilterParamsMask::Select, P = CFilterParamsMask::Protect;
    // Pixel x spans x to x + 1. Expanding by 5 moves the left edge from 20 to 15, so column 16 is
    // full and 14 empty; contracting by 5 moves it to 25, between columns 23 and 26. Half opacity
    // gives 255 * 50 / 100 = 127.5, expected as 127. Protect at half opacity is 127 outside the
    // square, so the reversal acts before the opacity. Feathered samples get bands, which leave
    // the exact falloff open.
    const Case cases[] = {
        {"inside", S, 0, 0, 100, 30, 255, 255},
        {"outside", S, 0, 0, 100, 19, 0, 0},
        {"last inside column", S, 0, 0, 100, 39, 255, 255},
        {"protect inside", P, 0, 0, 100, 30, 0, 0},
        {"protect outside", P, 0, 0, 100, 10, 255, 255},
        {"half opacity inside", S, 0, 0, 50, 30, 127, 127},
        {"half opacity outside", S, 0, 0, 50, 10, 0, 0},
        {"protect at half opacity", P, 0, 0, 50, 10, 127, 127},
        {"expanded reaches 4 px out", S, 5, 0, 100, 16, 255, 255},
        {"expanded stops by 6 px out", S, 5, 0, 100, 14, 0, 0},
        {"contracted leaves 3 px in", S, -5, 0, 100, 23, 0, 0},
        {"contracted keeps 6 px in", S, -5, 0, 100, 26, 255, 255},
        {"feathered edge is half", S, 0, 10, 100, 20, 90, 170},
        {"feathered centre is full", S, 0, 10, 100, 30, 250, 255},
        {"feathered reaches out", S, 0, 10, 100, 17, 10, 120},
        {"feathered far outside", S, 0, 10, 100, 5, 0, 0},
    };
    for (const Case& c : cases) {
        // No transform is passed, so outline units and refinement distances are mask pixels here.
        const Kernel::CPtr<Kernel::CBaseBitmap> mask = Refined(c.mode, c.expand, c.feather, c.opacity)->GenerateMask(60, 60);
        ASSERT_TRUE(mask) << c.what;
        const unsigned sample = SampleAt(*mask, c.x, 30);
        EXPECT_GE(sample, unsigned(c.low)) << c.what;
        EXPECT_LE(sample, unsigned(c.high)) << c.what;
    }
}

TEST(MaskRecord, EdgesAreAntialiasedAndDistancesFollowTheScale)
{
    // An edge through the middle of column 10 covers half of it.
    Kernel::CPtr<CFilterParamsMask> half(new CFilterParamsMask("Half"));
    O2DPolyPolygon outline;
    // The odd width makes the half: 21 * 0.5 = 10.5, so column 9 is covered, column 10 half
    // covered (127.5) and column 11 not at all.
    outline.AddPolygon(O2DArrayPoint({CPoint(0, 0), CPoint(21, 0), CPoint(21, 20), CPoint(0, 20)}));
    half->SetOutline(outline);
    const O2DLtScale halved(0.5);
    const Kernel::CPtr<Kernel::CBaseBitmap> small = half->GenerateMask(20, 20, &halved);
    ASSERT_TRUE(small);
    EXPECT_EQ(SampleAt(*small, 9, 5), 255u);
    EXPECT_NEAR(int(SampleAt(*small, 10, 5)), 128, 1);
    EXPECT_EQ(SampleAt(*small, 11, 5), 0u);
    // An expansion of 10 image pixels is 5 pixels of a mask at half the size.
    Kernel::CPtr<CFilterParamsMask> grown = Refined(CFilterParamsMask::Select, 10, 0, 100);
    // At half size the square's left edge is at 10 and the expansion takes it to 5, between
    // columns 4 and 6. An unscaled expansion would take it to 0 and fill column 4 as well.
    const Kernel::CPtr<Kernel::CBaseBitmap> reduced = grown->GenerateMask(30, 30, &halved);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(SampleAt(*reduced, 6, 15), 255u);
    EXPECT_EQ(SampleAt(*reduced, 4, 15), 0u);
}
