/*
 * Checks the ruler arithmetic with plain numbers and no window. The RulerTicks tests feed chosen
 * or computed spacings into ComputeMarks and look labels up by ruler position. The RulerGeometry
 * tests pin the rectangles of the corner box and rulers, and the strips repainted when the cursor
 * mark moves.
 */
#include "src/view/rulers/RulerGeometry.h"
#include "src/view/rulers/RulerTicks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kCentimetres = 0;
constexpr int kInches = 1;
// RulerTicks.cpp keeps its own copies of this code and the percent one in an unnamed namespace, so
// a change there has to be repeated here.
constexpr int kPixels = 7;
constexpr int kPercent = 22;

// The pointer leads into the marks passed in and is valid only as long as they live; null means no
// label at that position.
const RulerTicks::Label* FindLabel(const RulerTicks::Marks& marks, int at)
{
    const auto found = std::find_if(marks.labels.begin(), marks.labels.end(), [&](const auto& l) { return l.at == at; });
    return found == marks.labels.end() ? nullptr : &*found;
}

} // namespace

TEST(RulerTicks, TheStepSuitsTheUnitAndTheZoom)
{
    struct Case {
        const char* name;
        int unit;
        double p;
        int step, subdivisions, levels;
    };
    // The extent is 0 because only percent reads it.
    const double cmAt96 = RulerTicks::DocumentUnitsPerUnit(kCentimetres, 96, 0);
    // Inches at 1000 % have 960 pixels a step and 480 a subdivision, which halves six times before
    // it reaches 7, just at the level limit. Pixels at 0.01 start from 500, which covers 5 screen
    // pixels; times 2 gives 10, still under 12, and times 5 gives 5000, covering 50.
    for (const Case& c : {Case{"cm at 100 %", kCentimetres, cmAt96, 2, 5, 1},
                          Case{"inches at 1000 %", kInches, RulerTicks::DocumentUnitsPerUnit(kInches, 96, 0) * 10, 1, 2, 6},
                          Case{"pixels at 100 %", kPixels, 1, 100, 5, 2},
                          Case{"pixels at 200 %", kPixels, 2, 20, 5, 1},
                          Case{"pixels far out: beyond the table", kPixels, 0.01, 5000, 5, 1},
                          Case{"a unit without a row takes the pixels row", 10, 1, 100, 5, 2}}) {
        const RulerTicks::Spacing spacing = RulerTicks::GetTickSpacing(c.unit, c.p);
        EXPECT_EQ(spacing.step, c.step) << c.name;
        EXPECT_EQ(spacing.subdivisions, c.subdivisions) << c.name;
        EXPECT_EQ(spacing.levels, c.levels) << c.name;
    }
    EXPECT_DOUBLE_EQ(RulerTicks::DocumentUnitsPerUnit(kPercent, 96, 400), 4);
    EXPECT_DOUBLE_EQ(RulerTicks::DocumentUnitsPerUnit(kPixels, 300, 0), 1);
}

TEST(RulerTicks, LabelsCountFromTheOriginWithoutSign)
{
    // With no halving levels, only the subdivision ticks stand between two major ones, which the
    // count at the end relies on.
    const RulerTicks::Spacing spacing{100, 5, 0};
    // Origin at document x 150, view = document at 100 %.
    const RulerTicks::Marks marks = RulerTicks::ComputeMarks(spacing, 1, -150, 0, 400, 1, 0, -1e9);
    // ASSERT stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(FindLabel(marks, 150), nullptr);
    EXPECT_EQ(FindLabel(marks, 150)->text, "0");
    ASSERT_NE(FindLabel(marks, 50), nullptr);
    EXPECT_EQ(FindLabel(marks, 50)->text, "100"); // one step before the origin
    EXPECT_EQ(FindLabel(marks, 250)->text, "100");
    EXPECT_EQ(FindLabel(marks, 350)->text, "200");
    // Every major tick has its four subdivisions between it and the next.
    EXPECT_EQ(std::count_if(marks.ticks.begin(), marks.ticks.end(), [](const auto& t) { return t.at > 150 && t.at < 250; }), 4);
}

TEST(RulerTicks, LabelsFollowTheZoomAndTheScroll)
{
    const RulerTicks::Spacing at100 = RulerTicks::GetTickSpacing(kPixels, 1);
    // The translation of 30 shifts the whole scale, so label 0 stands at 30 and label 100 at 130.
    const RulerTicks::Marks normal = RulerTicks::ComputeMarks(at100, 1, 0, 0, 200, 1, 30, 0);
    EXPECT_EQ(FindLabel(normal, 30)->text, "0");
    EXPECT_EQ(FindLabel(normal, 130)->text, "100");
    const RulerTicks::Spacing at200 = RulerTicks::GetTickSpacing(kPixels, 2);
    // The step is 20 at this zoom, and label 20 lands at 20 * 2 + 30 = 70.
    const RulerTicks::Marks zoomed = RulerTicks::ComputeMarks(at200, 1, 0, 0, 100, 2, 30, 0);
    EXPECT_EQ(FindLabel(zoomed, 70)->text, "20");
    EXPECT_EQ(FindLabel(zoomed, 110)->text, "40");
    // Labels before the tile's start are left out.
    EXPECT_EQ(FindLabel(RulerTicks::ComputeMarks(at100, 1, 0, -200, 200, 1, 0, 0), -100), nullptr);
}

TEST(RulerGeometry, TheFirstLayoutPutsTheCornerJustOutside)
{
    // The rulers are 26 thick, from -1 to 25, while the box measures 25 each way.
    const RulerGeometry::Layout first = RulerGeometry::ComputeLayout(CPoint(0, 0), 300, 200);
    EXPECT_EQ(first.corner, CPoint(-1, -1));
    EXPECT_EQ(first.horizontal, CRect(0, -1, 300, 25));
    EXPECT_EQ(first.vertical, CRect(-1, 0, 25, 200));
    EXPECT_EQ(first.box, CRect(-1, -1, 24, 24));
    // A corner dragged beyond the view stays inside it.
    const RulerGeometry::Layout far = RulerGeometry::ComputeLayout(CPoint(290, 500), 300, 200);
    // The limit is the view size less 26: 300 - 26 = 274 and 200 - 26 = 174.
    EXPECT_EQ(far.corner, CPoint(274, 174));
    // The first move comes out 20 less across and 10 less down; the second is held 21 short of the
    // view size on both axes.
    EXPECT_EQ(RulerGeometry::MoveCorner(CPoint(120, 10), 300, 200), CPoint(100, 0));
    EXPECT_EQ(RulerGeometry::MoveCorner(CPoint(400, 205), 300, 200), CPoint(279, 179));
}

TEST(RulerGeometry, OnlyAMoveAlongTheRulerRepaintsTwoStrips)
{
    // False stands for the horizontal ruler, where only x counts: one strip a pixel wide at the
    // old place and one at the new. A change of y alone gives none.
    const auto along = RulerGeometry::CursorMarkStrips(false, CPoint(10, 5), CPoint(14, 5));
    ASSERT_EQ(along.size(), 2u);
    EXPECT_EQ(along[0], CRect(10, 1, 11, 20));
    EXPECT_EQ(along[1], CRect(14, 1, 15, 20));
    EXPECT_TRUE(RulerGeometry::CursorMarkStrips(false, CPoint(10, 5), CPoint(10, 40)).empty());
    // On the vertical ruler y counts instead, and the second strip is the one at the new place.
    EXPECT_EQ(RulerGeometry::CursorMarkStrips(true, CPoint(10, 5), CPoint(10, 6))[1], CRect(1, 6, 20, 7));
}
