// The parametric curves panel's rules: the range pointers, the pickers, knot spacing and the
// histogram hook.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/CompositeEffectFilter.h"
#include "platform/raster/filters/CurvesEffect.h"
#include "src/corvane/panels/KnotSpacing.h"
#include "src/corvane/panels/LivePanels.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PluginCurvesParametric.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace OndixCorvane;
using Knot = Kernel::CSpline::Knot;

namespace {

// The knots are replaced directly in the spline's own list, so UpdateFromKnots has to follow to
// bring the rest of the spline into line with them.
Kernel::CSpline Curve(std::vector<Knot> knots)
{
    Kernel::CSpline curve;
    curve.GetKnots() = std::move(knots);
    curve.UpdateFromKnots();
    return curve;
}

// A panel whose channel 1 (red) holds the curve, with that channel selected.
std::unique_ptr<PluginCurvesParametric> WithRedCurve(std::vector<Knot> knots)
{
    CCurvesParams params;
    params.m_curves[1] = Curve(std::move(knots));
    auto panel = std::make_unique<PluginCurvesParametric>(params, 1);
    // MovePointer takes no channel, so the red one is selected here for the tests that move a
    // pointer.
    panel->SelectChannel(1);
    return panel;
}

} // namespace

TEST(CurvesPanel, TheWhitePointerStopsTwoLevelsAboveTheSecondToLastKnot)
{
    const std::unique_ptr<PluginCurvesParametric> made = WithRedCurve({{0, 0}, {0.6, 0.7}, {1, 1}});
    PluginCurvesParametric& panel = *made;
    // The middle knot lies at 0.6 * 255 = level 153. White is asked to go to 100, past that knot,
    // and stops at 155.
    panel.MovePointer(1, 100);
    EXPECT_DOUBLE_EQ(panel.GetCurve(1).GetKnots().back().x, 0.6 + 2.0 / 255);
    EXPECT_EQ(panel.GetWhite(1), 155);
    // The same gap holds from the other side: black is asked for 200 and stops at level 151. The
    // middle knot is not pushed along in either move.
    panel.MovePointer(0, 200);
    EXPECT_DOUBLE_EQ(panel.GetCurve(1).GetKnots().front().x, 0.6 - 2.0 / 255);
}

TEST(CurvesPanel, PickingBlackAboveWhitePushesWhiteUp)
{
    PluginCurvesParametric panel;
    panel.ClickPicker(CurvesIds::kBlackPicker);
    panel.CallbackColour(0x00000AFE); // red 254, green 10, blue 0
    // Red asks for 254, but white cannot go above 255 and the two stay two levels apart, so black
    // ends at 253. Green's 10 is far from white and is taken unchanged.
    EXPECT_EQ(panel.GetBlack(1), 253);
    EXPECT_EQ(panel.GetWhite(1), 255);
    EXPECT_EQ(panel.GetBlack(2), 10);
    EXPECT_EQ(panel.GetWhite(2), 255);
    EXPECT_EQ(panel.GetBlack(3), 0);
    EXPECT_EQ(panel.GetPicker(), int(CurvesIds::kBlackPicker)); // the picker stays waiting
}

TEST(CurvesPanel, PickingGreyOnAStraightCurveInsertsAMiddleKnot)
{
    PluginCurvesParametric panel;
    panel.ClickPicker(CurvesIds::kGreyPicker);
    // All three channels are 0x80, or 128, so the new knot maps input 128 / 255 to an output of
    // one half. It joins the two end knots, which makes three.
    panel.CallbackColour(0x00808080);
    const std::vector<Knot>& knots = panel.GetCurve(1).GetKnots();
    ASSERT_EQ(knots.size(), 3u);
    EXPECT_DOUBLE_EQ(knots[1].x, 128.0 / 255);
    EXPECT_DOUBLE_EQ(knots[1].y, 0.5);
    // A second click on the active picker turns it off, and -1 stands for none.
    panel.ClickPicker(CurvesIds::kGreyPicker);
    EXPECT_EQ(panel.GetPicker(), -1);
}

