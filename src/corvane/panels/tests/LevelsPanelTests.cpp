// The levels panel: the gamma pointer, the pointers' limits, the pickers, the histograms its
// effect reports and Auto-Level from them, and its window.
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/CurvesEffect.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/corvane/panels/LevelsPanelWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginLevels.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace OndixCorvane;
using Channel = PluginLevels::Channel;

namespace {

// These expectations don't stop at the first mismatch, so one call reports every field that
// differs, and the index in each message tells which channel it was. Gamma alone gets a tolerance;
// the four levels must match exactly.
void ExpectChannel(const Channel& channel, const Channel& expected, int index)
{
    EXPECT_EQ(channel.inputBlack, expected.inputBlack) << index;
    EXPECT_EQ(channel.inputWhite, expected.inputWhite) << index;
    EXPECT_NEAR(channel.gamma, expected.gamma, 1e-4) << index;
    EXPECT_EQ(channel.outputBlack, expected.outputBlack) << index;
    EXPECT_EQ(channel.outputWhite, expected.outputWhite) << index;
}

// A picture whose red levels lie between 60 and 180, green and blue at 120.
Kernel::CPtr<LockedBitmap> NarrowPicture()
{
    Kernel::CPtr<LockedBitmap> picture(new LockedLTB);
    // The fill 0x78 is 120 in blue, green and red alike. The loop then overwrites red alone, at
    // byte 2 of each four-byte BGR pixel, with 60 + x. Over 121 columns each red level from 60 to
    // 180 occurs once in a row, so four times in the picture.
    picture->CreateBitmap(121, 4, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF787878);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 121; ++x) picture->GetRow(y)[4 * x + 2] = BYTE(60 + x);
    return picture;
}

} // namespace

TEST(LevelsPanel, TheMiddlePointerStandsForTheGamma)
{
    // The expected numbers fit black + (white - black) * 0.5^gamma: gamma 1 gives 127.5, rounded
    // to 128, and gamma 2 gives 63.75, rounded to 64. GammaAt starts from the whole position,
    // ln(64/255) / ln(0.5) = 1.9944, so a round trip doesn't come back to exactly 2.
    EXPECT_EQ(PluginLevels::MidPoint({0, 255, 1.0, 0, 255}), 128);
    EXPECT_EQ(PluginLevels::MidPoint({0, 255, 2.0, 0, 255}), 64);
    EXPECT_NEAR(PluginLevels::GammaAt({0, 255, 1.0, 0, 255}, 64), 1.9944, 1e-4);

    PluginLevels panel;
    EXPECT_EQ(panel.MoveInputPointer(1, 64), 64);
    EXPECT_NEAR(panel.GetChannel(0).gamma, 1.9944, 1e-4);
    EXPECT_NEAR(*panel.GetValue(LevelsIds::kGammaBox), 1.9944, 1e-4) << "the box shows it";
}

TEST(LevelsPanel, PointersKeepTheirDistances)
{
    const struct {
        bool input;
        int pointer, to, kept;
    } cases[] = {
        {true, 0, 254, 253}, // black stays two below white
        {true, 1, 0, 1},     // the middle stays strictly between
        {true, 1, 255, 254},
        {true, 2, 1, 2},
        {false, 0, 255, 253},
        {false, 1, 0, 2},
    };
    for (const auto& c : cases) {
        // Each case needs a new panel, because the limits depend on where the other pointers
        // stand. From black 0 and white 255, black sent to 254 stops at 255 - 2 = 253 and white
        // sent to 1 stops at 0 + 2 = 2. The output side has no middle, so there pointer 1 is
        // white.
        PluginLevels panel;
        const int kept = c.input ? panel.MoveInputPointer(c.pointer, c.to) : panel.MoveOutputPointer(c.pointer, c.to);
        EXPECT_EQ(kept, c.kept) << c.input << " " << c.pointer << " " << c.to;
    }
}

