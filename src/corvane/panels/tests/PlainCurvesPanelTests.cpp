// The curves panel of five fixed knots: faders and midpoint slider against the knots, channels,
// its stored curves and its window.
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/CurvesWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginCurves.h"
#include "src/corvane/panels/SplineProperties.h"
#include "src/corvane/panels/tests/RecordingHost.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace OndixCorvane;
using PC = PluginCurves;

namespace {

// The three fader values come first, then the midpoint slider's position. Rounding takes out
// floating point residue, because one fader unit is only 0.002 of a knot's height.
std::array<double, 4> Shown(const PC& panel)
{
    return {std::round(*panel.GetValue(PC::kShadowsSlider)), std::round(*panel.GetValue(PC::kMidtonesSlider)),
            std::round(*panel.GetValue(PC::kHighlightsSlider)), double(panel.GetMidpointPosition())};
}

bool IsIdentity(const Kernel::CSpline& curve)
{
    // A knot on the diagonal has equal x and y, and the tolerance absorbs rounding. A curve
    // without knots would also count as identity.
    for (const auto& knot : curve.GetKnots())
        if (std::abs(knot.x - knot.y) > 1e-12) return false;
    return true;
}

} // namespace

TEST(PlainCurvesPanel, ANewPanelShowsItsLiftAndTheIdentityPanelNone)
{
    const std::unique_ptr<CvnPlugin> made = CreatePanel(CCurvesParams(), 1);
    ASSERT_NE(dynamic_cast<PC*>(made.get()), nullptr) << "plain curves parameters make this panel";
    // The first row is the lifted curve a new panel starts with, the second the straight one asked
    // for by the constructor's flag. The midpoint slider stands at 10 in both.
    const struct {
        bool identity;
        std::array<double, 4> shown;
        bool compositeIdentity;
    } cases[] = {{false, {-20, 24, 24, 10}, false}, {true, {0, 0, 0, 10}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity);
        const PC panel(c.identity);
        EXPECT_EQ(Shown(panel), c.shown);
        // The scale is passed to show that curves do not depend on it: the knot heights below are
        // the same as at full size.
        const auto params = panel.GetFilterParams(O2DLtScale(0.25));
        const auto& curves = static_cast<const CCurvesParams&>(*params);
        EXPECT_EQ(IsIdentity(curves.m_curves[0]), c.compositeIdentity);
        // The lift belongs to curve 0 alone; this channel stays straight in both rows.
        EXPECT_TRUE(IsIdentity(curves.m_curves[3]));
        EXPECT_FALSE(curves.m_parametric);
        // The shadows fader at -20 moves the knot by -20 * 0.002 = -0.04, from 0.25 to 0.21.
        EXPECT_DOUBLE_EQ(curves.m_curves[0].GetKnots()[1].y, c.identity ? 0.25 : 0.21);
    }
}

TEST(PlainCurvesPanel, FadersAndTheMidpointSliderMoveTheKnotsAndTellTheHostTwice)
{
    PC panel;
    RecordingHost host;
    panel.SetHost(&host);
    panel.OnFaderMoved(PC::kMidtonesSlider, 100);
    // The middle knot rests at 0.5, and 100 * 0.002 adds 0.2.
    EXPECT_DOUBLE_EQ(panel.GetCurve(0).GetKnots()[2].y, 0.7);
    // The host hears of the fader first and of the curve second, and the comparison fixes that
    // order.
    EXPECT_EQ(host.changes, (std::vector<int>{PC::kMidtonesSlider, int(PC::kCurve)}));
    host.changes.clear();
    panel.OnFaderMoved(PC::kMidtonesSlider, 100);
    EXPECT_EQ(host.changes, std::vector<int>{PC::kMidtonesSlider}) << "an unchanged knot is not reported";

    const struct {
        int position;
        double midpoint;
    } slider[] = {{0, 0.40}, {20, 0.60}, {7, 0.47}};
    // The knot's x is 0.40 plus a hundredth for each slider step, so position 7 gives 0.47 and the
    // slider's middle, 10, gives 0.50. Reading the position back must return the same step.
    for (const auto& s : slider) {
        panel.MoveMidpoint(s.position);
        EXPECT_DOUBLE_EQ(panel.GetCurve(0).GetKnots()[2].x, s.midpoint);
        EXPECT_EQ(panel.GetMidpointPosition(), s.position);
    }
    // The host was declared after the panel and is destroyed before it, so the panel must let go
    // of the pointer first.
    panel.SetHost(nullptr);
}

