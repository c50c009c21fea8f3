// Panels stored in a favourite and read back: each keeps its flags and every setting.
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/LevelsParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/PluginChannelMixer.h"
#include "src/corvane/panels/PluginColourBalance.h"
#include "src/corvane/panels/PluginCurves.h"
#include "src/corvane/panels/PluginSelectiveColour.h"
#include "src/corvane/panels/PluginBWFilm.h"
#include "src/corvane/panels/PluginDepthOfField.h"
#include "src/corvane/panels/PluginKaleidoscope.h"
#include "src/corvane/panels/PluginLens.h"
#include "src/corvane/panels/PluginShear.h"
#include "src/corvane/panels/PluginHSL.h"
#include "src/corvane/panels/PluginLevels.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OndixCorvane;

// Each row names a class, a function that changes a new panel and one that checks the panel read
// back. The loop at the end stores the changed panel in a property list, reads that list into a
// second panel of the same class and runs the check on the second one. A new panel class needs
// just another row.
TEST(StoredPanels, AStoredPanelComesBackWithItsSettings)
{
    const struct {
        const char* className;
        std::function<void(CvnPlugin&)> set;
        std::function<void(const CvnPlugin&)> check;
    } cases[] = {
        {"PluginLevels",
         [](CvnPlugin& panel) {
             auto& levels = static_cast<PluginLevels&>(panel);
             // The pointers act on the channel shown last, so the order of these calls matters:
             // the first three moves belong to channel 2, and the one after ShowChannel(0) to
             // channel 0.
             levels.ShowChannel(2);
             levels.MoveInputPointer(0, 50);
             levels.MoveInputPointer(2, 200);
             levels.MoveOutputPointer(1, 220);
             levels.ShowChannel(0);
             // The middle pointer sets the gamma. With black at 0 and white at 255, placing it at
             // 64 gives log2(255 / 64), about 1.9944, which is the value the check expects.
             levels.MoveInputPointer(1, 64);
         },
         [](const CvnPlugin& panel) {
             const auto& levels = static_cast<const PluginLevels&>(panel);
             // Input pointers 0 and 2 are black and white, and output pointer 1 is the output
             // white. The gamma of 1.0 and the output black of 0 were not touched, so they show
             // that the moves on channel 0 did not spill over.
             EXPECT_EQ(levels.GetChannel(2), (PluginLevels::Channel{50, 200, 1.0, 0, 220}));
             EXPECT_NEAR(levels.GetChannel(0).gamma, 1.9944, 1e-4);
         }},
        {"PluginColourBalance",
         [](CvnPlugin& panel) {
             // The fader writes to the range shown at that moment, so the range is chosen first.
             static_cast<PluginColourBalance&>(panel).ShowRange(2);
             panel.OnFaderMoved(PluginColourBalance::kMagentaGreenSlider, 40);
             static_cast<PluginColourBalance&>(panel).SetPreserveLuminosity(true);
         },
         [](const CvnPlugin& panel) {
             const auto& balance = static_cast<const PluginColourBalance&>(panel);
             // The first index is the fader and the second the range: magenta to green is 1, and
             // the range shown was 2.
             EXPECT_EQ(balance.GetShifts()[1][2], 40);
             EXPECT_TRUE(balance.GetPreserveLuminosity());
         }},
        {"PluginHSL",
         [](CvnPlugin& panel) {
             // The lightness goes to the selected channel, and the check asks for channel 3 by
             // number, whatever channel the read panel has selected.
             static_cast<PluginHSL&>(panel).SelectChannel(3);
             panel.OnFaderMoved(PluginHSL::kLightnessSlider, -20);
         },
         [](const CvnPlugin& panel) { EXPECT_EQ(static_cast<const PluginHSL&>(panel).GetLightness(3), -20); }},
        {"PluginWhiteBalance", [](CvnPlugin& panel) { panel.OnFaderMoved(1249, 44); },
         [](const CvnPlugin& panel) { EXPECT_EQ(panel.GetValue(1249), 44); }},
        {"PluginUnsharpMask", [](CvnPlugin& panel) { panel.SetValue(1037, 111); },
         [](const CvnPlugin& panel) { EXPECT_EQ(panel.GetValue(1037), 111); }},
        {"PluginWave",
         [](CvnPlugin& panel) {
             panel.SetValue(1115, 12);
             panel.SetValue(1325, 3);
         },
         [](const CvnPlugin& panel) {
             EXPECT_EQ(panel.GetValue(1115), 12);
             EXPECT_EQ(panel.GetValue(1325), 3);
         }},
        {"PluginChannelMixer",
         [](CvnPlugin& panel) {
             static_cast<PluginChannelMixer&>(panel).SelectChannel(1);
             panel.OnFaderMoved(1137, -60);
             static_cast<PluginChannelMixer&>(panel).SetMonochrome(true);
         },
         [](const CvnPlugin& panel) {
             const auto& mixer = static_cast<const PluginChannelMixer&>(panel);
             // Here the selected channel is the first index and the fader the second, the other
             // way round from the colour balance's shifts.
             EXPECT_EQ(mixer.GetMatrix()[1][2], -60);
             EXPECT_TRUE(mixer.IsMonochrome());
         }},
        {"PluginSelectiveColour",
         [](CvnPlugin& panel) {
             static_cast<PluginSelectiveColour&>(panel).SelectRange(8);
             panel.OnFaderMoved(PluginSelectiveColour::kBlackSlider, 33);
             static_cast<PluginSelectiveColour&>(panel).SetRelative(false);
         },
         [](const CvnPlugin& panel) {
             const auto& selective = static_cast<const PluginSelectiveColour&>(panel);
             // Range 8 was selected, and the black fader is the last of the four entries, index 3.
             EXPECT_EQ(selective.GetChanges()[8][3], 33);
             EXPECT_FALSE(selective.IsRelative());
         }},
        {"PluginCurves",
         [](CvnPlugin& panel) {
             static_cast<PluginCurves&>(panel).SelectChannel(3);
             // The fader's effect is checked on the curve itself: it shapes the curve of the
             // selected channel, whose second knot must come back at a height of 0.37.
             panel.OnFaderMoved(PluginCurves::kShadowsSlider, 60);
         },
         [](const CvnPlugin& panel) { EXPECT_DOUBLE_EQ(static_cast<const PluginCurves&>(panel).GetCurve(3).GetKnots()[1].y, 0.37); }},
        {"PluginBWFilm",
         [](CvnPlugin& panel) {
             panel.SetValue(1142, -120);
             static_cast<PluginBWFilm&>(panel).SetTint(true);
         },
         [](const CvnPlugin& panel) {
             EXPECT_EQ(panel.GetValue(1142), -120);
             EXPECT_TRUE(static_cast<const PluginBWFilm&>(panel).IsTinted());
         }},
        {"PluginAdjustLighting", [](CvnPlugin& panel) { panel.SetValue(1008, -1.3); },
         [](const CvnPlugin& panel) { EXPECT_EQ(panel.GetValue(1008), -1.3); }},
        {"PluginShadowsAndHighlights", [](CvnPlugin& panel) { panel.SetValue(1160, 70); },
         [](const CvnPlugin& panel) { EXPECT_EQ(panel.GetValue(1160), 70); }},
        {"PluginKaleidoscope",
         [](CvnPlugin& panel) {
             panel.SetValue(PluginKaleidoscope::kImagesSlider, 9);
             static_cast<PluginKaleidoscope&>(panel).SetExterior(1);
         },
         [](const CvnPlugin& panel) { EXPECT_EQ(static_cast<const PluginKaleidoscope&>(panel).GetExterior(), 1); }},
        {"PluginLens",
         [](CvnPlugin& panel) {
             // The check reads the selected list entry: a colour set directly goes with entry 9,
             // and the panel read back must select it too.
             static_cast<PluginLens&>(panel).SetColour(0x204060);
             static_cast<PluginLens&>(panel).SetPreserveLightness(false);
         },
         [](const CvnPlugin& panel) { EXPECT_EQ(static_cast<const PluginLens&>(panel).GetSelectedEntry(), 9); }},
        {"PluginDepthOfField", [](CvnPlugin& panel) { static_cast<PluginDepthOfField&>(panel).SetDepthMap(0); },
         [](const CvnPlugin& panel) { EXPECT_EQ(static_cast<const PluginDepthOfField&>(panel).GetEnd(), O2DDblPoint(0.5, 1)); }},
        {"PluginRipple", [](CvnPlugin& panel) { panel.SetValue(1115, 150); }, [](const CvnPlugin& panel) { EXPECT_EQ(panel.GetValue(1115), 150); }},
        {"PluginShear",
         [](CvnPlugin& panel) {
             auto& shear = static_cast<PluginShear&>(panel);
             // The knot is added to a local curve, and the panel changes when SetCurve hands it
             // over. The check expects three knots: the two the curve starts with and this one.
             Kernel::CSpline curve = shear.GetCurve();
             curve.AddKnot(0.5, 0.8);
             shear.SetCurve(curve);
             shear.SetInterpolation(1);
             shear.SetDirection(1);
             shear.SetUndefinedAreas(2);
         },
         [](const CvnPlugin& panel) { EXPECT_EQ(static_cast<const PluginShear&>(panel).GetCurve().GetKnots().size(), 3u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CvnPlugin> panel = CreatePanelByName(c.className);
        // Ends the test here for a name the factory does not know; the rows after it are then not
        // run.
        ASSERT_NE(panel, nullptr);
        c.set(*panel);
        panel->SetEnabled(false);
        panel->Minimize(false);
        IClassProperty stored;
        panel->GetProperties(stored);
        // Nothing has been set on this panel, so a setting that was not stored would show up as
        // its default.
        const std::unique_ptr<CvnPlugin> read = CreatePanelByName(c.className);
        read->SetProperties(stored);
        EXPECT_FALSE(read->IsEnabled());
        EXPECT_FALSE(read->IsMinimized());
        c.check(*read);
        // The row's check covers selected settings. Comparing the parameters of both panels also
        // tests what they hand to the effect.
        EXPECT_TRUE(read->GetFilterParams()->IsEqual(*panel->GetFilterParams()));
    }
}

TEST(StoredPanels, StoredLevelsAreKeptInRangeAndAnOlderRecordKeepsTheLevels)
{
    PluginLevels panel;
    // No channel has been chosen, so the move goes to channel 0, the one a new panel shows.
    panel.MoveInputPointer(0, 40);
    IClassProperty stored;
    IClassProperty& levels = *stored.AddChild("ChannelLevels");
    // The number at the end of a key is the channel, so both entries are meant for channel 1. 900
    // lies above the largest level and must be read as 255.
    levels.SetValue("InputWhite1", CVariant(900));
    levels.SetValue("Gamma1", CVariant(-3.0));
    panel.SetProperties(stored);
    EXPECT_EQ(panel.GetChannel(1).inputWhite, 255);
    // A stored gamma of -3 must come out above zero. The exact lower limit is left open here, so
    // it can change without breaking the test.
    EXPECT_GT(panel.GetChannel(1).gamma, 0);
    // The record is read into a panel that already holds 40 and names nothing for channel 0. This
    // list was not told to reset missing entries, so the 40 stays.
    EXPECT_EQ(panel.GetChannel(0).inputBlack, 40) << "a missing entry keeps its value";

    // This record has no "ChannelLevels" child at all, so reading it must skip the levels as a
    // whole and not set them to zeros or defaults.
    IClassProperty older;
    older.SetValue("Enabled", CVariant(false));
    panel.SetProperties(older);
    EXPECT_EQ(panel.GetChannel(0).inputBlack, 40);
}