TEST(LevelsPanel, PickedColoursSetTheColourChannelsAndKeepThemApart)
{
    const struct {
        bool black;
        COLORREF colour;
        Channel red, green, blue;
    } cases[] = {
        {true, RGB(254, 10, 0), {253, 255, 1, 0, 255}, {10, 255, 1, 0, 255}, {0, 255, 1, 0, 255}},
        {false, RGB(1, 200, 255), {0, 2, 1, 0, 255}, {0, 200, 1, 0, 255}, {0, 255, 1, 0, 255}},
    };
    for (const auto& c : cases) {
        PluginLevels panel;
        // CallbackColour receives only a colour, so the picker turned on beforehand decides which
        // end it sets. The pointers' distance holds here too: a black red of 254 is kept at 253,
        // and a white red of 1 at 2. Channel 0 must stay at its defaults.
        c.black ? panel.PickBlack() : panel.PickWhite();
        panel.CallbackColour(c.colour);
        ExpectChannel(panel.GetChannel(0), {}, 0);
        ExpectChannel(panel.GetChannel(1), c.red, 1);
        ExpectChannel(panel.GetChannel(2), c.green, 2);
        ExpectChannel(panel.GetChannel(3), c.blue, 3);
        EXPECT_TRUE(c.black ? panel.IsPickingBlack() : panel.IsPickingWhite()) << "the picker stays on";
    }
}

TEST(LevelsPanel, AnImagesColourOrderGivesItsChannelsAndResetTheDefaults)
{
    CLevelsParams params(FilterType::Levels);
    params.m_inputBlack[1] = 30;
    // Channel index 4 exists only with the CMYK order, so this gamma also checks that the reset
    // reaches the fifth channel.
    params.m_gamma[4] = 2;
    EXPECT_EQ(PluginLevels(params, Kernel::ColourOrder::BGR).GetChannelCount(), 4);
    PluginLevels cmyk(params, Kernel::ColourOrder::CMYK);
    EXPECT_EQ(cmyk.GetChannelCount(), 5);
    EXPECT_EQ(cmyk.GetChannel(1).inputBlack, 30);
    // Leaving channel 0 first makes the later check meaningful: the reset must also bring the
    // shown channel back to 0.
    cmyk.ShowChannel(4);
    cmyk.ResetParams();
    for (int i = 0; i < 5; ++i) ExpectChannel(cmyk.GetChannel(i), {0, 255, 1.0, 0, 255}, i);
    EXPECT_EQ(cmyk.GetCurrentChannel(), 0);
    EXPECT_EQ(cmyk.GetValue(LevelsIds::kInputWhiteBox), 255);
}

TEST(LevelsPanel, PreviewsAttachTheHookOnlyAfterAChangeFullSizeRendersAlways)
{
    PluginLevels panel;
    const O2DLtScale preview(0.5), full(1);
    // Every call builds its own composite, so an answer can't come from an earlier effect. A null
    // or differently typed effect counts as not hooked.
    const auto hooked = [&](const O2DLtScale& scale) {
        CCompositeEffectFilter composite;
        auto* effect = dynamic_cast<CCurvesEffect*>(panel.AddEffects(composite, scale));
        return effect && effect->HasHistogramHook();
    };
    EXPECT_FALSE(hooked(preview));
    // One change arms one preview: the next preview gets the hook and the one after it doesn't.
    // The order of these calls is therefore part of the test.
    panel.OnSettingChanged(int(LevelsIds::kInputBlackBox));
    EXPECT_TRUE(hooked(preview));
    EXPECT_FALSE(hooked(preview));
    EXPECT_TRUE(hooked(full));
}

