// The tip preview of the brush bars: the dab drawn no larger than the control, and the options
// dialog changing the tool's tip only on OK.
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/tools/brush/BrushRect.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The parent that hears the control's notifications.
class BrRecordingParent : public QWidget, public CWnd {
public:
    // QWidget is listed first among the bases, so it is already constructed when CWnd receives the
    // pointer.
    BrRecordingParent() : CWnd(this) {}
    std::vector<WPARAM> commands;

protected:
    bool OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(wParam);
        return true;
    }
};

} // namespace

TEST(BrushRect, ALargeTipFitsTheControlAndKeepsItsSize)
{
    Kernel::CPtr<VirUVBrushTip> tip = new VirUVRoundBrushTip(40, 100, 25);
    CBrushRect control([&] { return tip.get(); });
    const QImage shown = control.grab().toImage();
    EXPECT_EQ(qRed(shown.pixel(10, 10)), 0) << "the dab's centre is black";
    EXPECT_LT(qRed(shown.pixel(2, 10)), 128) << "the dab fills the inner height";
    // The dab is scaled for drawing alone; the tip that the callback returns must keep its
    // diameter of 40.
    EXPECT_EQ(tip->GetDiameter(), 40);
}

TEST(BrushRect, TheOptionsDialogChangesTheToolsTipOnlyOnOk)
{
    Kernel::CPtr<VirUVBrushTip> tip = new VirUVRoundBrushTip(12, 100, 25);
    BrRecordingParent parent;
    // Qt deletes the control with its parent, which is destroyed before the tip that the callback
    // refers to.
    auto* control = new CBrushRect([&] { return tip.get(); }, &parent);
    control->SetDlgCtrlID(1820);
    bool ok = false;
    // This stands in for the dialog: it sets 30 on both clicks and reads ok by reference, so a
    // diameter of 12 after the first click shows that a refused edit does not reach the tool's
    // tip.
    GetBrushToolLink().editTip = [&](VirUVBrushTip& edited) {
        edited.SetDiameter(30);
        return ok;
    };
    QTest::mouseClick(control, Qt::LeftButton);
    EXPECT_EQ(tip->GetDiameter(), 12);
    EXPECT_TRUE(parent.commands.empty());

    ok = true;
    QTest::mouseClick(control, Qt::LeftButton);
    EXPECT_EQ(tip->GetDiameter(), 30);
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0], MAKEWPARAM(1820, CBrushRect::kTipChanged));
    // The link outlives the test, while its callback refers to local variables.
    GetBrushToolLink() = {};
}
