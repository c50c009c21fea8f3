/*
 * Tests the snap grid from its arithmetic up to its stored form. The slice tests check snapping
 * distances, the choice of step and the visible range with round numbers; the drawing test reads
 * single pixels of a small bitmap. The registry tests run on a fixture that keeps its settings in
 * a scratch folder, and can store hand-written bytes there to make a load fail.
 */
#include "src/view/grid/SnapGrid.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/schema/OCFF.h"
#include "platform/testing/ScratchFolder.h"
#include "src/settings/RegistryKeys.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

CSnapGridSlice Slice(int offset, float spacing)
{
    CSnapGridSlice slice;
    slice.SetOffset(offset);
    slice.SetSpacing(spacing);
    return slice;
}

// Gives each test a registry of its own. The destructor body runs before the members are
// destroyed, so the registry is closed while the scratch folder still exists.
struct SnapGridRegistryTest : ::testing::Test {
    ScratchFolder folder{"snapgrid"};
    std::string section = kSectionSnapGrid.Text();
    SnapGridRegistryTest()
    {
        // Set before InitInstance, so that the registry started there uses the scratch folder.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    }
    ~SnapGridRegistryTest() override { OCAppRegistry::ExitInstance(); }
    void StoreBytes(int schema, float spacing)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            OCFF::SerializeSchema(ar, schema);
            // Follows the order of CSnapGrid::Serialize: x offset and spacing, y offset and
            // spacing, then shown. Writing it by hand allows a schema that SaveConfiguration would
            // not write.
            ar << DWORD(3) << spacing << DWORD(4) << spacing << BYTE(1);
        }
        OCAppRegistry::UserRegistry()->Set(section, kValueSnapGrid.Text(), file.Detach());
    }
};

} // namespace

TEST(SnapGridSlice, DistanceToTheNearestLine)
{
    struct Case {
        int offset;
        int v;
        int expected;
    };
    // Coordinate 5 lies half way and moves on to 10. For offset 2, 13 is 11 from the offset, one
    // past the line at 12, so the answer is -1.
    for (const Case& c : {Case{0, 3, -3}, Case{0, 7, 3}, Case{0, 5, 5}, Case{0, -3, 3}, Case{0, -7, -3}, Case{0, 20, 0},
                          Case{2, 13, -1}}) {
        const CSnapGridSlice slice = Slice(c.offset, 10);
        EXPECT_EQ(slice.DistanceToNearestLine(c.v), c.expected) << c.offset << " " << c.v;
        EXPECT_DOUBLE_EQ(slice.DistanceToNearestLine(double(c.v)), c.expected) << c.offset << " " << c.v;
    }
    // The double form keeps the fraction: 12.5 is 2.5 past the line at 10.
    EXPECT_DOUBLE_EQ(Slice(0, 10).DistanceToNearestLine(12.5), -2.5);
}

TEST(SnapGridSlice, TheStepFollowsTheSmallestDistanceOnScreen)
{
    struct Case {
        double spacing;
        int subdivisions;
        double unitLength;
        int m;
        double step;
        int subCount;
        double subStep;
    };
    // The first two cases are too dense and widen to half a unit and to two units; the others keep
    // their spacing. 40 / 5 = 8 is below m = 10, so it gets no sub-lines, while 60 / 5 = 12 does.
    for (const Case& c : {Case{10, 1, 100, 25, 50, 1, 50}, Case{10, 1, 100, 150, 200, 1, 200}, Case{40, 5, 100, 10, 40, 0, 0},
                          Case{60, 5, 100, 10, 60, 5, 12}, Case{10, 0, 100, 5, 10, 0, 0}, Case{10, 5, 100, 1, 10, 5, 2}}) {
        const auto lines = CSnapGridSlice::ChooseStep(c.spacing, c.subdivisions, c.unitLength, c.m);
        EXPECT_DOUBLE_EQ(lines.step, c.step) << c.spacing << " m " << c.m;
        EXPECT_EQ(lines.subCount, c.subCount) << c.spacing << " m " << c.m;
        EXPECT_DOUBLE_EQ(lines.subStep, c.subStep) << c.spacing << " m " << c.m;
    }
}

TEST(SnapGridSlice, VisibleLinesCoverTheRangeFromTheLineBeforeIt)
{
    const CSnapGridSlice slice = Slice(2, 10);
    // An inch on screen is 9.6 document pixels, cut to 9, and 9 / 10 is 0 in integers.
    const auto lines = slice.GetVisibleLines(15, 47, O2DLtScale(10)); // m = 0: every line shows
    EXPECT_DOUBLE_EQ(lines.first, 12);
    EXPECT_EQ(lines.count, 4); // 12, 22, 32, 42
}

