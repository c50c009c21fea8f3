// The pressure dialog: the pen end's curve kept while the other end is shown, reset, OK and
// Cancel, and the curve view's edits and drawing.
#include "src/dialogs/pressurestudio/tests/PressureStudioFixture.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/tablet/PressureResponse.h"
#include "src/tablet/ResponseCurve.h"
#include "src/view/toolbase/ToolManager.h"

#include <QImage>

namespace {

// The edit made for pen end 1 has to survive a switch to end 2, and OK has to keep both ends'
// curves in memory and in the stored configuration. If 512 reads 50%, full scale is about 1024, so
// a pressure of 100 is roughly 9.8% and is shown rounded as 10%.
TEST_F(PressureStudio, EachPenEndKeepsItsEditedCurve)
{
    Run(
        [&](CPressureStudioDlg& dialog) {
            Pen(1, 100);
            EXPECT_EQ(dialog.GetDlgItemText(CPressureStudioDlg::IDC_DEVICE_NAME), "Pen tip");
            EXPECT_EQ(dialog.GetDlgItemText(CPressureStudioDlg::IDC_PRESSURE), "10%");
            // An untouched curve has no node in the middle, so a drag that starts on the line at
            // 0.5 adds one. That is where the third on-curve point checked after OK comes from.
            Drag(dialog.GetProfileView(), {0.5, 0.5}, {0.5, 0.2});
            // The view has to swap to the other end's own curve here. If it kept showing the edit
            // just made, the identity check would fail.
            Pen(2, 0);
            EXPECT_TRUE(IsIdentityCurve(dialog.GetProfileView().GetCurve())) << "the eraser had no curve";
            EXPECT_EQ(dialog.GetDlgItemText(CPressureStudioDlg::IDC_PRESSURE), "0%");
            Pen(2, 512);
            EXPECT_EQ(dialog.GetDlgItemText(CPressureStudioDlg::IDC_PRESSURE), "50%");
            input->OnTabletProximity(driver->Context(), false);
            EXPECT_EQ(dialog.GetDlgItemText(CPressureStudioDlg::IDC_PRESSURE), "0%") << "the pen went away";
        },
        IDOK);
    const O2DCurve* tip = input->GetPressureCurves()->GetCurve(1);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetOnCurveCount(), 3);
    // The diagonal would give 0.5 here, and the node was pulled to 0.2. A bound of 0.3 proves the
    // edit without depending on which pixel the drag landed on.
    EXPECT_LT(EvaluateResponseCurve(*tip, 0.5), 0.3);
    // End 2 was shown but not dragged, and OK still gives it a curve.
    ASSERT_NE(input->GetPressureCurves()->GetCurve(2), nullptr);
    // A fresh object filled from the stored configuration shows that OK wrote the curves out,
    // which the live object alone could not prove.
    CPressureInputResponseCurves stored;
    stored.LoadDefaultConfiguration();
    ASSERT_NE(stored.GetCurve(1), nullptr);
    EXPECT_EQ(*stored.GetCurve(1), *tip);
    // Packets from end 2 were sent while the dialog was open, yet the tool manager still reports
    // the tip.
    EXPECT_EQ(CToolManager::Instance().GetPointerKind(), CToolManager::kPenTip) << "no packet reached the tools";
}

// After a reset, OK has to leave no curve at all for this end, and not a stored diagonal.
TEST_F(PressureStudio, ResetThenOkLeavesThePenEndWithoutCurve)
{
    input->GetPressureCurves()->SetCurve(1, MakeResponseCurve({{0, 0}, {0.5, 0.1}, {1, 1}}).get());
    Run(
        [&](CPressureStudioDlg& dialog) {
            Pen(1, 10);
            // Three nodes prove that the dialog picked up the curve set above. Without this check,
            // the null at the end would say less about the reset.
            EXPECT_EQ(dialog.GetProfileView().GetCurve().GetOnCurveCount(), 3);
            dialog.SendMessage(WM_COMMAND, CPressureStudioDlg::IDC_RESET, 0);
        },
        IDOK);
    EXPECT_EQ(input->GetPressureCurves()->GetCurve(1), nullptr);
}

// Both kinds of change, a dragged node and an unchecked box, have to be dropped on Cancel.
TEST_F(PressureStudio, CancelChangesNothing)
{
    input->GetPressureCurves()->SetCurve(1, MakeResponseCurve({{0, 0}, {0.5, 0.1}, {1, 1}}).get());
    // This is a copy by value, because a pointer into the live table would compare the curve with
    // itself after the dialog has run.
    const O2DCurve before = *input->GetPressureCurves()->GetCurve(1);
    Run(
        [&](CPressureStudioDlg& dialog) {
            Pen(1, 10);
            Drag(dialog.GetProfileView(), {0.5, 0.1}, {0.5, 0.9});
            dynamic_cast<CButton*>(dialog.GetDlgItem(CPressureStudioDlg::IDC_ENABLE_PRESSURE))->SetCheck(BST_UNCHECKED);
        },
        IDCANCEL);
    EXPECT_EQ(*input->GetPressureCurves()->GetCurve(1), before);
    EXPECT_TRUE(GetPreferences().GetPressureInput());
    // The curve above was set in memory and not saved, so a load from the stored configuration
    // finds nothing unless Cancel wrote something.
    CPressureInputResponseCurves stored;
    stored.LoadDefaultConfiguration();
    EXPECT_EQ(stored.GetCurve(1), nullptr) << "nothing was written";
}

