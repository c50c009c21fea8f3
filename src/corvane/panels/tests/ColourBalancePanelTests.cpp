// The colour balance panel: three faders over three tone ranges, and its stored lists.
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/ColourBalanceWnd.h"
#include "src/corvane/panels/PanelWindows.h"
#include "src/corvane/panels/PluginColourBalance.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;
using CB = PluginColourBalance;

namespace {
// Reads the three faders in the order of the rows of GetShifts; each must have a value, as the
// results are dereferenced unchecked.
std::array<double, 3> Shown(const CvnPlugin& panel)
{
    return {*panel.GetValue(CB::kCyanRedSlider), *panel.GetValue(CB::kMagentaGreenSlider), *panel.GetValue(CB::kYellowBlueSlider)};
}
} // namespace

TEST(ColourBalancePanel, TheFadersShowTheChosenRangeAndAMoveChangesOnlyIt)
{
    // Shifts are indexed by fader, then by range, so the faders show one column: 0, 17, 23 for
    // range 0 and 12, 11, 12 for range 1.
    CB panel;
    EXPECT_EQ(Shown(panel), (std::array<double, 3>{0, 17, 23}));
    panel.ShowRange(1);
    EXPECT_EQ(Shown(panel), (std::array<double, 3>{12, 11, 12}));
    panel.ShowRange(2);
    // Range 2 is showing, so only the last entry of the magenta-green row changes, from -3 to 40.
    // The parameters use the same order, which makes it m_values[1][2].
    panel.OnFaderMoved(CB::kMagentaGreenSlider, 40);
    const CB::Shifts expected = {{{0, 12, 5}, {17, 11, 40}, {23, 12, -18}}};
    EXPECT_EQ(panel.GetShifts(), expected);
    const std::unique_ptr<CFilterParams> params = panel.GetFilterParams();
    EXPECT_EQ(static_cast<const CColourBalanceParams&>(*params).m_values[1][2], 40);
    panel.SetFilterParams(CColourBalanceParams());
    EXPECT_EQ(panel.GetRange(), 0) << "new parameters show the shadows";
}

TEST(ColourBalancePanel, AStoredListOfTwoChangesTwoRangesAndKeepsTheThird)
{
    CB panel;
    IClassProperty stored;
    IClassProperty& cyanRed = *stored.AddChild("cyanRed");
    // Two items for three ranges: -30 is taken as it is, 250 is held to 100, and the third range
    // keeps its 5. The magenta-green row has no stored list at all and keeps its values.
    for (const int shift : {-30, 250}) cyanRed.AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(shift));
    panel.SetProperties(stored);
    EXPECT_EQ(panel.GetShifts()[0], (std::array<int, 3>{-30, 100, 5}));
    EXPECT_EQ(panel.GetShifts()[1], (std::array<int, 3>{17, 11, -3}));
}

TEST(ColourBalancePanel, TheWindowSwitchesRangesAndTheLuminosityBox)
{
    // Declared before the parent so that it is destroyed after it, and the window goes while its
    // panel still exists.
    CB panel;
    QWidget parent; // owns the window
    auto* window = static_cast<ColourBalanceWnd*>(MakePanelWindow(panel));
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    EXPECT_EQ(window->GetSliderEdit(CB::kYellowBlueSlider)->GetEdit().text(), "23");
    window->GetRangeList().SetCurSel(1);
    // Selecting a row from code is not a user's choice, so the test sends the notification itself.
    window->SendMessage(WM_COMMAND, MAKEWPARAM(CB::kRangeList, CBN_SELCHANGE), 0);
    EXPECT_EQ(panel.GetRange(), 1);
    EXPECT_EQ(window->GetSliderEdit(CB::kYellowBlueSlider)->GetEdit().text(), "12");
    QTest::mouseClick(&window->GetPreserveBox(), Qt::LeftButton);
    EXPECT_TRUE(panel.GetPreserveLuminosity());
    const QImage drawn = window->grab().toImage();
    const QRect box = window->GetPreserveBox().geometry();
    int dark = 0;
    // QRect's bottom() and right() are the last pixels inside, so the loops include them.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) dark += qGray(drawn.pixel(x, y)) < 100;
    EXPECT_GT(dark, 5) << "the check box and its text are drawn";
}