TEST(LevelsPanel, AutoLevelStretchesEachChannelFromTheRenderedHistogramOnlyWhileLive)
{
    PluginLevels panel;
    const Kernel::CPtr<LockedBitmap> picture = NarrowPicture();
    const auto render = [&] {
        CCompositeEffectFilter composite;
        CEffectFilter* effect = panel.AddEffects(composite, O2DLtScale(1));
        // A fatal assertion leaves only this lambda, not the test around it, and it compiles only
        // because the lambda returns void.
        ASSERT_NE(effect, nullptr);
        Kernel::CPtr<LockedBitmap> copy = picture->Clone();
        effect->Do(copy.get());
        // Running the pending events lets histograms that were posted to the event loop arrive
        // before the counts are read.
        QApplication::processEvents();
    };
    render();
    EXPECT_EQ(panel.GetShownHistograms()[1][60], 0u) << "no window, no histograms";
    panel.SetLive(true);
    render();
    // Channel 1 is red, where level 60 fills one column of four rows. Channel 2 is green, where
    // all 121 * 4 = 484 pixels have level 120.
    EXPECT_EQ(panel.GetShownHistograms()[1][60], 4u);
    EXPECT_EQ(panel.GetShownHistograms()[2][120], 121u * 4);
    panel.ShowChannel(1);
    panel.AutoLevel();
    // Red spans 60 to 180, so the new limits must lie at or inside those ends. The bounds leave
    // open how much Auto-Level cuts off.
    EXPECT_GE(panel.GetChannel(1).inputBlack, 60);
    EXPECT_LE(panel.GetChannel(1).inputWhite, 180);
    EXPECT_EQ(*panel.GetValue(LevelsIds::kInputBlackBox), panel.GetChannel(1).inputBlack) << "the shown channel changed too";
}

TEST(LevelsPanel, TheWindowShowsTheChannelAndSwapsThePickers)
{
    PluginLevels panel;
    // Being declared after the panel, the parent is destroyed first and takes the window with it
    // while the panel still exists.
    QWidget parent; // owns the window
    auto* window = static_cast<LevelsPanelWnd*>(MakePanelWindow(panel));
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    EXPECT_EQ(window->GetChannelList().GetCount(), 4);
    // IsPressed reads the other way round here: both pickers report pressed while nothing is being
    // picked, and the active one reports not pressed.
    EXPECT_TRUE(window->GetBlackPicker().IsPressed());
    EXPECT_TRUE(window->GetWhitePicker().IsPressed());

    QTest::mouseClick(&window->GetBlackPicker(), Qt::LeftButton);
    EXPECT_TRUE(panel.IsPickingBlack());
    EXPECT_FALSE(window->GetBlackPicker().IsPressed());
    EXPECT_TRUE(window->GetWhitePicker().IsPressed());
    QTest::mouseClick(&window->GetWhitePicker(), Qt::LeftButton);
    EXPECT_FALSE(panel.IsPickingBlack());
    EXPECT_TRUE(panel.IsPickingWhite());
    EXPECT_TRUE(window->GetBlackPicker().IsPressed());
    EXPECT_FALSE(window->GetWhitePicker().IsPressed());
    panel.CallbackCancel();
    EXPECT_TRUE(window->GetWhitePicker().IsPressed());

    // A histogram taken over is drawn in the graph.
    const QImage empty = window->GetGraph().grab().toImage();
    PluginLevels::Histograms counts{};
    for (auto& channel : counts) channel.fill(50);
    panel.TakeHistograms(counts);
    EXPECT_NE(window->GetGraph().grab().toImage(), empty);
    // Dragging the white pointer reaches the panel.
    panel.MoveInputPointer(2, 200);
    EXPECT_EQ(window->GetInputSlider().GetHandleValue(2), 200);
    // With gamma 1 between 0 and 200 the middle handle belongs near 100, so moving white must
    // shift it as well.
    EXPECT_EQ(window->GetInputSlider().GetHandleValue(1), PluginLevels::MidPoint(panel.GetChannel(0)));

    // The automatic buttons wear the theme's face with their text.
    FlexiDlgButton& autoLevel = window->GetAutoLevelButton();
    const QImage face = autoLevel.grab().toImage();
    std::set<QRgb> shades;
    // Only the middle half of the width is sampled, without the top and bottom two rows, which
    // keeps the button's border out of the count of shades.
    for (int y = 2; y < face.height() - 2; ++y)
        for (int x = face.width() / 4; x < face.width() * 3 / 4; ++x) shades.insert(face.pixel(x, y));
    EXPECT_GT(shades.size(), 3u) << "the text is drawn on the face";
    EXPECT_EQ(autoLevel.toolTip(), "Auto-Level");
}
