#include "src/corvane/workspace/CropGeometry.h"

#include "src/corvane/engine/Crop.h"

#include <gtest/gtest.h>

#include <numbers>
#include <random>

using namespace OndixCorvane;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

Crop WholeImage(CSize size, double degrees = 0)
{
    Crop crop;
    crop.Reset(size);
    crop.SetRotation(degrees * kDegree);
    crop.SetDirty(false);
    return crop;
}

} // namespace

TEST(CropRecord, ResetSetClipAndEquality)
{
    Crop crop;
    CSize odd(5, 3);
    crop.Reset(odd);
    EXPECT_EQ(crop.GetRotationCentre(), CPoint(2, 1));
    EXPECT_EQ(crop.GetClip(), CRect(0, 0, 5, 3));
    EXPECT_TRUE(crop.IsDirty());

    crop.SetClip(CRect(10, 20, 5, 8));
    EXPECT_EQ(crop.GetClip(), CRect(5, 8, 10, 20));

    Crop clean = crop;
    clean.SetDirty(false);
    EXPECT_TRUE(clean == crop);
    clean.SetRotation(0.1);
    EXPECT_FALSE(clean == crop);
}

TEST(CropGeometry, ConstrainAspectKeepsTheSideTheRuleNames)
{
    struct Case {
        CSize reference, wanted;
        bool byMagnitude;
        CSize expected;
    };
    const Case cases[] = {
        {{4, 3}, {100, 90}, false, {120, 90}}, // dx 96 is not below dy 87: the height stays
        {{4, 3}, {100, 90}, true, {100, 75}},  // |dx| above |dy|: the width stays
        {{4, 3}, {10, 100}, false, {10, 8}},   // 7.5 rounds away from zero
        {{3, 4}, {90, 100}, true, {75, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CropGeometry::ConstrainAspect(c.reference, c.wanted, c.byMagnitude), c.expected)
            << c.wanted.cx << "x" << c.wanted.cy << " " << c.byMagnitude;
}

TEST(CropGeometry, ReverseCornerMirrorsInvertedRectangles)
{
    const CRect across(10, 0, 0, 10), down(0, 10, 10, 0), both(10, 10, 0, 0), plain(0, 0, 10, 10);
    const int expectedAcross[] = {2, 1, 0, 4, 3, 7, 6, 5};
    const int expectedDown[] = {5, 6, 7, 3, 4, 0, 1, 2};
    const int expectedBoth[] = {7, 6, 5, 4, 3, 2, 1, 0};
    for (int code = 0; code < 8; ++code) {
        EXPECT_EQ(CropGeometry::ReverseCorner(plain, code), code);
        EXPECT_EQ(CropGeometry::ReverseCorner(across, code), expectedAcross[code]);
        EXPECT_EQ(CropGeometry::ReverseCorner(down, code), expectedDown[code]);
        EXPECT_EQ(CropGeometry::ReverseCorner(both, code), expectedBoth[code]);
    }
}

TEST(CropGeometry, UnturnedFitsAndMoves)
{
    const CRect image(0, 0, 200, 100);
    Crop crop = WholeImage(image.Size());
    EXPECT_TRUE(CropGeometry(crop, image).ConstrainClip(image, true));
    EXPECT_EQ(crop.GetClip(), image);

    // A clip wider than the picture cannot be moved inside: nothing changes.
    crop = WholeImage(image.Size());
    EXPECT_FALSE(CropGeometry(crop, image).ConstraintMove(CRect(-10, 0, 210, 100)));
    EXPECT_EQ(crop.GetClip(), image);
    EXPECT_FALSE(crop.IsDirty());

    // A clip moved off the left edge comes back whole.
    crop = WholeImage(image.Size());
    EXPECT_TRUE(CropGeometry(crop, image).ConstraintMove(CRect(-10, 10, 50, 60)));
    EXPECT_EQ(crop.GetClip(), CRect(0, 10, 60, 60));
}

TEST(CropGeometry, TurnedPictureShrinksTheClipInside)
{
    const CRect image(0, 0, 300, 200);
    for (const double degrees : {-45.0, -10.0, 3.0, 20.0, 45.0}) {
        Crop crop = WholeImage(image.Size(), degrees);
        CropGeometry geometry(crop, image);
        ASSERT_TRUE(geometry.ConstrainClip(image, true)) << degrees;
        const CRect fitted = crop.GetClip();
        EXPECT_TRUE(geometry.Fits(fitted)) << degrees;
        EXPECT_LT(fitted.Width(), image.Width()) << degrees;
        EXPECT_GT(fitted.Width(), 10) << degrees;
        // Keeping the aspect keeps 3:2 within the rounding of the corners.
        EXPECT_NEAR(double(fitted.Width()) / fitted.Height(), 1.5, 0.05) << degrees;
    }
}

TEST(CropGeometry, ConstrainDrag2LeavesTheClip)
{
    const CRect image(0, 0, 300, 200);
    Crop crop = WholeImage(image.Size(), 10);
    crop.SetClip(CRect(100, 50, 200, 150));
    crop.SetDirty(false);
    CropGeometry geometry(crop, image);
    const CRect fitted = geometry.ConstrainDrag2(image);
    EXPECT_TRUE(geometry.Fits(fitted));
    EXPECT_NE(fitted, image);
    EXPECT_EQ(crop.GetClip(), CRect(100, 50, 200, 150));
}

TEST(CropGeometry, FitRefusesWhenNoClipFits)
{
    // A picture one pixel high turned by 45 degrees holds no clip of several pixels: the
    // passes run out with corners outside and the crop keeps what it had.
    const CRect image(0, 0, 400, 1);
    Crop crop = WholeImage(image.Size(), 45);
    crop.SetDirty(false);
    EXPECT_FALSE(CropGeometry(crop, image).ConstrainClip(CRect(100, -20, 300, 20), true));
    EXPECT_EQ(crop.GetClip(), image);
    EXPECT_FALSE(crop.IsDirty());
}

TEST(CropResize, FreeDragsOnATurnedPicture)
{
    const CRect image(0, 0, 400, 300);
    const CRect start(100, 100, 300, 200);
    auto turned = [&] {
        Crop crop = WholeImage(image.Size(), 15);
        crop.SetClip(start);
        crop.SetDirty(false);
        return crop;
    };
    {   // Inside and inverted: taken as it is, normalised.
        Crop crop = turned();
        EXPECT_TRUE(CropGeometry(crop, image).ConstraintScale(start, CRect(250, 190, 120, 110), 0, false));
        EXPECT_EQ(crop.GetClip(), CRect(120, 110, 250, 190));
    }
    {   // The whole rectangle moves only when all of it lies inside.
        Crop crop = turned();
        EXPECT_TRUE(CropGeometry(crop, image).ConstraintScale(start, CRect(-50, 100, 150, 200), 8, false));
        EXPECT_EQ(crop.GetClip(), start);
        EXPECT_TRUE(CropGeometry(crop, image).ConstraintScale(start, CRect(110, 100, 310, 200), 8, false));
        EXPECT_EQ(crop.GetClip(), CRect(110, 100, 310, 200));
    }
    {   // A corner dragged far out stops on the picture's edge; the opposite corner stays.
        Crop crop = turned();
        CropGeometry geometry(crop, image);
        EXPECT_TRUE(geometry.ConstraintScale(start, CRect(100, 100, 900, 900), 7, false));
        const CRect clip = crop.GetClip();
        EXPECT_EQ(clip.TopLeft(), start.TopLeft());
        EXPECT_GT(clip.right, start.right);
        EXPECT_TRUE(geometry.Fits(clip));
    }
    {   // The top side pulled up until its left corner leaves the picture while its right
        // corner stays inside: refused.
        Crop crop = turned();
        CropGeometry geometry(crop, image);
        CRect asked(100, 20, 300, 200);
        ASSERT_FALSE(geometry.Fits(asked));
        EXPECT_TRUE(geometry.ConstraintScale(start, asked, 1, false));
        EXPECT_EQ(crop.GetClip(), start);
    }
}

TEST(CropResize, AspectDragsAlwaysAnswerFalse)
{
    const CRect image(0, 0, 400, 300);
    const CRect start(100, 100, 300, 200);
    Crop crop = WholeImage(image.Size(), 0);
    crop.SetClip(start);
    crop.SetDirty(false);
    CropGeometry geometry(crop, image);
    // Too narrow: refused, nothing changes.
    EXPECT_FALSE(geometry.ConstraintScale(start, CRect(100, 0, 109, 200), 3, true));
    EXPECT_EQ(crop.GetClip(), start);
    EXPECT_FALSE(crop.IsDirty());
    // A corner drag along the diagonal: the clip grows and keeps 2:1, and the answer is false.
    EXPECT_FALSE(geometry.ConstraintScale(start, CRect(100, 100, 340, 220), 7, true));
    EXPECT_EQ(crop.GetClip(), CRect(100, 100, 340, 220));
}

TEST(CropResize, AspectCornerDragLeavingACornerOutsideKeepsTheClip)
{
    // On this turned picture the bottom-left handle dragged across the clip ends with a
    // corner of the working rectangle outside the picture: the clip stays as it was.
    const CRect image(0, 0, 377, 90);
    Crop crop = WholeImage(image.Size(), -17.67);
    const CRect start(22, -3, 185, 36);
    crop.SetClip(start);
    CropGeometry geometry(crop, image);
    ASSERT_TRUE(geometry.Fits(start));
    EXPECT_FALSE(geometry.ConstraintScale(start, CRect(285, -3, 185, 37), 5, true));
    EXPECT_EQ(crop.GetClip(), start);
}

// Over random turns, moves and drags, the session's way of using the constraints (a refused
// turn or move is put back) never stores a clip with a corner outside the turned picture.
TEST(CropGeometry, RandomEditsKeepTheClipInside)
{
    std::mt19937 random(20261217);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int refused = 0, stored = 0;
    for (int round = 0; round < 60; ++round) {
        const CRect image(0, 0, uniform(40, 600), uniform(40, 600));
        Crop crop = WholeImage(image.Size());
        for (int step = 0; step < 40; ++step) {
            const CRect before = crop.GetClip();
            const int kind = uniform(0, 3);
            if (kind == 0) {
                const double previous = crop.GetRotation();
                crop.SetRotation(uniform(-4500, 4500) / 100.0 * kDegree);
                if (!CropGeometry(crop, image).ConstrainClip(before, true)) {
                    crop.SetRotation(previous);
                    ++refused;
                }
            } else if (kind == 1) {
                const CPoint previous = crop.GetTranslation();
                crop.SetTranslation(previous + CPoint(uniform(-40, 40), uniform(-40, 40)));
                if (!CropGeometry(crop, image).ConstraintMove(before)) {
                    crop.SetTranslation(previous);
                    ++refused;
                }
            } else {
                CRect asked = before;
                const int corner = uniform(0, 8);
                const int dx = uniform(-image.Width(), image.Width()), dy = uniform(-image.Height(), image.Height());
                if (corner == 8) asked.OffsetRect(dx, dy);
                if (corner == 0 || corner == 3 || corner == 5) asked.left += dx;
                if (corner == 2 || corner == 4 || corner == 7) asked.right += dx;
                if (corner == 0 || corner == 1 || corner == 2) asked.top += dy;
                if (corner == 5 || corner == 6 || corner == 7) asked.bottom += dy;
                CropGeometry(crop, image).ConstraintScale(before, asked, corner, kind == 3);
            }
            ++stored;
            ASSERT_TRUE(CropGeometry(crop, image).Fits(crop.GetClip()))
                << "round " << round << " step " << step << " kind " << kind;
        }
    }
    EXPECT_GT(stored, refused);
}
