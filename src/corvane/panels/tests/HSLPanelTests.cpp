// The HSL panel: seven channels on three faders, the Colourize mode and its stored lists.
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/HSLPanelWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginHSL.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {
std::unique_ptr<CHSLParams> ParamsOf(const CvnPlugin& panel)
{
    // Takes the object over from the returned pointer and casts it down unchecked, so it may be
    // called just for panels whose parameters are CHSLParams.
    return std::unique_ptr<CHSLParams>(static_cast<CHSLParams*>(panel.GetFilterParams().release()));
}
} // namespace

TEST(HSLPanel, EachChannelKeepsItsOwnAdjustmentsAndColourizeItsOwnValues)
{
    PluginHSL panel;
    std::unique_ptr<CHSLParams> params = ParamsOf(panel);
    EXPECT_EQ(params->m_hue, (std::array<int, 7>{}));
    EXPECT_FALSE(params->m_colourize);
    EXPECT_EQ(params->m_colourizeSaturation, 25);

    panel.SelectChannel(1);
    // The fader writes to the channel selected at that moment, so the 30 goes to channel 1 and
    // channel 0 still shows 0.
    panel.OnFaderMoved(PluginHSL::kHueSlider, 30);
    panel.SelectChannel(0);
    EXPECT_EQ(panel.GetValue(PluginHSL::kHueSlider), 0) << "the master shows its own";
    panel.SetColourize(true);
    EXPECT_EQ(panel.GetValue(PluginHSL::kSaturationSlider), 25);
    const struct {
        double hue;
        int stored;
    } cases[] = {{12.5, 13}, {-12.5, 347}}; // the parameters hold the hue as 0 to 359 degrees
    // A half rounds away from zero and then a negative hue gets 360 added: -12.5 becomes -13, then
    // 347. Adding 360 first would give 347.5, which rounds to 348.
    for (const auto& c : cases) {
        panel.OnFaderMoved(PluginHSL::kHueSlider, c.hue);
        EXPECT_EQ(ParamsOf(panel)->m_colourizeHue, c.stored) << c.hue;
    }
    EXPECT_EQ(ParamsOf(panel)->m_hue[1], 30) << "the channels stay while Colourize is on";
    panel.SetColourize(false);
    EXPECT_EQ(panel.GetCurrentChannel(), 0);
}

TEST(HSLPanel, StoredListsOfTheOlderFormTakeTheSingleValuesAsTheMaster)
{
    // The single Hue of 10 is present in each case. Six entries fill channels 1 to 6 and leave the
    // master to the single value; seven include the master, so the entry 1 wins; three fit neither
    // form and leave the default 0.
    const struct {
        size_t entries;
        int expectedFirst;
    } cases[] = {{6, 10}, {7, 1}, {3, 0}};
    for (const auto& c : cases) {
        IClassProperty stored;
        IClassProperty& hues = *stored.AddChild("Hues");
        for (size_t i = 0; i < c.entries; ++i) hues.AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(int(i + 1)));
        stored.SetValue("Hue", CVariant(10.0));
        PluginHSL panel;
        panel.SetProperties(stored);
        EXPECT_EQ(panel.GetHue(0), c.expectedFirst) << c.entries;
        if (c.entries == 6) EXPECT_EQ(panel.GetHue(6), 6);
    }
}

TEST(HSLPanel, TheWindowTurnsTheChannelListOffInColourizeMode)
{
    CHSLParams params;
    params.m_colourize = true;
    params.m_colourizeHue = 40;
    PluginHSL panel(params);
    QWidget parent; // owns the window
    // The parent is declared after the panel, so it is destroyed first and takes the window with
    // it while the panel still exists.
    auto* window = static_cast<HSLPanelWnd*>(MakePanelWindow(panel));
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    EXPECT_FALSE(window->GetChannelList().isEnabled());
    EXPECT_EQ(window->GetSliderEdit(PluginHSL::kHueSlider)->GetEdit().text(), "40");
    QTest::mouseClick(&window->GetColourizeBox(), Qt::LeftButton);
    EXPECT_FALSE(panel.IsColourize());
    EXPECT_TRUE(window->GetChannelList().isEnabled());
    EXPECT_EQ(window->GetSliderEdit(PluginHSL::kHueSlider)->GetEdit().text(), "0") << "the master channel";
    const QImage drawn = window->grab().toImage();
    const QRect list = window->GetChannelList().geometry();
    // Counts dark pixels instead of matching glyphs, so the check does not depend on the font.
    int dark = 0;
    for (int y = list.top(); y <= list.bottom(); ++y)
        for (int x = list.left(); x <= list.right(); ++x) dark += qGray(drawn.pixel(x, y)) < 100;
    EXPECT_GT(dark, 5) << "the list shows its channel";
}
