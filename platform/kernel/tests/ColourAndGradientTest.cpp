#include "platform/afx/Archive.h"
#include "platform/kernel/Colour.h"
#include "platform/kernel/Gradient.h"
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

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
    EXPECT_NEAR(r, c.r, 2);
    EXPECT_NEAR(g, c.g, 2);
    EXPECT_NEAR(b, c.b, 2);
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

INSTANTIATE_TEST_SUITE_P(Colours, ColourConversion,
                         testing::Values(HueCase{255, 0, 0, 0, 255, 255, 128}, HueCase{0, 255, 0, 120, 255, 255, 128},
                                         HueCase{0, 0, 255, 240, 255, 255, 128},
                                         HueCase{128, 128, 128, 0, 0, 128, 128},
                                         HueCase{255, 128, 0, 30, 255, 255, 128},
                                         HueCase{51, 153, 204, 200, 191, 204, 128}));

constexpr DWORD RgbOf(int r, int g, int b) { return DWORD(r) | DWORD(g) << 8 | DWORD(b) << 16; }

TEST(Colour, RgbToHslGivesGreysNoHue)
{
    double h, s, l;
    for (DWORD grey : {RgbOf(0, 0, 0), RgbOf(255, 255, 255), RgbOf(90, 90, 90)}) {
        Kernel::RGBToHSL(grey, h, s, l);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(s, 0);
    }
    Kernel::RGBToHSL(RgbOf(0, 0, 255), h, s, l);
    EXPECT_DOUBLE_EQ(h, 240);
    EXPECT_DOUBLE_EQ(s, 1);
    EXPECT_DOUBLE_EQ(l, 0.5);
    Kernel::RGBToHSL(RgbOf(255, 0, 128), h, s, l);
    EXPECT_GT(h, 300);
    EXPECT_LT(h, 360);
}

TEST(Colour, ReverseSwapsRedAndBlueAndLuminanceWeighsGreenMost)
{
    EXPECT_EQ(Kernel::ReverseColour(0x80112233), 0x80332211u);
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
    EXPECT_EQ(forward[2], 0x80808080u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(backward[i], forward[4 - i]);
    table.SetTransparency(false);
    table.OutputDwords(gradient, backward, 5);
    EXPECT_EQ(backward[0], 0xFFFFFFFFu);
}

TEST(Gradient, MidpointBendsTheMixAndStopsStayInOrder)
{
    Kernel::CGradientSolid gradient(0xFF000000, 0xFF0000FF);
    gradient.RemoveAll();
    gradient.AddStop(1, 0xFF0000FF);
    gradient.AddStop(0, 0xFF000000, 0.25);
    ASSERT_EQ(gradient.GetStops().size(), 2u);
    EXPECT_EQ(gradient.GetStops()[0].position, 0);
    EXPECT_EQ(gradient.GetColourAt(0.25) & 0xFF, 0x80u);
    std::unique_ptr<Kernel::CGradient> clone(gradient.Clone());
    EXPECT_EQ(clone->GetColourAt(0.25), gradient.GetColourAt(0.25));
}

TEST(Gradient, ArchiveRoundTripsAndRefusesAnOversizedCount)
{
    Kernel::CGradientSolid gradient(0xFF102030, 0x80405060);
    gradient.AddStop(0.3, 0xFFFFFFFF, 0.7);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        gradient.Serialize(ar);
    }
    file.Seek(0, CFile::begin);
    Kernel::CGradientSolid read;
    {
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(static_cast<const Kernel::CGradientStopList&>(read), gradient);

    CMemFile bad;
    {
        CArchive ar(&bad, CArchive::store);
        ar << LONG(1) << DWORD(0x10000000);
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
    ASSERT_EQ(gradient.GetStops().size(), size_t(kStops + 1));
    EXPECT_EQ(gradient.GetStops()[0].colour, 0u);
    EXPECT_EQ(gradient.GetStops()[1].colour, 7u);
    EXPECT_EQ(gradient.GetStops()[kStops].colour, unsigned(kStops - 1));

    again->SetValue("Position", CVariant(std::nan("")));
    EXPECT_FALSE(gradient.SetProperties(list));
}

TEST(Spline, PassesThroughItsKnotsLinearlyAndCubically)
{
    Kernel::CSpline spline;
    EXPECT_DOUBLE_EQ(spline.Evaluate(0.3), 0.3);
    const double x[] = {0, 0.5, 1}, y[] = {0, 0.8, 1};
    ASSERT_TRUE(spline.Set(x, y, 3));
    EXPECT_NEAR(spline.CubicInterpolate(0.5), 0.8, 1e-12);
    EXPECT_NEAR(spline.LinearInterpolate(0.25), 0.4, 1e-12);
    EXPECT_GT(spline.CubicInterpolate(0.25), 0.4); // the cubic bows above the chord
    spline.AddKnot(0.75, 0.9);
    EXPECT_EQ(spline.GetKnots().size(), 4u);
    EXPECT_FALSE(spline.Set(x, y, 1));
}

TEST(Spline, StoredKnotsReadInOrderAndValuesThatAreNotNumbersAreRefused)
{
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
    const std::vector<Kernel::CSpline::Knot> expected{{0.0, 0.0}, {0.5, 0.7}, {1.0, 0.0}};
    EXPECT_EQ(read->GetKnots(), expected) << "sorted, clamped, the later of two at one x kept";
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(load({{0.0, 0.0}, {bad, 0.5}, {1.0, 1.0}}), CArchiveException);
        EXPECT_THROW(load({{0.0, 0.0}, {0.5, bad}, {1.0, 1.0}}), CArchiveException);
    }
    // Many knots read in one pass, not one sort and solve per knot.
    std::vector<std::pair<double, double>> many;
    for (int i = 0; i < 200000; ++i) many.emplace_back(double(i % 1000) / 1000 + double(i) * 1e-9, 0.5);
    EXPECT_EQ(load(many)->GetKnots().size(), 200000u);
}

} // namespace
