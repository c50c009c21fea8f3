/*
 * Checks affine transforms: the order of composition, inverses, rounding of integer points and
 * rectangles, construction from three point pairs, and the archive and text forms. It also checks
 * AxisLineMapOf, which tells where horizontal and vertical lines go when a transform keeps them
 * parallel to the axes. Most expected values are exact, so they also fix the order of the six
 * coefficients and the direction of rounding.
 */
#include "platform/geom2d/O2DAxes.h"
#include "platform/geom2d/O2DTransform.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(O2DTransform, CompositionAppliesLeftOperandFirst)
{
    O2DLtGeneral t = O2DLtTranslate(10, 0);
    t += O2DLtScale(2);
    O2DDblPoint p(1, 1);
    t.ApplyTo(p);
    EXPECT_EQ(p, O2DDblPoint(22, 2)); // (1+10)·2, 1·2

    const O2DLtPlanar sum = O2DLtPlanar(O2DLtScale(2)) + O2DLtTranslate(10, 0);
    O2DDblPoint q(1, 1);
    sum.ApplyTo(q);
    // Here the scale comes first: 1 · 2 + 10 = 12. In the other order above, the offset was
    // doubled as well.
    EXPECT_EQ(q, O2DDblPoint(12, 2));

    const O2DLtGeneral moved = TranslateTransform(O2DLtScale(3), {1, -1});
    // The offset is added after the scale, so it stays (1, -1) and does not become (3, -3).
    EXPECT_EQ(moved, O2DLtGeneral(3, 0, 0, 3, 1, -1));
}

TEST(O2DTransform, InverseUndoesAndSingularIsRefused)
{
    O2DLtGeneral t = O2DLtRotate(0.3);
    t += O2DLtScale(2, 5);
    t += O2DLtTranslate(-7, 4);
    O2DLtBase inverse;
    ASSERT_TRUE(t.GetInverse(inverse));
    O2DLtGeneral round = t;
    round += inverse;
    EXPECT_TRUE(round == O2DLtGeneral());

    // Recognisable values are put in beforehand so that any write by the refused inverse would
    // show.
    O2DLtBase untouched(2, 0, 0, 2, 1, 1);
    EXPECT_FALSE(O2DLtScale(1, 0).GetInverse(untouched));
    EXPECT_EQ(untouched, O2DLtBase(2, 0, 0, 2, 1, 1));
}

TEST(O2DTransform, IdentityAndTranslateQueries)
{
    EXPECT_TRUE(O2DLtPlanar().IsIdentity());
    EXPECT_TRUE(O2DLtTranslate(3, 4).IsTranslate());
    EXPECT_FALSE(O2DLtTranslate(3, 4).IsIdentity());
    EXPECT_FALSE(O2DLtScale(2).IsTranslate());
    EXPECT_FALSE(O2DLtRotate(std::numbers::pi / 2).IsTranslate());
}

// The cosine of the double nearest π/2 is about 6e-17, not zero, so the corner (10, 0) lands a
// hair right of x = 0. Outward rounding must absorb that, or the right edge would become 1.
TEST(O2DTransform, MaxRectEnclosesTheImage)
{
    // A quarter turn maps (0,0)-(10,4) onto x in [-4,0], y in [0,10].
    EXPECT_EQ(O2DLtRotate(std::numbers::pi / 2).ApplyToMaxRect(CRect(0, 0, 10, 4)), CRect(-4, 0, 0, 10));
    // The exact image is 0.5 to 2.5 on both axes; it grows outwards to 0 and 3.
    EXPECT_EQ(O2DLtScale(0.5).ApplyToMaxRect(CRect(1, 1, 5, 5)), CRect(0, 0, 3, 3));
    EXPECT_EQ(O2DLtTranslate(2, 3).ApplyToMaxRect(CRect(0, 0, 4, 4)), CRect(2, 3, 6, 7));
}

