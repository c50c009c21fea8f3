// The white balance panel: Kelvin through its rule, the presets that follow the faders and
// the temperature picked from a colour.
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginWhiteBalance.h"
#include "src/corvane/panels/WhiteBalanceWnd.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;
using WB = PluginWhiteBalance;

// Position 0 stands for 5500 K and the scale has two slopes: 45 K a step above zero and 35 K a
// step below. So 1 shows 5545, -1 shows 5465, and the ends reach 5500 + 4500 = 10000 and 5500 -
// 3500 = 2000.
TEST(WhiteBalancePanel, TheTemperatureShowsKelvinAndTypedKelvinGoesToItsPosition)
{
    WB panel;
    OndixUiGdi::Fader& temperature = *panel.GetFader(WB::kTemperatureSlider);
    const struct {
        double position, kelvin;
    } shown[] = {{0, 5500}, {1, 5545}, {-1, 5465}, {100, 10000}, {-100, 2000}};
    for (const auto& c : shown) {
        temperature.SetValue(c.position);
        EXPECT_EQ(temperature.GetEditValue(), c.kelvin) << c.position;
    }
    // Typed Kelvin is clamped to the scale and rounded to a whole position: 12000 stops at 100,
    // 5499 is 1/35 of a step below zero and lands on 0, and 6490 is 990 / 45 = 22 steps up.
    const struct {
        double typed, position;
    } typed[] = {{12000, 100}, {1500, -100}, {5499, 0}, {6490, 22}};
    for (const auto& c : typed) {
        temperature.SetEditValue(c.typed);
        EXPECT_EQ(temperature.GetValue(), c.position) << c.typed;
    }
}

TEST(WhiteBalancePanel, PresetsSetTemperatureAndTintAndTheListFollowsTheFaders)
{
    // The Kelvin column is what the rounded position shows: -71 gives 5500 - 71 * 35 = 3015 and 44
    // gives 5500 + 44 * 45 = 7480. The last row is the one that also moves the tint.
    const struct {
        int row;
        int position, kelvin, tint;
    } cases[] = {{0, 22, 6490, 0}, {1, 44, 7480, 0}, {2, 0, 5500, 0}, {3, -71, 3015, 0}, {4, -57, 3505, 20}};
    for (const auto& c : cases) {
        WB panel;
        panel.ChoosePreset(c.row);
        EXPECT_EQ(panel.GetValue(WB::kTemperatureSlider), c.position) << c.row;
        EXPECT_EQ(panel.GetFader(WB::kTemperatureSlider)->GetEditValue(), c.kelvin) << c.row;
        EXPECT_EQ(panel.GetValue(WB::kTintSlider), c.tint) << c.row;
        EXPECT_EQ(panel.GetShownPreset(), c.row);
    }
    // Position 10 with no tint matches no row, so the list falls to Custom, whose entry takes the
    // fader's 5500 + 450 = 5950 K. The entry is read through the class, not through this panel.
    WB panel;
    panel.OnFaderMoved(WB::kTemperatureSlider, 10);
    EXPECT_EQ(panel.GetShownPreset(), WB::kCustom);
    EXPECT_EQ(WB::GetPreset(WB::kCustom).kelvin, 5950);
    // Choosing row 2 moves the fader to 0; going back to Custom has to bring 10 back, which shows
    // that a matching preset does not overwrite the custom entry.
    panel.ChoosePreset(2);
    panel.ChoosePreset(WB::kCustom);
    EXPECT_EQ(panel.GetValue(WB::kTemperatureSlider), 10) << "Custom keeps the last unmatched values";
    panel.ChoosePreset(0);
    panel.OnFaderMoved(WB::kSaturationSlider, 40);
    EXPECT_EQ(panel.GetShownPreset(), 0) << "saturation has no say in the preset";
}

TEST(WhiteBalancePanel, APickedColourSetsTheTemperatureThatNeutralisesIt)
{
    const struct {
        COLORREF colour;
        int sign;
    } cases[] = {{RGB(128, 128, 128), 0}, {RGB(255, 255, 255), 0}, {RGB(220, 150, 110), -1}, {RGB(110, 150, 230), 1}};
    // Only the direction is checked: greys leave the fader at 0, a reddish colour pulls it below
    // zero and a bluish one pushes it above. The comparison turns the position into -1, 0 or 1.
    for (const auto& c : cases) {
        WB panel;
        panel.Pick();
        panel.CallbackColour(c.colour);
        EXPECT_FALSE(panel.IsPicking());
        const int position = int(*panel.GetValue(WB::kTemperatureSlider));
        EXPECT_EQ((position > 0) - (position < 0), c.sign) << std::hex << c.colour << ": " << std::dec << position;
    }
}

TEST(WhiteBalancePanel, TheWindowShowsThePresetAndThePicker)
{
    CWhiteBalanceParams params;
    params.m_temperature = 44;
    WB panel(params);
    // Declared after the panel, so it is destroyed first and takes the window with it while the
    // panel still exists.
    QWidget parent; // owns the window
    auto* window = static_cast<WhiteBalanceWnd*>(MakePanelWindow(panel));
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    EXPECT_EQ(window->GetPresetList().GetCurSel(), 1) << "Shade";
    EXPECT_EQ(window->GetSliderEdit(WB::kTemperatureSlider)->GetEdit().text(), "7480");
    QTest::mouseClick(&window->GetPicker(), Qt::LeftButton);
    EXPECT_TRUE(window->GetPicker().IsPressed());
    // A neutral grey moves the temperature from 44 back to 0, so one callback has to release the
    // picker button and move the list to row 2.
    panel.CallbackColour(RGB(128, 128, 128));
    EXPECT_FALSE(window->GetPicker().IsPressed());
    EXPECT_EQ(window->GetPresetList().GetCurSel(), 2) << "Daylight";
    const QImage drawn = window->grab().toImage();
    const QRect box = window->GetSliderEdit(WB::kTemperatureSlider)->GetEdit().geometry();
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) dark += qGray(drawn.pixel(x, y)) < 100;
    EXPECT_GT(dark, 5) << "the box draws its Kelvin";
}

TEST(WhiteBalancePanel, TheTemperatureBoxTakesAWholeTypedNumberAndClampsItWhenTypingEnds)
{
    WB panel;
    QWidget parent; // owns the window
    auto* window = static_cast<WhiteBalanceWnd*>(MakePanelWindow(panel));
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    QLineEdit& box = window->GetSliderEdit(WB::kTemperatureSlider)->GetEdit();
    // The cases share one box and run in order: while "12000" is typed the position stays at the
    // 44 left by "7500", and while "1500" is typed it stays at 100. Text outside 2000 to 10000
    // moves nothing until Return clamps it.
    const struct {
        const char* typed;
        int whileTyping; // the position while the text stands
        const char* shown;
        int position;
    } cases[] = {{"7500", 44, "7480", 44}, {"12000", 44, "10000", 100}, {"1500", 100, "2000", -100}};
    for (const auto& c : cases) {
        // Selecting the old text lets the first key replace it instead of adding to it.
        box.selectAll();
        QTest::keyClicks(&box, c.typed);
        QApplication::processEvents();
        EXPECT_EQ(box.text().toStdString(), c.typed) << "the typed text stands";
        EXPECT_EQ(panel.GetValue(WB::kTemperatureSlider), c.whileTyping) << c.typed;
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(panel.GetValue(WB::kTemperatureSlider), c.position) << c.typed;
    }
}
