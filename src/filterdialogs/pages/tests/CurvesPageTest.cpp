// The Curves page: its end handles and knot edits keep the curve in order, and Auto plans the
// colour curves from the picture below the layer.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/dialogs/controls/LevelsSlider.h"
#include "src/dialogs/controls/SplineWnd.h"
#include "src/filterdialogs/pages/FTCurvesDlg.h"
#include "src/filterdialogs/pages/tests/PageTestDoc.h"
#include "src/settings/Preferences.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace {
// Builds parameters whose curve 0, the master, runs through the given knots; the colour curves
// keep their defaults. The pairs are split because Set takes the x and y values as separate
// arrays.
std::unique_ptr<CCurvesParams> MasterThrough(std::initializer_list<std::pair<double, double>> knots)
{
    auto params = std::make_unique<CCurvesParams>();
    std::vector<double> x, y;
    for (const auto& [kx, ky] : knots) {
        x.push_back(kx);
        y.push_back(ky);
    }
    params->m_curves[0].Set(x.data(), y.data(), int(x.size()));
    return params;
}
} // namespace

TEST_F(PageTestDoc, TheBlackHandleStopsOneLevelLeftOfTheSecondKnot)
{
    AddAdjustment(MasterThrough({{0, 0}, {0.5, 0.6}, {1, 1}}));
    auto& page = static_cast<CFTCurvesDlg&>(*Page());
    // Moving the handle from code is followed by a hand-made notification, which stands for the
    // one a drag would send.
    page.GetEndSlider()->SetHandleValue(0, 200);
    NMLEVELSSLIDER notice;
    notice.hdr.idFrom = CFTCurvesDlg::IDC_END_SLIDER;
    notice.handle = 0;
    page.SendMessage(WM_NOTIFY, CFTCurvesDlg::IDC_END_SLIDER, LPARAM(&notice));
    // The second knot lies at 0.5 x 255 = 127.5. One level to its left is 126.5, and the whole
    // level expected is 126, far short of the 200 asked for.
    EXPECT_EQ(page.GetEndSlider()->GetHandleValue(0), 126);
    EXPECT_DOUBLE_EQ(LayerParams<CCurvesParams>().m_curves[0].GetKnots().front().x, 126 / 255.0);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(PageTestDoc, AnInputAboveTheScaleMovesTheKnotToTheRightEdge)
{
    AddAdjustment(MasterThrough({{0, 0}, {0.8, 1}}));
    auto& page = static_cast<CFTCurvesDlg&>(*Page());
    // The input field edits the selected knot, so the knot at 0.8 is selected before typing.
    page.GetEditor()->Editor().Curves()[0].nodes[1].selected = true;
    Type(CFTCurvesDlg::IDC_INPUT, "300");
    // 300 is cut to 255, which is 1.0 on the curve's scale; both the field and the stored knot
    // must show it.
    EXPECT_EQ(page.GetDlgItemText(CFTCurvesDlg::IDC_INPUT), "255");
    EXPECT_DOUBLE_EQ(LayerParams<CCurvesParams>().m_curves[0].GetKnots().back().x, 1.0);
}

TEST_F(PageTestDoc, AutoMakesStraightColourCurvesAndLeavesTheMasterAtItsDefault)
{
    // The picture below spans 10 to 240 in every channel.
    LockedBitmap* pixels = grey->GetBitmap();
    // One pixel at each end of the span is enough: the first of row 0 and the fourth of row 3.
    for (int i = 0; i < 3; ++i) {
        pixels->GetRow(0)[i] = 10;
        pixels->GetRow(3)[pixels->GetBytesPerPixel() * 3 + i] = 240;
    }
    AutoColourOptions options = GetPreferences().GetAutoColourOptions();
    // The preferences are shared by all tests, so the old options are put back right after the
    // click, before an assertion can end the test early.
    const AutoColourOptions kept = options;
    options = {0, 0.0, 0.0};
    GetPreferences().SetAutoColourOptions(options);
    // The master starts bent, so finding the default curve afterwards proves that Auto reset it.
    AddAdjustment(MasterThrough({{0, 0}, {0.5, 0.7}, {1, 1}}));
    Page()->SendMessage(WM_COMMAND, MAKEWPARAM(CFTCurvesDlg::IDC_AUTO, BN_CLICKED),
                        LPARAM(Page()->GetDlgItem(CFTCurvesDlg::IDC_AUTO)));
    GetPreferences().SetAutoColourOptions(kept);
    const CCurvesParams& result = LayerParams<CCurvesParams>();
    EXPECT_EQ(result.m_curves[0], Kernel::CSpline());
    // Curves 1 to 3 are the colour channels. Just two knots make a straight line, here from 10/255
    // (about 0.039) to 240/255 (about 0.941).
    for (int channel = 1; channel <= 3; ++channel) {
        const auto& knots = result.m_curves[size_t(channel)].GetKnots();
        ASSERT_EQ(knots.size(), 2u) << channel;
        EXPECT_NEAR(knots.front().x, 10 / 255.0, 1e-9) << channel;
        EXPECT_NEAR(knots.back().x, 240 / 255.0, 1e-9) << channel;
    }
}
