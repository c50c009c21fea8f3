// The unsharp mask panel: its three rules between slider and box, and the values its faders
// hand the parameters.
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginUnsharpMask.h"
#include "src/corvane/panels/UnsharpMaskRules.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {
const RadiusRule kRadius{};
const ThresholdRule kThreshold{};
const AmountRule kAmount{};
} // namespace

TEST(UnsharpMaskRules, SliderValuesShowTheirSteppedValues)
{
    // The steps grow with the slider. Radius: 0.1 up to slider 50, 0.5 up to 80, 1 up to 110, 5 up
    // to 120, 10 up to 135. Threshold: 1 up to 150, then 5. Amount: 1 up to 100, 2 up to 150, then
    // 10. So radius 51 shows 5 + 0.5 = 5.5, and sliders past the end keep the last value.
    const struct {
        const OndixUiGdi::Rule& rule;
        double slider;
        double shown;
    } cases[] = {
        {kRadius, 1, 0.1},    {kRadius, 50, 5.0},    {kRadius, 51, 5.5},   {kRadius, 80, 20},   {kRadius, 81, 21},
        {kRadius, 110, 50},   {kRadius, 111, 55},    {kRadius, 120, 100},  {kRadius, 121, 110}, {kRadius, 135, 250},
        {kRadius, 500, 250},  {kThreshold, 150, 150}, {kThreshold, 151, 155}, {kThreshold, 171, 255},
        {kAmount, 100, 100},  {kAmount, 101, 102},   {kAmount, 150, 200},  {kAmount, 151, 210}, {kAmount, 180, 500},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.rule.SliderToShown(c.slider), c.shown) << c.slider;
}

TEST(UnsharpMaskRules, TypedValuesGoToTheNearestSliderValue)
{
    // A typed value snaps to the nearest step and is kept in range. Threshold 157 lies between 155
    // and 160 and goes to slider 151; amount 333 gives 150 + 13 = 163, which shows 330. Radius 300
    // stops at slider 135.
    const struct {
        const OndixUiGdi::Rule& rule;
        double typed;
        double slider;
        double shown;
    } cases[] = {
        {kRadius, 7, 54, 7},          {kRadius, 300, 135, 250},  {kRadius, 0, 1, 0.1},
        {kThreshold, 160, 152, 160},  {kThreshold, 157, 151, 155}, {kThreshold, -4, 0, 0},
        {kAmount, 250, 155, 250},     {kAmount, 333, 163, 330},  {kAmount, 0, 1, 1},
    };
    for (const auto& c : cases) {
        const double slider = c.rule.ShownToSlider(c.typed);
        EXPECT_EQ(slider, c.slider) << c.typed;
        EXPECT_DOUBLE_EQ(c.rule.SliderToShown(slider), c.shown) << c.typed;
    }
}

TEST(UnsharpMaskPanel, FadersGiveTheParametersTheirShownValues)
{
    PluginUnsharpMask panel;
    // Asks for new parameters on each call and takes over their ownership; release() is needed
    // because the panel returns a pointer to the base class.
    const auto fresh = [&](const O2DLtScale& scale) {
        return std::unique_ptr<CUnsharpMaskParams>(static_cast<CUnsharpMaskParams*>(panel.GetFilterParams(scale).release()));
    };
    EXPECT_DOUBLE_EQ(fresh(O2DLtScale(1))->m_radius, 1.0);
    EXPECT_DOUBLE_EQ(fresh(O2DLtScale(0.5))->m_radius, 0.5);
    EXPECT_EQ(fresh(O2DLtScale(1))->m_threshold, 0);
    // The amount is handed over as a fraction: the default 50 % becomes 0.5.
    EXPECT_DOUBLE_EQ(fresh(O2DLtScale(1))->m_amount, 0.5);

    CUnsharpMaskParams params;
    params.m_amount = 1.5;
    params.m_radius = 7;
    params.m_threshold = 160;
    // Muted parameters must give a panel that is switched off.
    params.SetMuted(true, true);
    const std::unique_ptr<CvnPlugin> made = CreatePanel(params, 1);
    ASSERT_EQ(made->GetClassName(), PluginUnsharpMask::kClassName);
    EXPECT_FALSE(made->IsEnabled());
    // 1.5 shows as 150 %, which is not the slider's own value: above 100 the steps are 2, so the
    // slider stands at 125.
    EXPECT_EQ(made->GetFader(PluginUnsharpMask::kAmountSlider)->GetEditValue(), 150);
    // Radius 7 is four steps of 0.5 above 5, so the slider stands at 50 + 4 = 54.
    EXPECT_EQ(made->GetValue(PluginUnsharpMask::kRadiusSlider), 54);
    EXPECT_EQ(made->GetValue(PluginUnsharpMask::kThresholdSlider), 152);
    // The values come back as they went in.
    const std::unique_ptr<CFilterParams> given = made->GetFilterParams();
    const auto& back = static_cast<const CUnsharpMaskParams&>(*given);
    EXPECT_DOUBLE_EQ(back.m_amount, 1.5);
    EXPECT_DOUBLE_EQ(back.m_radius, 7);
    EXPECT_EQ(back.m_threshold, 160);
}

TEST(UnsharpMaskPanel, TheWindowsSliderMovesTheFaderThroughItsRule)
{
    PluginUnsharpMask panel;
    QWidget parent; // owns the window
    CvnPluginWnd* window = MakePanelWindow(panel);
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    EXPECT_TRUE(window->HasExpandButton()) << "radius and threshold stand in the advanced part";
    CSliderEdit& amount = *window->GetSliderEdit(PluginUnsharpMask::kAmountSlider);
    EXPECT_EQ(amount.GetEdit().text(), "50");
    // The slider's last position is the rule's end: 500 %.
    QTest::keyClick(window->GetDlgItem(PluginUnsharpMask::kAmountSlider)->GetWidget(), Qt::Key_End);
    // Lets messages still in the queue arrive before the fader and the box are read.
    QApplication::processEvents();
    // The fader keeps the slider value, 180, while the box shows what the amount rule makes of it:
    // 200 + 30 * 10 = 500.
    EXPECT_EQ(panel.GetValue(PluginUnsharpMask::kAmountSlider), 180);
    EXPECT_EQ(amount.GetEdit().text(), "500");
}
