// The channel mixer and selective colour panels: one row (or range) on the faders at a time,
// their stored lists, and their windows' lists and check boxes.
#include "platform/kernel/PropertyList.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/ListCheckPanelWnd.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginChannelMixer.h"
#include "src/corvane/panels/PluginSelectiveColour.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;
using Mixer = PluginChannelMixer;
using Selective = PluginSelectiveColour;

namespace {

std::vector<double> Faders(const CvnPlugin& panel, const std::vector<int>& sliders)
{
    std::vector<double> values;
    // The value is dereferenced unchecked, so each id passed in must be a slider of this panel.
    // The result keeps the order of the ids.
    for (const int slider : sliders) values.push_back(*panel.GetValue(slider));
    return values;
}

} // namespace

TEST(ChannelMixerPanel, TheFadersShowOneOutputRowAndAMoveStaysInItsRow)
{
    Mixer panel;
    const std::vector<int>& sliders = panel.GetColumnSliders();
    // A new matrix has 100 on its diagonal and 0 elsewhere, so the position of the 100 tells which
    // row the faders show.
    EXPECT_EQ(Faders(panel, sliders), (std::vector<double>{100, 0, 0, 0}));
    panel.SelectChannel(2);
    EXPECT_EQ(Faders(panel, sliders), (std::vector<double>{0, 0, 100, 0}));
    panel.SelectChannel(0);
    // Slider 1136 is column 1. Moving it while row 0 is shown must leave row 1 at 0, 100, 0, 0 and
    // be found again on returning to row 0.
    panel.OnFaderMoved(1136, 50);
    panel.SelectChannel(1);
    EXPECT_EQ(Faders(panel, sliders), (std::vector<double>{0, 100, 0, 0}));
    panel.SelectChannel(0);
    EXPECT_EQ(Faders(panel, sliders), (std::vector<double>{100, 50, 0, 0}));
    EXPECT_EQ(static_cast<const CChannelMixerParams&>(*panel.GetFilterParams()).m_values[0][1], 50);

    // Monochrome keeps the shown row, narrows the outputs to black and shows row 0.
    panel.SelectChannel(2);
    // Slider 1144 is column 3, so the value lands in row 2, column 3. Switching to monochrome then
    // moves the faders to row 0 without erasing that entry.
    panel.OnFaderMoved(1144, -30);
    panel.SetMonochrome(true);
    EXPECT_EQ(panel.GetChannelNames(), std::vector<UINT>{3117});
    EXPECT_EQ(panel.GetChannel(), 0);
    EXPECT_EQ(panel.GetMatrix()[2][3], -30);
    EXPECT_TRUE(static_cast<const CChannelMixerParams&>(*panel.GetFilterParams()).m_monochrome);
}

TEST(ChannelMixerPanel, ACmykImageGetsInkFadersAndFourOutputs)
{
    const std::unique_ptr<CvnPlugin> made = CreatePanel(CChannelMixerParams(), Kernel::ColourOrder::CMYK);
    // The cast only borrows the panel, which stays owned by the pointer above. It also proves that
    // the factory chose the mixer for these parameters.
    auto* mixer = dynamic_cast<Mixer*>(made.get());
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->IsCmyk());
    EXPECT_EQ(mixer->GetChannelNames().size(), 4u);
    EXPECT_EQ(mixer->GetColumnSliders().size(), 5u);
    EXPECT_EQ(mixer->GetIDD(), 4082);
}

TEST(ChannelMixerPanel, StoredPercentagesFillRowByRowAndZeroTheRest)
{
    const struct {
        int items; // -1: no list
        int row1Column0;
        int row2Column1;
        int row2Column2;
    } cases[] = {{-1, 0, 0, 0}, {12, 7, 7, 0}, {20, 7, 7, 7}};
    // Items run five to a row, so item i goes to row i / 5, column i % 5. Twelve items end at
    // index 11, which is row 2, column 1, and leave row 2, column 2 at 0. Twenty fill all four
    // rows. With no list even the default 100 at row 0, column 0 becomes 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        IClassProperty stored;
        if (c.items >= 0) {
            IClassProperty& list = *stored.AddChild("Percentages");
            for (int i = 0; i < c.items; ++i) list.AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(7));
        }
        Mixer panel;
        panel.SetProperties(stored);
        EXPECT_EQ(panel.GetMatrix()[1][0], c.row1Column0);
        EXPECT_EQ(panel.GetMatrix()[2][1], c.row2Column1);
        EXPECT_EQ(panel.GetMatrix()[2][2], c.row2Column2);
        EXPECT_EQ(panel.GetMatrix()[0][0], c.items > 0 ? 7 : 0);
    }
}

