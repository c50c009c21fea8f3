// The HSL colour box and the Colour tab's slider, offscreen: drags beyond the areas clamp, and
// the slider's channel runs along one channel of its model.
#include "platform/ui/dialog/Notify.h"
#include "platform/ui/core/WinMessages.h"
#include "src/dialogs/controls/ColourSlider.h"
#include "src/dialogs/controls/ColourSwatch.h"
#include "src/dialogs/controls/ColourTabSlider.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/dialogs/controls/HSLColourBoxCtrl.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent window that records what its child controls send. Notifications are copied, because the
// sender's structure need not outlive the message. Each WM_NOTIFY is read as an NMHSLCOLOURBOX, so
// only controls that send that structure belong under it.
class PickRecorder : public QWidget, public CWnd {
public:
    PickRecorder() : CWnd(this) {}
    std::vector<NMHSLCOLOURBOX> picks;
    std::vector<WPARAM> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) picks.push_back(*reinterpret_cast<const NMHSLCOLOURBOX*>(lParam));
        if (message == WM_COMMAND) commands.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(HSLColourBox, DragsBeyondTheAreasClampToTheirEdges)
{
    PickRecorder parent;
    // Not deleted here: a Qt parent deletes its children.
    auto* box = new HSLColourBoxCtrl(&parent);
    box->SetDlgCtrlID(1000);
    parent.resize(130, 110);
    box->resize(120, 100);
    parent.show();
    box->SetColour(RGB(255, 0, 0));
    const CRect area = box->GetBoxRect(), strip = box->GetStripRect();
    // In the 120 x 100 control both areas keep 3 pixels from the edges: the strip ends at 120 - 3
    // = 117 and both end at 100 - 3 = 97. The gap from 98 to 104 belongs to neither.
    EXPECT_EQ(area, CRect(3, 3, 98, 97));
    EXPECT_EQ(strip, CRect(104, 3, 117, 97));

    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(50, 50));
    // The drag began inside the box, so it goes on outside the control and stops at the box's
    // corner, where both values are 0.
    QTest::mouseMove(box, QPoint(-40, -40));
    ASSERT_FALSE(parent.picks.empty());
    EXPECT_EQ(parent.picks.back().saturation, 0);
    EXPECT_EQ(parent.picks.back().lightness, 0);
    // The release carries a position no move reported, so this also checks that releasing picks
    // once more. Full lightness is white whatever the hue.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(500, 500));
    EXPECT_EQ(box->GetSaturation(), 1);
    EXPECT_EQ(box->GetLightness(), 1);
    EXPECT_EQ(box->GetColour(), RGB(255, 255, 255));
    EXPECT_EQ(parent.picks.back().hdr.code, HSLColourBoxCtrl::kHSLBoxPicked);

    // x = 110 lies in the strip, where the hue runs from 0 at the top to 360 at the bottom.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(110, 50));
    QTest::mouseMove(box, QPoint(110, -5));
    EXPECT_EQ(box->GetHue(), 0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(110, 300));
    EXPECT_EQ(box->GetHue(), 360);

    const std::size_t picks = parent.picks.size();
    // This point is in the gap between the areas and also above both.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(100, 1));
    EXPECT_EQ(parent.picks.size(), picks) << "a press outside both areas picks nothing";
}

