// The modify-selection dialogs offscreen: slider moves wait for the pause before one preview
// starts, the pause's end starts it by itself, "Overlay" enables "Options", and OK leaves the
// selection as it was.
#include "src/dialogs/modifyselection/ModifySelectionDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a 40 by 40 document with a 20 by 20 square selected, whose first pixel is (10,
// 10) and last (29, 29).
struct ModifySelectionDlgTest : ::testing::Test {
    CTavrinDoc doc;
    ModifySelectionDlgTest()
    {
        CModifySelectionDlg::InstallTemplates();
        doc.SetSize(CSize(40, 40));
        auto region = std::make_unique<CRegion>();
        region->Create(CRect(10, 10, 30, 30), 255, 8);
        doc.SetSelectionRegion(std::move(region));
    }
    // The run hook belongs to CDialog as a whole and would outlast the test. One of the hooks
    // below refers to locals of its test, so it must not stay installed.
    ~ModifySelectionDlgTest() override { CDialog::SetRunHook({}); }
    // Sets the position and sends WM_HSCROLL with the slider in LPARAM, as Windows does for a
    // drag. The cast to a reference throws if the id belongs to another kind of control.
    static void Slide(CDialog& d, UINT id, int position)
    {
        auto& slider = dynamic_cast<CSliderCtrl&>(*d.GetDlgItem(id));
        slider.SetPos(position);
        d.SendMessage(WM_HSCROLL, 0, LPARAM(&slider));
    }
};

} // namespace

TEST_F(ModifySelectionDlgTest, TwoMovesBeforeThePauseStartOnePreviewAndOverlayEnablesOptions)
{
    CModifySelectionDlg dialog(&doc, nullptr);
    CDialog::SetRunHook([](CDialog& d) {
        auto& modify = dynamic_cast<CModifySelectionDlg&>(d);
        EXPECT_EQ(modify.GetPreview()->GetWorkerCount(), 0u) << "all zero: no worker";
        Slide(d, CModifySelectionDlg::IDC_EXPAND_SLIDER, 102); // -100 to 100: position 102 is 2
        Slide(d, CModifySelectionDlg::IDC_SMOOTH_SLIDER, 3);
        EXPECT_EQ(modify.GetPreview()->GetWorkerCount(), 0u) << "nothing starts before the pause";
        // Calling the timer's handler directly ends the pause without waiting, and the two moves
        // together give one worker.
        modify.OnPreviewTimer();
        EXPECT_EQ(modify.GetPreview()->GetWorkerCount(), 1u);
        auto& styles = dynamic_cast<CComboBox&>(*d.GetDlgItem(CModifySelectionDlgBase::IDC_PREVIEW_STYLE));
        // In Windows a selection made by code sends no CBN_SELCHANGE, so the helper sends it and
        // then reports whether the Options button is enabled.
        const auto choose = [&](int index) {
            styles.SetCurSel(index);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CModifySelectionDlgBase::IDC_PREVIEW_STYLE), CBN_SELCHANGE), LPARAM(&styles));
            return d.GetDlgItem(CModifySelectionDlgBase::IDC_OPTIONS)->GetWidget()->isEnabled();
        };
        EXPECT_TRUE(choose(1));
        EXPECT_FALSE(choose(3));
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The chosen amounts stay in the dialog's members for the caller to read after OK.
    EXPECT_EQ(dialog.m_smooth, 3);
    EXPECT_EQ(dialog.m_expand, 2);
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(10, 10, 30, 30)) << "the command applies the change";
}

TEST_F(ModifySelectionDlgTest, ThePauseAfterAMoveShowsThePreviewByItself)
{
    CModifySelectionDlg dialog(&doc, nullptr);
    // Two pixels left of the square, on its middle row.
    const auto selectedLeftOfTheSquare = [this] { return doc.GetSelectionRegion()->GetValueAt(CPoint(8, 20)) != 0; };
    bool atOnce = true, afterThePause = false;
    CDialog::SetRunHook([&](CDialog& d) {
        // Expanding by 2 moves the square's left edge from 10 to 8, which is just enough to take
        // in the tested pixel.
        Slide(d, CModifySelectionDlg::IDC_EXPAND_SLIDER, 102); // expand by 2
        atOnce = selectedLeftOfTheSquare();
        // Runs the event loop until the pixel is selected, so the timer and the worker's notice
        // arrive by themselves, with no direct call to the handler.
        ProcessEventsUntil(selectedLeftOfTheSquare);
        afterThePause = selectedLeftOfTheSquare();
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(atOnce);
    EXPECT_TRUE(afterThePause);
    EXPECT_FALSE(selectedLeftOfTheSquare()) << "OK leaves the selection as it was";
}
