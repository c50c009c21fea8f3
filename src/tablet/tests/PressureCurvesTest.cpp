// Response curves: how a curve reshapes pressure, the profile tables with their defaults and
// stored form, and the curves in force per cursor.
#include "src/tablet/tests/TabletFixture.h"

#include "src/tablet/PressureResponse.h"
#include "src/tablet/ResponseCurve.h"

namespace {

using PressureCurves = TabletFixture;

// A curve of straight segments through the points.
std::unique_ptr<O2DCurve> Straight(std::initializer_list<O2DDblPoint> nodes)
{
    // The first point opens the curve and each later one adds a line from the point before it, so
    // {{0, 0}, {0.5, 0.25}, {1, 1}} becomes two segments meeting at (0.5, 0.25). ToCurveUnits
    // scales the 0 to 1 coordinates, which lets the tests write fractions while the curve holds
    // CPoint units.
    auto curve = std::make_unique<O2DCurve>();
    bool first = true;
    for (const O2DDblPoint& node : nodes) {
        const CPoint point(ToCurveUnits(node.x), ToCurveUnits(node.y));
        if (first) curve->StartCurve(point);
        else curve->AddLine(point);
        first = false;
    }
    return curve;
}

// The inner cases interpolate along one segment. On the bent curve 0.75 lies halfway between (0.5,
// 0.25) and (1, 1), giving (0.25 + 1) / 2 = 0.625; on the stepped curve it lies halfway between
// (0.5, 0.8) and (1, 1), giving 0.9.
TEST(PressureResponse, CurvesReadInputOnTheFirstSegmentReachingIt)
{
    const auto bent = Straight({{0, 0}, {0.5, 0.25}, {1, 1}});
    const auto stepped = Straight({{0, 0}, {0.5, 0.2}, {0.5, 0.8}, {1, 1}});
    const struct {
        const O2DCurve* curve;
        double in, out;
    } cases[] = {
        {bent.get(), 0.5, 0.25},    // on the first segment at t = 1, not the second at t = 0
        {bent.get(), 0.75, 0.625},
        {stepped.get(), 0.75, 0.9}, // the upright segment is skipped
        {bent.get(), 1.5, 1.5},     // beyond the curve: the input itself, unclamped
    };
    for (const auto& c : cases) EXPECT_NEAR(EvaluateResponseCurve(*c.curve, c.in), c.out, 1e-4) << c.in;
}

// Packet pressure is divided by the range, sent through the cursor's curve and scaled back: 512 /
// 1024 = 0.5, the curve gives 0.25, and 0.25 * 1024 = 256. Cursor 4 has only two points, yet its
// curve must be applied, because the end at 0.5 takes it off the diagonal: 1024 becomes 512.
TEST(PressureResponse, PacketsKeepTheirPressureOnlyOnTheDiagonal)
{
    CPressureInputResponseCurves curves;
    curves.SetCurve(1, Straight({{0, 0}, {0.5, 0.25}, {1, 1}}).get());
    curves.SetCurve(2, MakeResponseCurve({{0, 0}, {1, 1}}).get());
    curves.SetCurve(4, MakeResponseCurve({{0, 0}, {1, 0.5}}).get());
    const struct {
        UINT cursor, in, out;
    } cases[] = {
        {1, 512, 256}, // half of the 1024 range
        {2, 700, 700}, // the diagonal
        {4, 1024, 512}, // a two-point curve whose end moved
        {7, 300, 300}, // no curve
    };
    for (const auto& c : cases) {
        PACKET packet;
        packet.pkCursor = c.cursor;
        packet.pkNormalPressure = c.in;
        ApplyPressureCurve(packet, &curves, CTabletHelper::kDefaultPressureRange);
        EXPECT_EQ(packet.pkNormalPressure, c.out) << c.cursor;
    }
}

// Profile 0 is the straight diagonal, so the table of middle points begins with profile 1 and is
// read at i - 1. With three on-curve points the middle one sits at index 3, not 1, since GetPoint
// counts the off-curve points as well.
TEST_F(PressureCurves, FreshRegistryGivesTheFiveResponseProfiles)
{
    CPressureInputResponseProfileTable table;
    table.LoadDefaultConfiguration();
    ASSERT_EQ(table.GetProfileCount(), 5);
    const O2DCurve* first = table.GetProfile(0)->GetCurve();
    EXPECT_TRUE(IsIdentityCurve(*first));
    EXPECT_EQ(table.GetProfile(0)->GetLabel(), "The pressure-sensitive input device has very linear, predictable response");
    const double middles[][2] = {{0.3, 0.15}, {0.45, 0.15}, {0.7, 0.85}, {0.55, 0.85}};
    for (int i = 1; i < 5; ++i) {
        const O2DCurve& curve = *table.GetProfile(i)->GetCurve();
        ASSERT_EQ(curve.GetOnCurveCount(), 3);
        EXPECT_EQ(curve.GetPoint(3), CPoint(ToCurveUnits(middles[i - 1][0]), ToCurveUnits(middles[i - 1][1])));
    }
    // An index below zero or one past the last profile gives null instead of an entry, so a caller
    // has to test the pointer before using it.
    EXPECT_EQ(table.GetProfile(-1), nullptr);
    EXPECT_EQ(table.GetProfile(5), nullptr);

    // The second table type has its own, larger set of defaults: ten profiles against five, and
    // curves of up to at least seven on-curve points.
    PressureProfileTable shapes;
    shapes.LoadDefaultConfiguration();
    EXPECT_EQ(shapes.GetProfileCount(), 10);
    EXPECT_EQ(shapes.GetProfile(8)->GetCurve()->GetOnCurveCount(), 7);
}

// The count goes from 5 to 6 with the added profile and back to 5 when index 1 goes. The last
// removal passes the count itself, one past the end, and must change nothing. A second table then
// loads from the registry alone and has to show the same list, with "mine" last at index 4.
TEST_F(PressureCurves, ProfilesAddedAndRemovedAreStored)
{
    CPressureInputResponseProfileTable table;
    table.LoadDefaultConfiguration();
    table.AddProfile(Straight({{0, 0.2}, {1, 0.9}}).get(), true, "mine");
    table.RemoveProfile(1, true);
    table.RemoveProfile(table.GetProfileCount(), true);
    CPressureInputResponseProfileTable read;
    read.LoadDefaultConfiguration();
    ASSERT_EQ(read.GetProfileCount(), 5);
    EXPECT_EQ(read.GetProfile(4)->GetLabel(), "mine");
    EXPECT_EQ(*read.GetProfile(4)->GetCurve(), *table.GetProfile(4)->GetCurve());
    EXPECT_EQ(read.GetProfile(1)->GetLabel(), table.GetProfile(1)->GetLabel());
}

// Labelled profiles and bare curves live in separate collections of the stored tree. Here one of
// each is present, the bare curve written straight into its item with no label beside it. Reading
// takes the labelled ones first, so the bare curve lands at index 1 with an empty label.
TEST_F(PressureCurves, OlderBareCurvesFollowTheProfilesUnlabelled)
{
    CPressureInputResponseProfileTable table;
    table.AddProfile(Straight({{0, 0}, {1, 1}}).get(), false, "labelled");
    IClassProperty stored;
    table.GetProperties(stored);
    stored.AddChild("Profiles")->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*Straight({{0, 1}, {1, 0}}));
    CPressureInputResponseProfileTable read;
    read.SetProperties(stored);
    ASSERT_EQ(read.GetProfileCount(), 2);
    EXPECT_EQ(read.GetProfile(0)->GetLabel(), "labelled");
    EXPECT_EQ(read.GetProfile(1)->GetLabel(), "");
    EXPECT_EQ(read.GetProfile(1)->GetCurve()->GetPoint(0), CPoint(0, kResponseCurveUnit));
}