TEST_F(PressureStudio, ViewDrawsTheCurveTheToolsRead)
{
    Run(
        [&](CPressureStudioDlg& dialog) {
            CProfileWnd& view = dialog.GetProfileView();
            // A flat curve at full output keeps the curve away from the diagonal, so the two lines
            // can be tested separately at the same x.
            view.SetPressure(*MakeResponseCurve({{0, 1}, {1, 1}}));
            const QImage drawn = view.grab().toImage();
            // The darkest grey next to a point, so that a line's rounding does not matter.
            const auto darkest = [&](CPoint at) {
                int grey = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) grey = std::min(grey, qGray(drawn.pixel(at.x + dx, at.y + dy)));
                return grey;
            };
            // At x = 0.6 the curve lies at y = 1 and the diagonal at y = 0.6, which leaves y = 0.1
            // as plain background. The grey limits differ because the diagonal may be drawn much
            // lighter than the curve: below 230 is enough for it, below 100 is required of the
            // curve.
            const CPoint top = view.ToPixel(0.6, 1), bottom = view.ToPixel(0.6, 0.1);
            EXPECT_LT(darkest(top), 100) << "the curve runs along the top";
            EXPECT_GT(qGray(drawn.pixel(bottom.x, bottom.y)), 200);
            const CPoint diagonal = view.ToPixel(0.6, 0.6);
            EXPECT_LT(darkest(diagonal), 230) << "the diagonal";
        },
        IDCANCEL);
}

} // namespace

namespace {

TEST_F(PressureStudio, MouseStrokesOnThePadCalibrateTheLowEnd)
{
    Run(
        [&](CPressureStudioDlg& dialog) {
            CPressureTestWnd& pad = dialog.GetTestPad();
            // The checks below compare exact colours, so nothing may lighten the strokes
            // meanwhile. The fade is stepped by hand at the end.
            pad.StopFading();
            dialog.SendMessage(WM_COMMAND, CPressureStudioDlg::IDC_SOFT_STROKES, 0);
            EXPECT_FALSE(dialog.GetDlgItem(CPressureStudioDlg::IDC_FIRM_STROKES)->GetWidget()->isEnabled());
            EXPECT_EQ(dialog.GetDlgItemText(CPressureStudioDlg::IDC_HINT),
                      "Draw a few gentle strokes to calibrate the lower pressure range");
            QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(20, 30));
            // The moves are 10 pixels apart and pass through x = 70, the column sampled below.
            // With a radius of 5 the disc there ends before y = 36, so that pixel has to stay
            // white.
            for (int x = 30; x <= 120; x += 10) QTest::mouseMove(&pad, QPoint(x, 30));
            const QImage drawing = pad.grab().toImage();
            EXPECT_EQ(drawing.pixel(70, 30), qRgb(0x1F, 0xD5, 0x00)) << "the mouse paints green";
            EXPECT_EQ(drawing.pixel(70, 30 + CTestPadModel::kFullRadius + 1), qRgb(255, 255, 255))
                << "discs of radius 5 at full pressure";
            QTest::mouseRelease(&pad, Qt::LeftButton, {}, QPoint(120, 30));
            EXPECT_DOUBLE_EQ(pad.Model().GetCalibrationMean(), 1.0) << "the mouse presses fully";
            dialog.SendMessage(WM_COMMAND, CPressureStudioDlg::IDC_ACCEPT, 0);
            const O2DCurve& curve = dialog.GetProfileView().GetCurve();
            EXPECT_EQ(curve.GetOnCurveCount(), 3);
            // The strokes average 1.0, but the bent node stops at x = 0.45, which is 4500 in curve
            // units, with y = 0.075 as 750. Index 3 is the middle node, since the points between
            // nodes are control points.
            EXPECT_EQ(curve.GetPoint(3), CPoint(4500, 750)) << "the low end bent to the strokes";
            EXPECT_TRUE(dialog.GetDlgItem(CPressureStudioDlg::IDC_FIRM_STROKES)->GetWidget()->isEnabled());

            // Red is compared because the ink starts at 0x1F there, far below white, so a step
            // towards white shows clearly.
            const QRgb before = pad.grab().toImage().pixel(70, 30);
            pad.FadeStep();
            EXPECT_GT(qRed(pad.grab().toImage().pixel(70, 30)), qRed(before)) << "finished strokes fade";
        },
        IDCANCEL);
}

} // namespace

