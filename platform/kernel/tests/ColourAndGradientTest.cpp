/*
 * Checks colour conversion, gradients and splines against values worked out by hand. The gradient
 * tests sample a colour at a position, then write the gradient to an archive or a property list,
 * read it into another object and compare. Malformed input is tried as well: an archive answers
 * with CArchiveException, a property list with false. Packed colours hold red in the low byte and
 * opacity in the top one. StoreSpline and ReadBothForms carry the spline gradients through both
 * stored forms.
 */
#include "platform/afx/Archive.h"
#include "platform/kernel/Colour.h"
#include "platform/kernel/Gradient.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::vector<BYTE> StoreSpline(Kernel::CGradientSpline& gradient)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    gradient.Serialize(ar);
    // Closed before the bytes are taken, so that nothing is still waiting in the archive.
    ar.Close();
    return file.Detach();
}

// The gradient read back from its archive form and from its property form.
void ReadBothForms(Kernel::CGradientSpline& written, Kernel::CGradientSpline& archived, Kernel::CGradientSpline& listed)
{
    CMemFile file(StoreSpline(written));
    CArchive ar(&file, CArchive::load);
    archived.Serialize(ar);
    IClassProperty list;
    // A fatal assertion leaves this helper but not the calling test, whose own checks still run.
    ASSERT_TRUE(written.GetProperties(list));
    ASSERT_TRUE(listed.SetProperties(list));
}

// Hue in degrees, the other values 0 to 255. The HSL saturation has no expected value here; it is
// checked by converting back.
struct HueCase {
    int r, g, b, h, s, v, l;
};

class ColourConversion : public testing::TestWithParam<HueCase> {};

TEST_P(ColourConversion, ConvertsBothWays)
{
    const HueCase c = GetParam();
    int h, s, v, l, hs, r, g, b;
    Kernel::RGBToHSV(c.r, c.g, c.b, h, s, v);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(v, c.v);
    Kernel::HSVToRGB(h, s, v, r, g, b);
    // Whole-number hue and saturation lose a little to rounding, hence the tolerance of 2. The
    // fractional forms further down must return the very same colour.
    EXPECT_NEAR(r, c.r, 2);
    EXPECT_NEAR(g, c.g, 2);
    EXPECT_NEAR(b, c.b, 2);
    // Overwrites h, so the conversion back uses the hue that belongs to this result.
    Kernel::RGBToHSL(c.r, c.g, c.b, h, hs, l);
    EXPECT_EQ(l, c.l);
    Kernel::HSLToRGB(h, hs, l, r, g, b);
    EXPECT_NEAR(r, c.r, 2);
    EXPECT_NEAR(g, c.g, 2);
    EXPECT_NEAR(b, c.b, 2);
    const DWORD rgb = DWORD(c.r) | DWORD(c.g) << 8 | DWORD(c.b) << 16;
    double hue, sat, val;
    Kernel::RGBToHSV(rgb, hue, sat, val);
    EXPECT_EQ(Kernel::HSVToRGB(hue, sat, val), rgb) << "the fractional forms are exact both ways";
    Kernel::RGBToHSL(rgb, hue, sat, val);
    EXPECT_EQ(Kernel::HSLToRGB(hue, sat, val), rgb);
}

// The last case by hand: the largest channel is 204 and the smallest 51, so v = 204, s = 153 / 204
// * 255 = 191, l = 255 / 2 rounded up to 128, and the hue is 60 * (4 - 102 / 153) = 200.
INSTANTIATE_TEST_SUITE_P(Colours, ColourConversion,
                         testing::Values(HueCase{255, 0, 0, 0, 255, 255, 128}, HueCase{0, 255, 0, 120, 255, 255, 128},
                                         HueCase{0, 0, 255, 240, 255, 255, 128},
                                         HueCase{128, 128, 128, 0, 0, 128, 128},
                                         HueCase{255, 128, 0, 30, 255, 255, 128},
                                         HueCase{51, 153, 204, 200, 191, 204, 128}),
                         [](const testing::TestParamInfo<HueCase>& info) {
                             const HueCase& c = info.param;
                             return "Red" + std::to_string(c.r) + "_Green" + std::to_string(c.g) + "_Blue" + std::to_string(c.b);
                         });

constexpr DWORD RgbOf(int r, int g, int b) { return DWORD(r) | DWORD(g) << 8 | DWORD(b) << 16; }