// An entry of the stored map is an item whose First child holds the cursor in Value and whose
// Second child holds the curve. When two entries name the same cursor the earlier one wins, so
// cursor 1 keeps the curve ending at 0.5.
TEST_F(PressureCurves, CurveMapKeepsOneCurvePerCursor)
{
    CPressureInputResponseCurves curves;
    curves.SetCurve(1, Straight({{0, 0}, {1, 0.5}}).get());
    curves.SetCurve(2, Straight({{0, 0}, {1, 0.7}}).get());
    IClassProperty stored;
    curves.GetProperties(stored);
    // A second entry for cursor 1 is dropped.
    IClassProperty* extra = stored.GetChild("CurveMap")->AddChild(IClassProperty::ITEM_TAG);
    extra->AddChild("First")->SetValue("Value", CVariant(1));
    extra->AddChild("Second")->WriteObject(*Straight({{0, 1}, {1, 1}}));
    CPressureInputResponseCurves read;
    read.SetProperties(stored);
    ASSERT_NE(read.GetCurve(1), nullptr);
    EXPECT_EQ(*read.GetCurve(1), *curves.GetCurve(1));

    read.SetCurve(2, nullptr);
    EXPECT_EQ(read.Curves().count(2), 0u) << "no curve removes the cursor";
    // This map first reads curves for cursors 1 and 2, then a tree with a single entry for cursor
    // 6 whose Second holds no curve. The entry stays in the map without a curve. That the copy
    // ends up empty also shows that the second read replaced cursors 1 and 2 instead of adding to
    // them.
    CPressureInputResponseCurves withEmpty;
    withEmpty.SetProperties(stored);
    IClassProperty emptyEntry;
    IClassProperty* item = emptyEntry.AddChild("CurveMap")->AddChild(IClassProperty::ITEM_TAG);
    item->AddChild("First")->SetValue("Value", CVariant(6));
    item->AddChild("Second");
    withEmpty.SetProperties(emptyEntry);
    ASSERT_EQ(withEmpty.Curves().count(6), 1u);
    CPressureInputResponseCurves copy;
    copy.CopyFrom(&withEmpty);
    EXPECT_TRUE(copy.Curves().empty()) << "entries without a curve are not copied";
}

// The second input is given no curves directly and has no window; it can get them only from what
// UpdatePressureCurves stored. The comparison is by curve content, because the two inputs hold
// separate curve objects.
TEST_F(PressureCurves, UpdatedCurvesAreStoredAndReadAtTheNextStart)
{
    CPressureInputResponseCurves edited;
    edited.SetCurve(1, Straight({{0, 0}, {0.5, 0.75}, {1, 1}}).get());
    input->UpdatePressureCurves(&edited);
    CTabletInput next;
    next.Start(nullptr, false);
    ASSERT_NE(next.GetPressureCurves()->GetCurve(1), nullptr);
    EXPECT_EQ(*next.GetPressureCurves()->GetCurve(1), *edited.GetCurve(1));
}

} // namespace