TEST(O2DTransform, PointsRoundHalfAwayFromZeroAndSetFromThreePairs)
{
    CPoint p(5, -5);
    O2DLtScale(0.5).ApplyTo(p);
    // The halves 2.5 and -2.5 both move away from zero.
    EXPECT_EQ(p, CPoint(3, -3));

    const O2DDblPoint from[3] = {{0, 0}, {1, 0}, {0, 1}};
    const O2DDblPoint to[3] = {{10, 10}, {10, 12}, {7, 10}};
    O2DLtGeneral t;
    ASSERT_TRUE(t.Set(from, to));
    // The pairs show the coefficient order: x' = 0·x - 3·y + 10 and y' = 2·x + 0·y + 10. The first
    // two numbers make x', the next two y', and the last two are the offset.
    EXPECT_EQ(t, O2DLtGeneral(0, -3, 2, 0, 10, 10));
    const O2DDblPoint line[3] = {{0, 0}, {1, 1}, {2, 2}};
    // Points on one line do not determine an affine map, so Set refuses them.
    EXPECT_FALSE(t.Set(line, to));

    O2DDblSize s{1, 0};
    O2DLtScale(3, 2).ApplyTo(s);
    EXPECT_EQ(s, (O2DDblSize{3, 0}));
    // A length scales by the square root of the area factor: √(2 · 8) = 4, not the average 5.
    EXPECT_DOUBLE_EQ(O2DLtScale(2, 8).ApplyToLength(1), 4);
}

TEST(O2DTransform, ArchiveAndPropertyFormsRoundTrip)
{
    O2DLtPlanar t = O2DLtRotate(1.1);
    t += O2DLtTranslate(0.1, -1e9);
    CMemFile file;
    {
        // The inner scope destroys the storing archive before the file is rewound, so that its
        // buffered bytes have reached the file.
        CArchive ar(&file, CArchive::store);
        t.Serialize(ar);
    }
    file.Seek(0, CFile::begin);
    O2DLtPlanar read;
    {
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(read, t);

    O2DLtPlanar fromText;
    ASSERT_TRUE(fromText.FromVariant(t.ToVariant()));
    EXPECT_EQ(fromText, t);
    // In turn: empty, one number short, one too many, not a number, and not finite.
    for (const char* bad : {"", "1 0 0 1 0", "1 0 0 1 0 0 7", "1 0 0 x 0 0", "1 0 0 1 0 nan"})
        EXPECT_FALSE(fromText.FromVariant(CVariant(bad))) << bad;
    // None of the refused texts may have changed the transform, not even in part.
    EXPECT_EQ(fromText, t);
}

TEST(TransformAxes, QuarterTurnsSwapTheAxesFlipsAndScalesKeepThemOtherTurnsDoNeither)
{
    struct Case {
        const char* name;
        O2DLtGeneral transform;
        bool maps, swaps;
        // Where a horizontal line at y = 10 and a vertical one at x = 20 go.
        double horizontalAt, verticalAt;
    };
    const double quarter = std::acos(0.0);
    const Case cases[] = {
        {"scale", O2DLtScale(2, 0.5), true, false, 5, 40},
        {"flip", O2DLtScale(-1, 1), true, false, 10, -20},
        {"quarter turn", O2DLtRotate(quarter), true, true, -10, 20},
        {"three quarters", O2DLtRotate(3 * quarter), true, true, 10, -20},
        {"half turn", O2DLtRotate(2 * quarter), true, false, -10, -20},
        {"30 degrees", O2DLtRotate(quarter / 3), false, false, 0, 0},
        {"flattened", O2DLtScale(0, 1), false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AxisLineMap> map = AxisLineMapOf(c.transform);
        ASSERT_EQ(map.has_value(), c.maps);
        if (!map) continue;
        EXPECT_EQ(map->swapped, c.swaps);
        // The horizontal factor and offset turn a horizontal line's y into its new position, which
        // is an x when the axes are swapped: a quarter turn sends y = 10 to x = -10. The tolerance
        // covers noise from sine and cosine.
        EXPECT_NEAR(10 * map->horizontalFactor + map->horizontalOffset, c.horizontalAt, 1e-9);
        EXPECT_NEAR(20 * map->verticalFactor + map->verticalOffset, c.verticalAt, 1e-9);
    }
}
