// The slider with its buddy edit: segment mappings, presets, typed text, the edit's focus
// loss, and the slider's mouse and keys as its parent hears them.
#include "platform/ui/dialog/Dialog.h"
#include "src/dialogs/controls/SliderEdit.h"

#include <QTest>

#include <gtest/gtest.h>

// The wide preset changes its step along the way: 51 to 70 covers 55 to 150 in fives, 71 to 105
// covers 160 to 500 in tens. Values between 50 and 55 belong to no position and go to the nearer
// end.
TEST(SliderEditTest, PresetsMapPositionsAndValuesThroughTheirSegments)
{
    CSliderEdit wide;
    wide.SetWidePercentRange(100);
    for (auto [position, value] : {std::pair{50, 50.0}, {51, 55.0}, {70, 150.0}, {71, 160.0}, {105, 500.0}})
        EXPECT_EQ(wide.PositionToValue(position), value) << position;
    EXPECT_EQ(wide.ValueToPosition(52), 50) << "in the gap, to the previous end";
    EXPECT_EQ(wide.ValueToPosition(53), 51) << "in the gap, to the next start";
    EXPECT_EQ(wide.GetSlider().GetRangeMax(), 105);

    CSliderEdit large;
    large.SetLargeRange(1);
    for (auto [position, value] : {std::pair{0, 1.0}, {1, 2.0}, {49, 98.0}, {50, 100.0}, {100, 1000.0}})
        EXPECT_EQ(large.PositionToValue(position), value) << position;

    // Without segments both directions answer 1, so SetValue(50) has nothing to land on.
    CSliderEdit none;
    EXPECT_EQ(none.PositionToValue(7), 1);
    EXPECT_EQ(none.ValueToPosition(7), 1);
    none.SetValue(50);
    EXPECT_EQ(none.GetValue(), 1) << "no segments: every value is 1";
}

// SetRange returns the value it kept, here 150 cut to 100. Limits narrow the range further without
// changing the mapping, so 5 becomes 10 and the position follows.
TEST(SliderEditTest, ValuesAreClampedToTheSegmentsOrTheLimits)
{
    CSliderEdit pair;
    EXPECT_EQ(pair.SetRange(0, 100, 150, 1, 0), 100);
    EXPECT_EQ(pair.GetText(), "100");
    pair.SetLimits(10, 20);
    pair.SetValue(5);
    EXPECT_EQ(pair.GetValue(), 10);
    EXPECT_EQ(pair.GetPosition(), 10);
}

namespace {

constexpr UINT kPairTemplate = 9401;
constexpr UINT kPairEdit = 100, kPairSlider = 101, kPairOther = 102;

// Hosts the pair as a real dialog would and records the scroll messages that reach it, in order of
// arrival.
class PairDialog : public CDialog {
public:
    PairDialog() : CDialog(kPairTemplate)
    {
        // The base class is given only the template's id, so installing the template here is early
        // enough for Create. The slider's entry is a placeholder that holds its id and place.
        InstallDialogTemplate(kPairTemplate, {"Pair", {200, 60},
                                              {{kPairEdit, DlgItemKind::Edit, {5, 5, 40, 17}, ""},
                                               {kPairSlider, DlgItemKind::Placeholder, {45, 5, 145, 20}, ""},
                                               {kPairOther, DlgItemKind::Edit, {150, 5, 195, 17}, ""},
                                               {IDOK, DlgItemKind::DefPushButton, {90, 40, 140, 54}, "OK"},
                                               {IDCANCEL, DlgItemKind::PushButton, {145, 40, 195, 54}, "Cancel"}}});
        pair.SetRange(0, 10, 4, 1, 0);
    }
    CSliderEdit pair;
    std::vector<std::pair<int, int>> scrolls; // code, position

protected:
    // Runs for both directions of UpdateData, with the direction carried by pDX.
    void DoDataExchange(CDataExchange* pDX) override { pair.DDX_SliderEdit(pDX, kPairEdit, kPairSlider); }

private:
    // The low word of wParam holds the code and the high word the position.
    LRESULT OnHScroll(WPARAM wParam, LPARAM)
    {
        scrolls.emplace_back(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam)));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PairDialog, CDialog)
    ON_MESSAGE(WM_HSCROLL, &PairDialog::OnHScroll)
END_MESSAGE_MAP()

} // namespace

TEST(SliderEditTest, TypedTextReadsItsLeadingNumberAndBadTextGivesWayToTheSlider)
{
    PairDialog dialog;
    // Set before Create, so the controls come up showing 4 already.
    dialog.pair.SetRange(0, 100, 4, 1, 0);
    ASSERT_TRUE(dialog.Create(kPairTemplate, nullptr));
    EXPECT_EQ(dialog.GetDlgItemText(kPairEdit), "4");
    EXPECT_EQ(dialog.pair.GetSlider().GetPos(), 4);

    dialog.SetDlgItemText(kPairEdit, "12abc");
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.pair.UpdateFromEdit(), 12);

    // Qt sends focus events only in an active window, so without the wait the edit would never
    // notice that it lost the focus.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.pair.GetEdit().setFocus();
    dialog.SetDlgItemText(kPairEdit, "abc");
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.pair.UpdateFromEdit(), 12) << "text that does not read changes nothing";
    // Leaving the edit with unreadable text restores the slider's value. Reading 12 never moved
    // the slider, which has stood at 4 since Create, so 4 appears and not 12.
    dialog.GetDlgItem(kPairOther)->GetWidget()->setFocus();
    EXPECT_EQ(dialog.GetDlgItemText(kPairEdit), "4") << "the slider's value comes back";
}

// On a range of 0 to 10, three tenths of the channel is position 3.
TEST(SliderEditTest, TheSliderPostsItsMovesAndAClickThirtyPerCentAlongGivesThree)
{
    PairDialog dialog;
    ASSERT_TRUE(dialog.Create(kPairTemplate, nullptr));
    dialog.show();
    CSliderCtrlEx& slider = dialog.pair.GetSlider();
    const CRect channel = slider.GetChannelRect();
    const QPoint at(channel.left + channel.Width() * 3 / 10, slider.height() / 2);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, at);
    QTest::keyClick(&slider, Qt::Key_Home);
    QTest::keyClick(&slider, Qt::Key_Right);
    // The slider posts its messages, so none has reached the dialog until the queue is run. The
    // first three entries come from the click, the next two from Home and the last two from the
    // right arrow.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.scrolls, (std::vector<std::pair<int, int>>{{5, 3}, {5, 3}, {4, 3}, {4, 0}, {8, 0}, {1, 1}, {8, 1}}));
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.pair.UpdateFromSlider(), 1);
    EXPECT_EQ(dialog.pair.GetText(), "1");
}