TEST(Colour, RgbToHslGivesGreysNoHue)
{
    double h, s, l;
    for (DWORD grey : {RgbOf(0, 0, 0), RgbOf(255, 255, 255), RgbOf(90, 90, 90)}) {
        Kernel::RGBToHSL(grey, h, s, l);
        // With all channels equal the hue formula would divide by zero, so hue and saturation are
        // expected to be exactly 0.
        EXPECT_EQ(h, 0);
        EXPECT_EQ(s, 0);
    }
    Kernel::RGBToHSL(RgbOf(0, 0, 255), h, s, l);
    EXPECT_DOUBLE_EQ(h, 240);
    EXPECT_DOUBLE_EQ(s, 1);
    EXPECT_DOUBLE_EQ(l, 0.5);
    // Red is largest and blue exceeds green, so the raw hue is negative, about -30, and must be
    // brought into range as about 330.
    Kernel::RGBToHSL(RgbOf(255, 0, 128), h, s, l);
    EXPECT_GT(h, 300);
    EXPECT_LT(h, 360);
}

TEST(Colour, ReverseSwapsRedAndBlueAndLuminanceWeighsGreenMost)
{
    EXPECT_EQ(Kernel::ReverseColour(0x80112233), 0x80332211u);
    // White must stay at full scale for both 8-bit and 16-bit channels, so the weights may not
    // lose anything to rounding.
    EXPECT_EQ(Kernel::GetLuminance(255, 255, 255), 255u);
    EXPECT_EQ(Kernel::GetLuminance(65535, 65535, 65535), 65535u);
    EXPECT_GT(Kernel::GetLuminance(0, 100, 0), Kernel::GetLuminance(100, 0, 0));
}