TEST(PlainCurvesPanel, AnEditedCurveSurvivesAChannelSwitch)
{
    PC panel;
    // This is a copy, so the knot changed below reaches the panel only through OnCurveEdited.
    // UpdateFromKnots comes after the knot is written and before the curve is handed over.
    Kernel::CSpline dragged = panel.GetShownCurve();
    dragged.GetKnots()[1].y = 0.4;
    dragged.UpdateFromKnots();
    panel.OnCurveEdited(dragged);
    // The fader follows the dragged knot: (0.4 - 0.25) / 0.002 = 75.
    EXPECT_DOUBLE_EQ(*panel.GetValue(PC::kShadowsSlider), 75);
    panel.SelectChannel(1);
    // Channel 1 has its own straight curve, so the faders must show zeros here and not the values
    // of the channel just left.
    EXPECT_EQ(Shown(panel), (std::array<double, 4>{0, 0, 0, 10}));
    panel.SelectChannel(0);
    EXPECT_DOUBLE_EQ(panel.GetShownCurve().GetKnots()[1].y, 0.4);
    EXPECT_DOUBLE_EQ(*panel.GetValue(PC::kShadowsSlider), 75);
}

TEST(PlainCurvesPanel, AnyStoredListOfSplinesLeavesFiveCurves)
{
    PC source;
    // Only channel 2 is edited, which makes its curve the one to recognise after reading.
    source.SelectChannel(2);
    source.OnFaderMoved(PC::kHighlightsSlider, -50);
    // Three items reach index 2 and so restore the edited curve; two items stop short of it. Seven
    // are more than there are channels, and the surplus must not add curves.
    const struct {
        int items;
        bool keepsGreen;
    } cases[] = {{3, true}, {2, false}, {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        IClassProperty stored;
        IClassProperty& splines = *stored.AddChild("Splines");
        // The index is capped, so items past the last channel repeat the last curve instead of
        // reading beyond it.
        for (int i = 0; i < c.items; ++i)
            WriteSplineKnots(*splines.AddChild(IClassProperty::ITEM_TAG), source.GetCurve(std::min(i, CCurvesParams::kChannels - 1)));
        PC read;
        read.SetProperties(stored);
        EXPECT_EQ(read.GetChannelCount(), CCurvesParams::kChannels);
        EXPECT_EQ(read.GetCurve(2) == source.GetCurve(2), c.keepsGreen);
        // The source never edits channel 4, so it must hold its default whether the list covers it
        // or ends before it.
        EXPECT_EQ(read.GetCurve(4), PC::DefaultCurve(4, false));
    }
}

TEST(PlainCurvesPanel, TheWindowDrawsTheCurveAndFollowsTheChannelList)
{
    PC panel;
    QWidget parent;
    // The unchecked cast relies on MakePanelWindow making a CurvesWnd for this kind of panel.
    auto* window = static_cast<CurvesWnd*>(MakePanelWindow(panel));
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    EXPECT_EQ(window->GetChannelList().GetCount(), 4);
    EXPECT_EQ(window->GetSliderEdit(PC::kShadowsSlider)->GetEdit().text(), "-20");
    EXPECT_EQ(window->GetMidpointSlider().GetPos(), 10);
    // Grabbed while channel 0 with its lifted curve is shown, for the comparison at the end.
    const QImage before = window->grab().toImage();
    window->GetChannelList().SetCurSel(2);
    // As in Win32, setting the selection from code sends no notification, so the test sends it as
    // a user's choice would: the control's id in the low word, the notification code in the high
    // word.
    window->SendMessage(WM_COMMAND, MAKEWPARAM(PC::kChannelList, CBN_SELCHANGE), 0);
    EXPECT_EQ(panel.GetCurrentChannel(), 2);
    EXPECT_EQ(window->GetSliderEdit(PC::kShadowsSlider)->GetEdit().text(), "0");
    const QRect curve = window->GetCurveCtrl().geometry();
    EXPECT_NE(before.copy(curve), window->grab().toImage().copy(curve)) << "the straight curve replaces the lifted one";
}