TEST(CurvesPanel, SpacingACurveOfMoreKnotsThanFitEndsInsideTheRange)
{
    std::vector<Knot> knots;
    // 200 knots two levels apart would need 398 levels and there are only 255, so the spacing
    // cannot be met everywhere. The test asks only that no knot leaves 0..1.
    for (int i = 0; i < 200; ++i) knots.push_back({i / 199.0, i / 199.0});
    Kernel::CSpline curve = Curve(knots);
    SpaceKnots(curve);
    for (const Knot& knot : curve.GetKnots()) {
        EXPECT_GE(knot.x, 0);
        EXPECT_LE(knot.x, 1);
    }
    // Knots too close together move two levels apart.
    Kernel::CSpline close = Curve({{0, 0}, {100 / 255.0, 0.3}, {101 / 255.0, 0.4}, {1, 1}});
    // Levels 100 and 101 start one apart. Only the resulting distance is checked, not which of the
    // two knots moved.
    SpaceKnots(close);
    EXPECT_EQ(KnotLevel(close.GetKnots()[2].x) - KnotLevel(close.GetKnots()[1].x), 2);
}

TEST(CurvesPanel, NoKnotBeyondTheMostAChannelHolds)
{
    PluginCurvesParametric panel;
    panel.SelectChannel(0);
    int inserted = 0;
    // Summing the results counts the knots that were accepted. The curve begins with its two end
    // knots, hence the limit less two below.
    for (int i = 1; i < 200; ++i) inserted += panel.InsertKnot(i / 200.0, 0.5);
    EXPECT_EQ(int(panel.GetCurve(0).GetKnots().size()), kMaxCurveKnots);
    EXPECT_EQ(inserted, kMaxCurveKnots - 2);
}

TEST(CurvesPanel, PreviewsAttachTheHookOnlyAfterAChangeFullSizeRendersAlways)
{
    PluginCurvesParametric panel;
    const O2DLtScale preview(0.5), full(1);
    // Each call builds the effects afresh and so acts as one render. An effect of another type, or
    // none, counts as not hooked.
    const auto hooked = [&](const O2DLtScale& scale) {
        CCompositeEffectFilter composite;
        auto* effect = dynamic_cast<CCurvesEffect*>(panel.AddEffects(composite, scale));
        return effect && effect->HasHistogramHook();
    };
    // The order of these calls matters, because a hooked preview uses up the change: no change
    // gives no hook, the first preview after a change has it, and the next one does not. Full-size
    // renders have it each time, with no new change between them.
    EXPECT_FALSE(hooked(preview));
    panel.OnSettingChanged(CurvesIds::kSpline);
    EXPECT_TRUE(hooked(preview));
    EXPECT_FALSE(hooked(preview));
    EXPECT_TRUE(hooked(full));
    EXPECT_TRUE(hooked(full));
}

TEST(CurvesPanel, AHistogramReachesOnlyAPanelThatIsStillLive)
{
    PluginCurvesParametric panel;
    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    picture->CreateBitmap(8, 8, 32, 1, 0, true, 0xFF808080);
    int delivered = 0;
    LivePanels::Add(panel.GetLiveId(), [&](const HistogramValues&, bool) { ++delivered; });
    LivePanels::Post(panel.GetLiveId(), *picture);
    // The histogram arrives through the event loop, so the count is looked at only after the
    // events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 1);
    // The window goes while a render's histogram is on its way.
    LivePanels::Post(panel.GetLiveId(), *picture);
    // Removal falls between the post and the event loop, so the histogram under way finds no
    // receiver and the count stays at 1.
    LivePanels::Remove(panel.GetLiveId());
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 1);
    // A copy takes no histogram until its own window exists.
    const std::unique_ptr<CvnPlugin> copy = panel.Clone();
    EXPECT_FALSE(LivePanels::IsLive(static_cast<PluginCurvesParametric&>(*copy).GetLiveId()));
}

TEST(CurvesPanel, ParametersAndStoredCurvesComeBackAsTheyWere)
{
    const std::unique_ptr<PluginCurvesParametric> made = WithRedCurve({{0.1, 0}, {0.5, 0.8}, {0.9, 1}});
    PluginCurvesParametric& panel = *made;
    const auto params = panel.GetFilterParams();
    const auto& curves = static_cast<const CCurvesParams&>(*params);
    EXPECT_TRUE(curves.m_parametric);
    // Compares the whole spline, whereas the stored record below is checked by its knots, which
    // must come back exactly equal.
    EXPECT_EQ(curves.m_curves[1], panel.GetCurve(1));
    // The ends lie at 0.1 * 255 = 25.5 and 0.9 * 255 = 229.5; the levels reported drop the half.
    EXPECT_EQ(panel.GetBlack(1), 25);
    EXPECT_EQ(panel.GetWhite(1), 229);

    IClassProperty stored;
    panel.GetProperties(stored);
    PluginCurvesParametric read;
    read.SetProperties(stored);
    EXPECT_EQ(read.GetCurve(1).GetKnots(), panel.GetCurve(1).GetKnots());
}