TEST(ColourTabSlider, TheChannelRunsAlongTheEditedChannel)
{
    CColourTabSlider slider;
    struct Case {
        int ch[4], model, index, column;
        COLORREF colour;
    };
    // Each case sets the channels, edits the one at index and asks for the colour of one column
    // out of 100. Column 100 is one past the last and gives the channel's exact end. In the first
    // case the edited green ignores its own 20 and takes the column's half, while red and blue
    // stay 10 and 30. Half comes out as 127 in the RGB case but 128 in the HSB one.
    const Case cases[] = {
        {{10, 20, 30, 0}, CColourTabSlider::kRGB, 1, 50, RGB(10, 127, 30)},
        {{0, 0, 0, 0}, CColourTabSlider::kCMYK, 3, 100, RGB(0, 0, 0)},
        {{0, 0, 0, 0}, CColourTabSlider::kHSL, 0, 0, RGB(255, 0, 0)},
        {{240, 100, 50, 0}, CColourTabSlider::kHSL, 2, 100, RGB(255, 255, 255)},
        {{0, 100, 100, 0}, CColourTabSlider::kHSB, 2, 50, RGB(128, 0, 0)},
        {{0, 0, 0, 0}, CColourTabSlider::kGrey, 0, 100, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        slider.SetChannelState(c.ch[0], c.ch[1], c.ch[2], c.ch[3], c.model, c.index);
        EXPECT_EQ(slider.ColumnColour(c.column, 100), c.colour) << c.model << " " << c.index;
    }
}

TEST(ColourSlider, TheChannelShowsTheRampAndASliderEditWithAColourTrackForwardsIt)
{
    CColourSlider slider(RGB(0, 0, 0), RGB(200, 100, 0));
    EXPECT_EQ(slider.ColumnColour(0, 100), RGB(0, 0, 0));
    EXPECT_EQ(slider.ColumnColour(50, 100), RGB(100, 50, 0));
    slider.SetRamp3(RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(slider.ColumnColour(50, 100), RGB(255, 0, 0)) << "the middle stop";
    // Column 75 is half way from the middle stop to the last one, so red falls and blue rises to
    // 127.5, shown as 128.
    EXPECT_EQ(slider.ColumnColour(75, 100), RGB(128, 0, 128));
    slider.SetRampGradient(nullptr);
    EXPECT_EQ(slider.ColumnColour(50, 100), RGB(255, 0, 0)) << "no gradient keeps the ramp";

    CSliderEdit coloured(true, 3), plain(false, 3);
    ASSERT_NE(coloured.GetColourSlider(), nullptr);
    // Column 99 of 100 stops short of the end: 255 x 0.99 = 252.45.
    EXPECT_EQ(coloured.GetColourSlider()->ColumnColour(99, 100), RGB(252, 252, 252)) << "black to white at first";
    // With equal ends every column has the same colour, so the check only asks whether the ramp
    // reached the inner slider.
    coloured.SetRamp(RGB(0, 255, 0), RGB(0, 255, 0));
    EXPECT_EQ(coloured.GetColourSlider()->ColumnColour(10, 100), RGB(0, 255, 0));
    EXPECT_EQ(plain.GetColourSlider(), nullptr);
    plain.SetRampColours(new Kernel::CGradientSolid(0xFF0000FF, 0xFFFF0000)); // dropped, not leaked
}

TEST(ColourSwatch, ShowsItsColourOrGradientAndPassesLeftClicksToItsParent)
{
    PickRecorder parent;
    ColourSwatch swatch(&parent);
    swatch.SetDlgCtrlID(2256);
    // With 21 columns the middle one, 10, is exactly half way: 0xC8 is 200, so it shows 100.
    swatch.resize(21, 11);
    swatch.SetColour(RGB(1, 2, 3));
    EXPECT_EQ(swatch.ColumnColour(10), RGB(1, 2, 3));
    swatch.SetGradient(new Kernel::CGradientSolid(0xFF000000, 0xFFC8C8C8));
    EXPECT_EQ(swatch.ColumnColour(0), RGB(0, 0, 0));
    EXPECT_EQ(swatch.ColumnColour(10), RGB(100, 100, 100));
    EXPECT_EQ(swatch.ColumnColour(20), RGB(200, 200, 200));
    // The plain colour was kept under the gradient and shows again once that is removed.
    swatch.SetGradient(nullptr);
    EXPECT_EQ(swatch.ColumnColour(20), RGB(1, 2, 3));

    swatch.SetSelected(true);
    swatch.show();
    const QImage shown = swatch.grab().toImage();
    // The mask drops the alpha byte. Image pixels hold red in the highest byte, unlike a COLORREF,
    // so RGB(1, 2, 3) reads as 0x010203.
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x000000u) << "the selected swatch's frame is black";
    EXPECT_EQ(shown.pixel(10, 5) & 0xFFFFFF, 0x010203u);

    // The right click comes first, while the list is still empty; the left click must then add
    // exactly one command.
    QTest::mouseClick(&swatch, Qt::RightButton);
    EXPECT_TRUE(parent.commands.empty());
    QTest::mouseClick(&swatch, Qt::LeftButton);
    ASSERT_EQ(parent.commands.size(), 1u);
    // The low word holds the control's id and the high word the notification code, as a button
    // would send them.
    EXPECT_EQ(parent.commands[0], MAKEWPARAM(2256, BN_CLICKED));
}

} // namespace