namespace {

// The dialog ends with Cancel, yet the profile has to be stored, so saving does not wait for OK.
// Had the stored profiles not been loaded before the write, the table would not hold the five
// defaults in front of the new entry.
TEST_F(PressureStudio, SavingAProfileLoadsTheStoredOnesFirst)
{
    Run(
        [&](CPressureStudioDlg& dialog) {
            Pen(2, 10);
            Drag(dialog.GetProfileView(), {0.5, 0.5}, {0.5, 0.7});
            dialog.SendMessage(WM_COMMAND, CPressureStudioDlg::IDC_SAVE, 0);
        },
        IDCANCEL, "my eraser");
    EXPECT_EQ(labelShown, "Eraser Pen tablet");
    CPressureInputResponseProfileTable stored;
    stored.LoadDefaultConfiguration();
    ASSERT_EQ(stored.GetProfileCount(), 6) << "the five defaults, then the new one";
    EXPECT_EQ(stored.GetProfile(5)->GetLabel(), "my eraser");
    EXPECT_EQ(stored.GetProfile(5)->GetCurve()->GetOnCurveCount(), 3);
}

} // namespace

namespace {

// Clicks the entry of the profile list.
void ClickProfile(CProfileManagerDlg& manager, int index, bool twice = false)
{
    // The point is computed from the index alone, 20 pixels below the entry's top, so it hits the
    // right entry while the list is not scrolled.
    const QPoint at(20, index * CPressureProfileList::kItemHeight + 20);
    if (twice) QTest::mouseDClick(&manager.GetList(), Qt::LeftButton, {}, at);
    else QTest::mouseClick(&manager.GetList(), Qt::LeftButton, {}, at);
}

TEST_F(PressureStudio, LoadingAProfileShowsItsCurveAndDeletingKeepsASelection)
{
    // This runs on the profile manager when the load command opens it. An ASSERT in here leaves
    // just this lambda, and the test body goes on.
    pickProfile = [](CProfileManagerDlg& manager) {
        CPressureProfileList& list = manager.GetList();
        ASSERT_EQ(list.GetCount(), 5);
        EXPECT_FALSE(manager.GetDlgItem(CProfileManagerDlg::IDC_DELETE)->GetWidget()->isEnabled());
        const QImage drawn = list.grab().toImage();
        int dark = 0;
        // One pixel row, 30 pixels below the second entry's top, is scanned for anything darker
        // than mid grey.
        for (int x = 0; x < drawn.width(); ++x) dark += qGray(drawn.pixel(x, CPressureProfileList::kItemHeight + 30)) < 128;
        EXPECT_GT(dark, 0) << "the second profile's curve or label is drawn";
        ClickProfile(manager, 4);
        // Entry 4 is the last of five, so the selection has to fall back to 3. Entry 2, loaded
        // next, keeps its index because the deletion came after it.
        manager.SendMessage(WM_COMMAND, CProfileManagerDlg::IDC_DELETE, 0);
        EXPECT_EQ(list.GetCount(), 4);
        EXPECT_EQ(list.GetCurSel(), 3) << "the new last entry";
        ClickProfile(manager, 2, true); // a double click loads
    };
    Run(
        [&](CPressureStudioDlg& dialog) {
            Pen(1, 10);
            dialog.SendMessage(WM_COMMAND, CPressureStudioDlg::IDC_LOAD, 0);
            const O2DCurve& shown = dialog.GetProfileView().GetCurve();
            EXPECT_EQ(shown, *GetResponseProfileTable().GetProfile(2)->GetCurve());
        },
        IDOK);
    CPressureInputResponseProfileTable stored;
    stored.LoadDefaultConfiguration();
    EXPECT_EQ(stored.GetProfileCount(), 4) << "the deletion was written at once";
    ASSERT_NE(input->GetPressureCurves()->GetCurve(1), nullptr);
    EXPECT_EQ(input->GetPressureCurves()->GetCurve(1)->GetPoint(3), CPoint(4500, 1500)) << "the third default, loaded";
}

// The arguments are the deleted index and the number of entries left. The three cases fit the
// smaller of the index and the count minus one: (1, 4) stays 1, (4, 4) gives 3 and (0, 0) gives
// -1.
TEST(ProfileManager, DeletingChoosesTheNextOrTheNewLastEntry)
{
    EXPECT_EQ(CProfileManagerDlg::SelectionAfterDelete(1, 4), 1);
    EXPECT_EQ(CProfileManagerDlg::SelectionAfterDelete(4, 4), 3);
    EXPECT_EQ(CProfileManagerDlg::SelectionAfterDelete(0, 0), -1) << "the only one went";
}

} // namespace