TEST(Gradient, TableRampsFromStartToEndAndReversedBackwards)
{
    const Kernel::CGradientSolid gradient(0xFF000000, 0x00FFFFFF);
    Kernel::CGradientTable table;
    DWORD forward[5], backward[5];
    table.OutputDwords(gradient, forward, 5);
    table.SetReverse(true);
    table.OutputDwords(gradient, backward, 5);
    EXPECT_EQ(forward[0], 0xFF000000u);
    EXPECT_EQ(forward[4], 0x00FFFFFFu);
    // Entry 2 of 5 lies at 2 / 4 = 0.5, where every channel is 127.5 and rounds up to 0x80.
    EXPECT_EQ(forward[2], 0x80808080u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(backward[i], forward[4 - i]);
    table.SetTransparency(false);
    table.OutputDwords(gradient, backward, 5);
    // The table is still reversed, so its first entry is the end colour; with transparency off its
    // opacity of 0 becomes 0xFF.
    EXPECT_EQ(backward[0], 0xFFFFFFFFu);
}

TEST(Gradient, MidpointBendsTheMixAndStopsStayInOrder)
{
    Kernel::CGradientSolid gradient(0xFF000000, 0xFF0000FF);
    Kernel::CGradientStopList& rgb = gradient.GetRGBStops();
    // Clears the stops made by the constructor, so the indexes below count just those added here.
    rgb.RemoveAll();
    const size_t blue = rgb.AddStop(Kernel::CGradientStop(0x0000FF, 1));
    // Goes in front of the stop at 1 and pushes it to index 1, which is why both calls return 0.
    const size_t black = rgb.AddStop(Kernel::CGradientStop(0x000000, 0, 0.25));
    const size_t green = rgb.AddStop(Kernel::CGradientStop(0x00FF00, 1));
    EXPECT_EQ(blue, 0u);
    EXPECT_EQ(black, 0u);
    EXPECT_EQ(green, 2u) << "after the stops at its position";
    rgb.DeleteStop(2);
    ASSERT_EQ(rgb.size(), 2u);
    EXPECT_EQ(rgb[0].position, 0);
    // The first stop's midpoint of 0.25 puts the even mix at a quarter of the span, giving 0x80
    // where a plain ramp would give 0x40.
    EXPECT_EQ(gradient.GetQuadValueDword(0.25), 0xFF000080u);
    std::unique_ptr<Kernel::CGradient> clone(gradient.Clone());
    EXPECT_EQ(clone->GetQuadValueDword(0.25), gradient.GetQuadValueDword(0.25));

    // Moving a stop past its neighbour returns its new place; the midpoint stays within 1..99 %.
    EXPECT_EQ(rgb.MoveStop(0, 0.9), 0u);
    // 1.5 is limited to 1.0, and the moved stop lands after the one already there.
    EXPECT_EQ(rgb.MoveStop(0, 1.5), 1u);
    EXPECT_EQ(rgb[1].position, 1.0);
    EXPECT_EQ(rgb[rgb.AddStop({0, 0.5, 0})].midpoint, 0.01);
}

TEST(Gradient, ColourAndOpacityComeFromTheirOwnStopsAndSmoothnessEasesTheSpans)
{
    Kernel::CGradientSolid gradient(0xFF0000FF, 0x00FF0000);
    // Opacity now holds at 255 for the first half and falls to 0 over the second, while the colour
    // still runs over the full length. A mix-up of the two lists would show at 0.5.
    gradient.GetAlphaStops().AddStop({255, 0.5});
    struct Case {
        double t;
        int smoothness;
        DWORD rgb;
        BYTE alpha;
    };
    // At 0.75 the colour is three quarters along, 191 and 64, but opacity is halfway through its
    // own span, 128. Full smoothness at 0.25 gives 0x28 = 40, which fits 3t² - 2t³ = 0.156 of 255.
    // At 0.5 easing changes nothing.
    for (const Case& c : {Case{0, 0, 0x0000FF, 255}, Case{0.5, 0, 0x800080, 255}, Case{0.75, 0, 0xBF0040, 128},
                          Case{1, 0, 0xFF0000, 0}, Case{0.25, 100, 0x2800D7, 255}, Case{0.5, 100, 0x800080, 255}}) {
        gradient.SetSmoothness(c.smoothness);
        EXPECT_EQ(gradient.GetRGBValue(c.t), c.rgb) << c.t << " at smoothness " << c.smoothness;
        EXPECT_EQ(gradient.GetAlphaValue(c.t), c.alpha) << c.t << " at smoothness " << c.smoothness;
        EXPECT_EQ(gradient.GetQuadValueDword(c.t), c.rgb | DWORD(c.alpha) << 24);
    }
}

TEST(Gradient, ArchiveRoundTripsAndRefusesAnOversizedCount)
{
    Kernel::CGradientSolid gradient(0xFF102030, 0x80405060);
    gradient.GetRGBStops().AddStop({0xFFFFFF, 0.3, 0.7});
    gradient.GetAlphaStops().AddStop({0x40, 0.6, 0.2});
    gradient.SetSmoothness(35);
    CMemFile file;
    {
        // The inner block destroys the archive, and so completes the file, before it is rewound
        // for reading.
        CArchive ar(&file, CArchive::store);
        gradient.Serialize(ar);
    }
    file.Seek(0, CFile::begin);
    Kernel::CGradientSolid read;
    {
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(read.GetRGBStops(), gradient.GetRGBStops());
    EXPECT_EQ(read.GetAlphaStops(), gradient.GetAlphaStops());
    EXPECT_EQ(read.GetSmoothness(), 35);

    CMemFile bad;
    {
        CArchive ar(&bad, CArchive::store);
        // Announces 268435456 stops with no data behind them; the count has to be refused.
        ar << LONG(2) << LONG(0) << DWORD(0x10000000);
    }
    bad.Seek(0, CFile::begin);
    CArchive ar(&bad, CArchive::load);
    EXPECT_THROW(read.Serialize(ar), CArchiveException);
}

TEST(Gradient, PropertyFormSortsStopsOnceAndRefusesStopsOutOfRange)
{
    // Stops listed last to first, two at one position: sorted, those two in the order given.
    IClassProperty list;
    constexpr int kStops = 100000;
    // Descending positions are the worst case for inserting stops one by one, since each would
    // move all the earlier ones.
    for (int i = kStops; i-- > 0;) {
        IClassProperty* item = list.AddChild(IClassProperty::ITEM_TAG);
        item->SetValue("Position", CVariant(double(i) / kStops));
        item->SetValue("Colour", CVariant(unsigned(i)));
        item->SetValue("Midpoint", CVariant(0.5));
    }
    IClassProperty* again = list.AddChild(IClassProperty::ITEM_TAG);
    again->SetValue("Position", CVariant(0.0));
    again->SetValue("Colour", CVariant(7u));
    again->SetValue("Midpoint", CVariant(0.5));
    Kernel::CGradientSolid gradient;
    ASSERT_TRUE(gradient.SetProperties(list));
    const Kernel::CGradientStopList& rgb = gradient.GetRGBStops();
    ASSERT_EQ(rgb.size(), size_t(kStops + 1));
    EXPECT_EQ(rgb[0].colour, 0u);
    EXPECT_EQ(rgb[1].colour, 7u);
    // The extra stop at position 0 shifts the others up by one, so the last index is kStops and
    // holds colour kStops - 1.
    EXPECT_EQ(rgb[kStops].colour, unsigned(kStops - 1));

    // NaN has no place in a sorted order, so the whole list has to be refused.
    again->SetValue("Position", CVariant(std::nan("")));
    EXPECT_FALSE(gradient.SetProperties(list));
}

TEST(Gradient, OlderFormsSplitIntoColourAndOpacityStopsAndTheNewFormRoundTrips)
{
    // Schema 1 archive: one list of stops with colour and opacity together.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The schema, the count, then position, colour and midpoint for each stop. CGradientStop
        // takes its value first, so the order differs from the constructor's.
        ar << LONG(1) << DWORD(2) << 0.0 << DWORD(0x80102030) << 0.3 << 1.0 << DWORD(0xFF405060) << 0.5;
    }
    file.Seek(0, CFile::begin);
    Kernel::CGradientSolid archived;
    {
        CArchive ar(&file, CArchive::load);
        archived.Serialize(ar);
    }
    IClassProperty older;
    for (const auto& [position, colour, midpoint] : {std::tuple{0.0, 0x80102030u, 0.3}, {1.0, 0xFF405060u, 0.5}}) {
        IClassProperty* item = older.AddChild(IClassProperty::ITEM_TAG);
        item->SetValue("Position", CVariant(position));
        item->SetValue("Colour", CVariant(colour));
        item->SetValue("Midpoint", CVariant(midpoint));
    }
    Kernel::CGradientSolid listed;
    ASSERT_TRUE(listed.SetProperties(older));
    // Each old stop must yield one colour stop and one opacity stop with its position and
    // midpoint: 0x80102030 splits into 0x102030 and 0x80.
    for (const Kernel::CGradientSolid* read : {&archived, &listed}) {
        ASSERT_EQ(read->GetRGBStops().size(), 2u);
        EXPECT_EQ(read->GetRGBStops()[0], Kernel::CGradientStop(0x102030, 0, 0.3));
        EXPECT_EQ(read->GetAlphaStops()[0], Kernel::CGradientStop(0x80, 0, 0.3));
        EXPECT_EQ(read->GetQuadValueDword(1), 0xFF405060u);
    }

    listed.SetSmoothness(60);
    IClassProperty written;
    ASSERT_TRUE(listed.GetProperties(written));
    // Starts with other colours, so stops left over from before the read would show up in the
    // comparison.
    Kernel::CGradientSolid again(0, 0);
    ASSERT_TRUE(again.SetProperties(written));
    EXPECT_EQ(again.GetRGBStops(), listed.GetRGBStops());
    EXPECT_EQ(again.GetAlphaStops(), listed.GetAlphaStops());
    EXPECT_EQ(again.GetSmoothness(), 60);
    // One above the highest smoothness allowed, 100.
    written.SetValue("Smoothness", CVariant(101));
    EXPECT_FALSE(again.SetProperties(written));
}

TEST(Gradient, SplineMixesItsColoursAlongItsCurveAndKeepsItInBothForms)
{
    Kernel::CGradientSpline gradient(0xFF000000, 0xFFFFFFFF);
    const double x[] = {0, 0.5, 1}, y[] = {0, 0.25, 1};
    ASSERT_TRUE(gradient.GetSpline().Set(x, y, 3));
    gradient.GetSpline().m_linear = true;
    // The curve turns 0.5 into 0.25, and 255 * 0.25 = 63.75 rounds to 0x40.
    EXPECT_EQ(gradient.GetQuadValueDword(0.5), 0xFF404040u);

    Kernel::CSpline scaled;
    // The middle knot (0.5, 0.25) becomes x = 0.5 * 0.5 + 0.5 = 0.75 and y = 0.25 * 2 = 0.5. The
    // linear flag is copied along.
    gradient.GetSpline().CopyScale(scaled, 0.5, 0.5, 2, 0);
    EXPECT_EQ(scaled.GetKnots()[1], (Kernel::CSpline::Knot{0.75, 0.5}));
    EXPECT_TRUE(scaled.m_linear);

    Kernel::CGradientSpline archived, listed;
    ReadBothForms(gradient, archived, listed);
    for (const Kernel::CGradientSpline* read : {&archived, &listed}) {
        EXPECT_EQ(read->GetSpline(), gradient.GetSpline());
        EXPECT_EQ(read->GetQuadValueDword(0.5), 0xFF404040u);
    }
}

TEST(Gradient, ThreeCurvesMixEachChannelAndKeepThemInBothForms)
{
    Kernel::CGradientSpline gradient(0xFF000000, 0xFFFFFFFF);
    const double x[] = {0, 1}, rising[] = {0, 1}, low[] = {0, 0}, high[] = {1, 1};
    ASSERT_TRUE(gradient.GetSpline().Set(x, rising, 2));
    gradient.GetSpline().m_linear = true;
    gradient.SetChannelCount(3);
    ASSERT_TRUE(gradient.GetSpline(1).Set(x, low, 2));
    ASSERT_TRUE(gradient.GetSpline(2).Set(x, high, 2));
    // Each channel reads its own curve at 0.5: 0.5 gives 0x80 in the low byte, 0 gives 0x00 and 1
    // gives 0xFF.
    EXPECT_EQ(gradient.GetQuadValueDword(0.5), 0xFFFF0080u) << "red rises, green stays 0, blue 255";

    Kernel::CGradientSpline one;
    EXPECT_EQ(StoreSpline(one)[0], 1) << "one curve keeps the first form";
    Kernel::CGradientSpline archived, listed;
    ReadBothForms(gradient, archived, listed);
    for (const Kernel::CGradientSpline* read : {&archived, &listed}) {
        EXPECT_TRUE(Kernel::SameGradient(*read, gradient));
        EXPECT_EQ(read->GetQuadValueDword(0.5), 0xFFFF0080u);
    }

    IClassProperty greenOnly;
    ASSERT_TRUE(one.GetProperties(greenOnly));
    // Adds a curve for green alone; a list with one extra curve but not the other is incomplete.
    one.GetProperties(*greenOnly.AddChild("Green"));
    EXPECT_FALSE(listed.SetProperties(greenOnly)) << "green without blue";
    // The refused list describes a single main curve, so a count still at 3 shows that the failed
    // read did not change it.
    EXPECT_EQ(listed.GetChannelCount(), 3);
}

TEST(Spline, PassesThroughItsKnotsLinearlyAndCubically)
{
    Kernel::CSpline spline;
    // The default curve is cubic, but with two knots it is the straight line itself.
    EXPECT_DOUBLE_EQ(spline.Evaluate(0.3), 0.3);
    const double x[] = {0, 0.5, 1}, y[] = {0, 0.8, 1};
    ASSERT_TRUE(spline.Set(x, y, 3));
    EXPECT_NEAR(spline.CubicInterpolate(0.5), 0.8, 1e-12);
    // Halfway between the knots at 0 and 0.5, so half of 0.8.
    EXPECT_NEAR(spline.LinearInterpolate(0.25), 0.4, 1e-12);
    // The natural cubic has a second derivative of -3.6 at the middle knot, which lifts the value
    // here to about 0.456.
    EXPECT_GT(spline.CubicInterpolate(0.25), 0.4); // the cubic bows above the chord
    spline.AddKnot(0.75, 0.9);
    EXPECT_EQ(spline.GetKnots().size(), 4u);
    // A curve needs two knots, so one is refused.
    EXPECT_FALSE(spline.Set(x, y, 1));
}

TEST(Spline, StoredKnotsReadInOrderAndValuesThatAreNotNumbersAreRefused)
{
    // Writes the flag, count and knots by hand, since a CSpline would already have sorted and
    // clamped them, then reads them back through Serialize.
    const auto load = [](const std::vector<std::pair<double, double>>& knots) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << false << DWORD(knots.size());
            for (const auto& [x, y] : knots) ar << x << y;
        }
        file.Seek(0, CFile::begin);
        CArchive ar(&file, CArchive::load);
        auto spline = std::make_unique<Kernel::CSpline>();
        spline->Serialize(ar);
        return spline;
    };
    const auto read = load({{1.0, 1.0}, {0.5, 0.2}, {0.0, 0.0}, {0.5, 0.7}, {2.0, -1.0}});
    // The knot (2, -1) is clamped to (1, 0) and then shares its x with the earlier (1, 1), which
    // it replaces. Clamping therefore has to come before duplicates are dropped.
    const std::vector<Kernel::CSpline::Knot> expected{{0.0, 0.0}, {0.5, 0.7}, {1.0, 0.0}};
    EXPECT_EQ(read->GetKnots(), expected) << "sorted, clamped, the later of two at one x kept";
    // Infinity is refused like NaN; it is not clamped to 1.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(load({{0.0, 0.0}, {bad, 0.5}, {1.0, 1.0}}), CArchiveException);
        EXPECT_THROW(load({{0.0, 0.0}, {0.5, bad}, {1.0, 1.0}}), CArchiveException);
    }
    // Many knots read in one pass, not one sort and solve per knot.
    std::vector<std::pair<double, double>> many;
    // The x values arrive out of order but are all different: the small term separates those with
    // the same remainder by 1e-6 and adds less than 0.0002, under the 0.001 between groups. None
    // passes 1, so no knot is clamped or merged and all 200000 must remain.
    for (int i = 0; i < 200000; ++i) many.emplace_back(double(i % 1000) / 1000 + double(i) * 1e-9, 0.5);
    EXPECT_EQ(load(many)->GetKnots().size(), 200000u);
}

} // namespace
