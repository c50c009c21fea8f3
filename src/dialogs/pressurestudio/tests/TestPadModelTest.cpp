// The test pad's rules: dab sizes, fading, and the calibration that bends the curve's ends.
#include "src/dialogs/pressurestudio/TestPadModel.h"

#include "src/tablet/ResponseCurve.h"

#include <gtest/gtest.h>

namespace {

// The on-curve points of a curve, in units of the normalised range.
std::vector<CPoint> Nodes(const O2DCurve& curve)
{
    // Control points are dropped, so the expected lists below need to name just the nodes.
    std::vector<CPoint> nodes;
    for (int i = 0; i < curve.GetPointCount(); ++i)
        if (curve.IsOnCurve(i)) nodes.push_back(curve.GetPoint(i));
    return nodes;
}

CPoint At(double x, double y) { return CPoint(ToCurveUnits(x), ToCurveUnits(y)); }

TEST(TestPadModel, DabsAndFading)
{
    EXPECT_EQ(CTestPadModel::DabRadius(1.0), 5);
    // Half pressure gives 2.5, which rounds up to 3.
    EXPECT_EQ(CTestPadModel::DabRadius(0.5), 3);
    EXPECT_EQ(CTestPadModel::DabRadius(0.0), 0);
    EXPECT_EQ(CTestPadModel::Fade(250), 252);
    // The step shrinks as the value nears white: 31 from 0, just 2 from 250, and none at 255.
    EXPECT_EQ(CTestPadModel::Fade(0), 31);
    EXPECT_EQ(CTestPadModel::Fade(255), 255);
}

TEST(TestPadModel, CalibrationBendsTheEndItMeasures)
{
    const auto diagonal = MakeDiagonalCurve();
    // For the lower end the expected x is the mean plus 0.1, held at 0.45 at most: 0.06 gives
    // 0.16, while 0.4 and 0.6 average 0.5 and are capped. An empty node list stands for no new
    // curve.
    const struct {
        bool lower;
        std::vector<double> strokes;
        std::vector<CPoint> nodes;
    } cases[] = {
        {true, {0.4, 0.6}, {At(0, 0), At(0.45, 0.075), At(1, 1)}},
        {false, {0.3}, {At(0, 0), At(0.55, 0.875), At(1, 1)}},
        {true, {0.06}, {At(0, 0), At(0.16, 0.075), At(1, 1)}},
        {true, {0.02}, {}}, // a mean within 0.05 of 0 changes nothing
        {true, {}, {}},
    };
    for (const auto& c : cases) {
        CTestPadModel pad;
        pad.StartCalibration(c.lower);
        for (double stroke : c.strokes) {
            // Two equal samples make the stroke's own mean equal to the listed value.
            pad.AddSample(stroke);
            pad.AddSample(stroke);
            pad.EndStroke();
        }
        const auto bent = pad.EndCalibration(true, *diagonal);
        EXPECT_EQ(bent ? Nodes(*bent) : std::vector<CPoint>{}, c.nodes);
        EXPECT_EQ(pad.GetCalibration(), CTestPadModel::Calibration::None);
    }
}

TEST(TestPadModel, ASecondCalibrationReplacesTheFirstPoint)
{
    const auto curve = MakeResponseCurve({{0, 0}, {0.2, 0.1}, {0.5, 0.5}, {1, 1}});
    CTestPadModel pad;
    pad.StartCalibration(true);
    pad.AddSample(0.3);
    pad.EndStroke();
    const auto bent = pad.EndCalibration(true, *curve);
    ASSERT_NE(bent, nullptr);
    // A mean of 0.3 gives x = 0.4. The old node at 0.2 has to go, or the low end would hold two
    // bends.
    EXPECT_EQ(Nodes(*bent), (std::vector<CPoint>{At(0, 0), At(0.4, 0.075), At(0.5, 0.5), At(1, 1)})) << "0.5 is kept";
    pad.StartCalibration(true);
    pad.AddSample(0.6);
    pad.EndStroke();
    // The stroke is valid, so the false argument alone is what suppresses the curve.
    EXPECT_EQ(pad.EndCalibration(false, *bent), nullptr) << "cancelled";
}

} // namespace