TEST(SelectiveColourPanel, ANewPanelIsNeutralAndRelativeAndARangeKeepsItsChanges)
{
    Selective panel;
    // The parameters are held in a variable because the reference below is used over several
    // statements; a temporary would be gone after the first.
    const auto params = panel.GetFilterParams();
    const auto& selective = static_cast<const CSelectiveColourParams&>(*params);
    for (const auto& range : selective.m_values) EXPECT_EQ(range, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(selective.m_relative);

    const std::vector<int> inks = {Selective::kCyanSlider, Selective::kMagentaSlider, Selective::kYellowSlider, Selective::kBlackSlider};
    // The faders show one range at a time, so range 0 must read all zeros after range 7 was
    // changed, and range 7 must still hold its -40 when it is shown again.
    panel.SelectRange(7);
    panel.OnFaderMoved(Selective::kYellowSlider, -40);
    panel.SelectRange(0);
    EXPECT_EQ(Faders(panel, inks), (std::vector<double>{0, 0, 0, 0}));
    panel.SelectRange(7);
    EXPECT_EQ(Faders(panel, inks), (std::vector<double>{0, 0, -40, 0}));

    // A stored list of five changes only the first five ranges of that ink.
    IClassProperty stored;
    IClassProperty& cyan = *stored.AddChild("Cyan");
    // Each AddChild call appends another item under the same tag, so the list's order gives the
    // range: items 0 to 4 set ranges 0 to 4 of the first ink.
    for (int i = 0; i < 5; ++i) cyan.AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(12));
    panel.SetProperties(stored);
    EXPECT_EQ(panel.GetChanges()[4][0], 12);
    EXPECT_EQ(panel.GetChanges()[5][0], 0);
    // The record has no list for yellow, so the earlier change survives. A missing list doesn't
    // clear an ink here, unlike the mixer's percentages.
    EXPECT_EQ(panel.GetChanges()[7][2], -40);
}

TEST(ColourListPanels, TheWindowsListAndTickWhatThePanelHolds)
{
    Mixer mixer;
    Selective selective;
    QWidget parent; // owns the windows, which go before their panels
    auto* mixerWindow = static_cast<ListCheckPanelWnd*>(MakePanelWindow(mixer));
    ASSERT_TRUE(mixerWindow->CreateIn(&parent, CPoint(0, 0)));
    CComboBox& outputs = *mixerWindow->GetList(MixerIds::kChannel);
    EXPECT_EQ(outputs.GetCount(), 3);
    outputs.SetCurSel(1);
    // As in Win32, setting the selection from code sends no notification, so the message a user's
    // choice would cause is sent by hand. Row 1 then shows its 100 in column 1.
    mixerWindow->SendMessage(WM_COMMAND, MAKEWPARAM(MixerIds::kChannel, CBN_SELCHANGE), 0);
    EXPECT_EQ(mixerWindow->GetSliderEdit(1136)->GetEdit().text(), "100");
    const QImage before = mixerWindow->grab().toImage();
    QTest::mouseClick(mixerWindow->GetCheckBox(MixerIds::kMonochrome), Qt::LeftButton);
    EXPECT_TRUE(mixer.IsMonochrome());
    EXPECT_EQ(outputs.GetCount(), 1);
    EXPECT_EQ(outputs.GetLBText(0), "Black");
    EXPECT_EQ(mixerWindow->GetSliderEdit(1135)->GetEdit().text(), "100") << "row 0 shows";
    // Only the check box's own rectangle is compared, because the click also changes the output
    // list and the faders, which would make the whole pictures differ anyway.
    const QRect box = mixerWindow->GetCheckBox(MixerIds::kMonochrome)->geometry();
    EXPECT_NE(before.copy(box), mixerWindow->grab().toImage().copy(box)) << "the tick is drawn";

    auto* selectiveWindow = static_cast<ListCheckPanelWnd*>(MakePanelWindow(selective));
    ASSERT_TRUE(selectiveWindow->CreateIn(&parent, CPoint(0, 200)));
    CComboBox& ranges = *selectiveWindow->GetList(SelectiveIds::kRangeList);
    EXPECT_EQ(ranges.GetCount(), 9);
    EXPECT_EQ(ranges.GetLBText(7), "Neutrals");
    EXPECT_EQ(selectiveWindow->GetCheckBox(SelectiveIds::kRelative)->GetCheck(), BST_CHECKED);
    // Relative is on in a new panel, so this click turns it off, and the panel must follow the
    // box.
    QTest::mouseClick(selectiveWindow->GetCheckBox(SelectiveIds::kRelative), Qt::LeftButton);
    EXPECT_FALSE(selective.IsRelative());
}
