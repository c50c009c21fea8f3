// The blend-mode lists and the blend-range slider: which modes a list offers for its owner's
// options, ids to list entries and back, and how the handle pairs move.
#include "platform/raster/BlendMode.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/dialogs/controls/BlendRange.h"
#include "src/dialogs/controls/BlendRangeSlider.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

bool Offers(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

TEST(BlendModeListTest, TheOwnersOptionsDecideWhichModesAreOffered)
{
    // The sizes pin the whole list: the default options offer 22 modes, the next set two fewer,
    // and the crossfade set adds one to those 20, at the front.
    EXPECT_EQ(OfferedBlendModes({}).size(), 22u);
    EXPECT_EQ(OfferedBlendModes({0, false, false, -1}).size(), 20u);
    const std::vector<int> crossfade = OfferedBlendModes({0, false, true, -1});
    ASSERT_EQ(crossfade.size(), 21u);
    EXPECT_EQ(crossfade[0], BlendMode::Crossfade);

    // The two sets differ in their first and last fields, and either one must take the four colour
    // modes out.
    for (const BlendModeOptions& options : {BlendModeOptions{3, true, false, -1}, BlendModeOptions{0, true, false, 0}}) {
        const std::vector<int> ids = OfferedBlendModes(options);
        for (int id : {BlendMode::Hue, BlendMode::Saturation, BlendMode::Colour, BlendMode::Lightness})
            EXPECT_FALSE(Offers(ids, id)) << id;
        auto exclusion = std::find(ids.begin(), ids.end(), BlendMode::Exclusion);
        // Stops the test before exclusion[1] is read if Exclusion is the last entry.
        ASSERT_NE(exclusion + 1, ids.end());
        EXPECT_EQ(exclusion[1], BlendMode::Behind);
    }
}

TEST(BlendModeListTest, TheComboMapsEntriesToIdsAndIgnoresModesItDoesNotOffer)
{
    CBlendModeCb combo;
    combo.FillList();
    EXPECT_EQ(combo.GetCount(), 22);
    EXPECT_EQ(combo.GetLBText(0), "Normal");
    // Filling the list selects nothing, which reads as -1 and not as the first mode.
    EXPECT_EQ(combo.GetSelectedBlendMode(), -1);
    combo.SetCurSel(0);
    EXPECT_EQ(combo.GetSelectedBlendMode(), BlendMode::Normal);
    // Crossfade is not in this list, so the request must leave Normal selected and not clear the
    // selection.
    combo.SelectBlendMode(BlendMode::Crossfade);
    EXPECT_EQ(combo.GetSelectedBlendMode(), BlendMode::Normal);
    combo.SelectBlendMode(BlendMode::Screen);
    EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), "Screen");
    combo.SetColourMode(3);
    EXPECT_EQ(combo.GetCount(), 18) << "refilled without the four colour modes";
}

TEST(BlendRangeTest, JoinedHalvesMoveTogetherUnlessSplitAndAPushedHalfCarriesItsPartner)
{
    CBlendRange range;
    // The halves start joined, so dragging one without the split flag sets both to 100.
    range.Drag(CBlendRange::kBlackLow, 100, false);
    EXPECT_EQ(range.GetValue(0), 100);
    EXPECT_EQ(range.GetValue(1), 100);
    range.Drag(CBlendRange::kBlackHigh, 150, true);
    EXPECT_EQ(range.GetValue(0), 100) << "Alt splits the pair";
    EXPECT_EQ(range.GetValue(1), 150);
    // The pair is now apart at 100 and 150. Dragging the low half to 200 passes the high one,
    // which has to come along so that low never exceeds high.
    range.Drag(CBlendRange::kBlackLow, 200, false);
    EXPECT_EQ(range.GetValue(0), 200);
    EXPECT_EQ(range.GetValue(1), 200) << "pushed past its partner";
    // The position is limited before it is stored, so the partner gets 255 too and not 400.
    range.Drag(CBlendRange::kWhiteHigh, 400, false);
    EXPECT_EQ(range.GetValue(3), 255) << "clamped to the range";
    EXPECT_EQ(range.GetValue(2), 255);
    EXPECT_EQ(range.GetValue(0), 200) << "the pairs are independent";
}

TEST(BlendRangeTest, ACollapsedSliderOrRangeMapsNoValueAndDrawsNoHandles)
{
    CBlendRange range;
    // The usable width is the width less 1 and less 7 on each side. At 15 pixels nothing is left,
    // and mapping a position would divide by zero; no value is the answer instead.
    EXPECT_EQ(range.ValueAt(10, 15), std::nullopt) << "15 - 1 - 2 x 7 = 0";
    EXPECT_EQ(range.HandleX(0, 15), std::nullopt);
    // The same holds for a range with equal ends, however wide the slider is.
    range.SetRange(10, 10);
    EXPECT_EQ(range.ValueAt(10, 300), std::nullopt);
    range.SetRange(0, 255);
    // 270 - 15 leaves 255 pixels, one for each step of the range, so value 0 sits at x = 7 and
    // value 255 at x = 262.
    EXPECT_EQ(range.ValueAt(7, 270), 0);
    EXPECT_EQ(range.HandleX(3, 270), 7 + 255);

    CBlendRangeSlider slider;
    slider.resize(15, 10);
    const QImage picture = slider.Render();
    // A handle would cover x = 7, so the pixel there has to equal the one in the corner.
    EXPECT_EQ(picture.pixel(7, 5), picture.pixel(0, 0)) << "only the background";
}
