// The HSL colour box and the Colour tab's slider, offscreen: drags beyond the areas clamp, and
// the slider's channel runs along one channel of its model.
#include "platform/ui/dialog/Notify.h"
#include "platform/ui/core/WinMessages.h"
#include "src/dialogs/controls/ColourTabSlider.h"
#include "src/dialogs/controls/HSLColourBoxCtrl.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class PickRecorder : public QWidget, public CWnd {
public:
    PickRecorder() : CWnd(this) {}
    std::vector<NMHSLCOLOURBOX> picks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) picks.push_back(*reinterpret_cast<const NMHSLCOLOURBOX*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(HSLColourBox, DragsBeyondTheAreasClampToTheirEdges)
{
    PickRecorder parent;
    auto* box = new HSLColourBoxCtrl(&parent);
    box->SetDlgCtrlID(1000);
    parent.resize(130, 110);
    box->resize(120, 100);
    parent.show();
    box->SetColour(RGB(255, 0, 0));
    const CRect area = box->GetBoxRect(), strip = box->GetStripRect();
    EXPECT_EQ(area, CRect(3, 3, 98, 97));
    EXPECT_EQ(strip, CRect(104, 3, 117, 97));

    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(box, QPoint(-40, -40));
    ASSERT_FALSE(parent.picks.empty());
    EXPECT_EQ(parent.picks.back().saturation, 0);
    EXPECT_EQ(parent.picks.back().lightness, 0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(500, 500));
    EXPECT_EQ(box->GetSaturation(), 1);
    EXPECT_EQ(box->GetLightness(), 1);
    EXPECT_EQ(box->GetColour(), RGB(255, 255, 255));
    EXPECT_EQ(parent.picks.back().hdr.code, HSLColourBoxCtrl::kHSLBoxPicked);

    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(110, 50));
    QTest::mouseMove(box, QPoint(110, -5));
    EXPECT_EQ(box->GetHue(), 0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(110, 300));
    EXPECT_EQ(box->GetHue(), 360);

    const std::size_t picks = parent.picks.size();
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

} // namespace