TEST(SnapGridSlice, ASpacingThatIsNotAPositiveNumberGivesNoLines)
{
    for (float spacing : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const CSnapGridSlice slice = Slice(0, spacing);
        // An int has no NaN, so the integer form answers 0, the same as for a coordinate on a
        // line.
        EXPECT_EQ(slice.DistanceToNearestLine(7), 0);
        EXPECT_TRUE(std::isnan(slice.DistanceToNearestLine(7.0)));
        EXPECT_EQ(slice.GetVisibleLines(-1e6, 1e6, O2DLtGeneral()).count, 0);
    }
}

TEST(SnapGrid, SubLinesAreTheColourMovedMostOfTheWayToWhite)
{
    CSnapGrid grid;
    EXPECT_EQ(grid.GetColour(), COLORREF(0xFF0000));
    // The low byte is red, so 0xFF0000 is blue: that channel stays at 255 while red and green go
    // from 0 to 204 (CC).
    EXPECT_EQ(grid.GetSubLineColour(), COLORREF(0xFFCCCC));
}

TEST(SnapGrid, DrawBlendsMainAndSubLinesAndHiddenGridsDrawNothing)
{
    Kernel::CPtr<Kernel::CBaseBitmap> target(new Kernel::CMemoryBaseBitmap);
    // Draw ignores targets that are not 32 bits deep.
    ASSERT_TRUE(target->Create(40, 40, 32, 1, 0));
    WinPaintContext context;
    ASSERT_TRUE(context.SetTarget(target.get()));
    context.SetTransform(O2DLtScale(2));
    CSnapGrid grid;
    grid.SetStyle(CSnapGrid::kStyleLines);
    grid.SetSpacing(10, 10);
    // Two parts across give one sub-line in each interval; one part down gives none.
    grid.SetSubdivisions(2, 1);
    grid.SetColour(0x0000FF); // red
    for (bool shown : {false, true}) {
        // Cleared in each round, so the hidden and the shown drawing both start from black.
        target->Clear(0);
        grid.SetShown(shown);
        grid.Draw(context, CRect(0, 0, 20, 20));
        // Row 3 avoids the horizontal main lines, which fall on rows 0 and 20. Document x 10 and 5
        // land on columns 20 and 10.
        const BYTE* line = target->GetBits(CPoint(20, 3)); // x = 10 document pixels
        const BYTE* sub = target->GetBits(CPoint(10, 3));  // x = 5, half way: a sub-line
        const BYTE* between = target->GetBits(CPoint(13, 3));
        EXPECT_EQ(line[0], shown ? 255 : 0);
        EXPECT_EQ(sub[0], shown ? 255 : 0);
        // Green is 0 in the main colour and 204 in the sub-line colour, which tells the two apart.
        // The default opacity of 100 replaces the black background completely.
        EXPECT_EQ(sub[1], shown ? 204 : 0);
        EXPECT_EQ(between[0], 0);
    }
}

TEST_F(SnapGridRegistryTest, SettingsRoundTripThroughTheRegistry)
{
    CSnapGrid grid;
    grid.SetOrigin(CPoint(3, -4));
    grid.SetSpacing(12.5f, 30);
    // A new grid starts out shown, so the loaded false must come from LoadConfiguration; the
    // origin and spacings tell stored settings from defaults, which are not shown either.
    grid.SetShown(false);
    grid.SaveConfiguration(section);
    CSnapGrid read;
    read.LoadConfiguration(section);
    EXPECT_EQ(read.GetOrigin(), CPoint(3, -4));
    EXPECT_EQ(read.GetSlice(false).GetSpacing(), 12.5f);
    EXPECT_EQ(read.GetSlice(true).GetSpacing(), 30.0f);
    EXPECT_FALSE(read.IsShown());
}

TEST_F(SnapGridRegistryTest, AnotherSchemaOrAnUnusableSpacingLoadsAndSavesTheDefaults)
{
    struct Case {
        int schema;
        float spacing;
    };
    // The first case has a good spacing but another schema; the rest have the right schema and a
    // spacing that HasLines rejects.
    for (const Case& c : {Case{2, 10.0f}, Case{1, 0.0f}, Case{1, std::numeric_limits<float>::quiet_NaN()}, Case{1, -5.0f}}) {
        StoreBytes(c.schema, c.spacing);
        CSnapGrid grid;
        // The defaults hide the grid, so starting from shown makes the change visible. The stored
        // bytes also say shown and have offsets 3 and 4, so using any of them would fail the
        // checks.
        grid.SetShown(true);
        grid.LoadConfiguration(section);
        EXPECT_EQ(grid.GetOrigin(), CPoint(0, 0));
        EXPECT_EQ(grid.GetSlice(false).GetSpacing(), CSnapGridSlice::DefaultSpacing());
        EXPECT_FALSE(grid.IsShown());
        // The defaults were saved: loading again reads them.
        CSnapGrid again;
        // An origin other than the default shows that the second load really sets the grid.
        again.SetOrigin(CPoint(9, 9));
        again.LoadConfiguration(section);
        EXPECT_EQ(again.GetOrigin(), CPoint(0, 0));
        EXPECT_EQ(again.GetSlice(true).GetSpacing(), CSnapGridSlice::DefaultSpacing());
    }
}
