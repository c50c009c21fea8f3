// The colour well and its Colour Selector, offscreen: what reaches the parent, selection of a
// selectable well, and Cancel after the selector pushed colours.
#include "RecordingParent.h"

#include "src/dialogs/controls/HSLColourBoxCtrl.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/ColourSelectorDlg.h"
#include "src/dialogs/galleries/GalleryDialogPrompts.h"
#include "src/galleries/testing/GalleryTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A colour well inside a parent that records the notification codes it gets. The tests click the
// well and act inside the selector through the dialog run hook.
struct ColourWellTest : ::testing::Test {
    GalleryFolders folders;
    RecordingParent parent;
    CColourRect* well = new CColourRect(&parent);
    int dialogs = 0;

    ColourWellTest()
    {
        RegisterGalleryWindows();
        SetGalleryPrompts(&folders.prompts);
        well->SetDlgCtrlID(1987);
        well->resize(20, 20);
        well->SetColour(RGB(10, 20, 30));
        // Drops whatever the setup sent, so codes holds only what the test itself causes.
        parent.codes.clear();
    }
    // The hook is static and captures this fixture, so it must not stay set once the fixture is
    // gone.
    ~ColourWellTest() override { CDialog::SetRunHook({}); }

    // Clicks the well and lets step play the user in the selector. The hook runs only if a dialog
    // does: when the click opens none, step is not called and the dialogs count stays as it was. A
    // dialog of another type makes the reference cast throw.
    void Click(std::function<void(ColourSelectorDlg&)> step)
    {
        CDialog::SetRunHook([this, step](CDialog& d) {
            ++dialogs;
            step(dynamic_cast<ColourSelectorDlg&>(d));
        });
        QTest::mouseClick(well, Qt::LeftButton, {}, QPoint(5, 5));
        CDialog::SetRunHook({});
    }
};

TEST_F(ColourWellTest, TheSameColourSendsNothingAndAFirstClickOnlySelects)
{
    well->SetColour(RGB(10, 20, 30), true);
    EXPECT_TRUE(parent.codes.empty());

    well->SetSelectable(true);
    // The step would close a selector at once; the count of 0 below shows that none was opened.
    Click([](ColourSelectorDlg& d) { d.EndDialog(IDCANCEL); });
    EXPECT_TRUE(well->IsSelected());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(parent.codes, std::vector<WORD>{BN_CLICKED});
    Click([](ColourSelectorDlg& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(dialogs, 1) << "a click on the selected well opens the selector";
}

TEST_F(ColourWellTest, TheWellFollowsTheSelectorAndCancelRestoresWithOneMoreNotification)
{
    std::size_t whilePushing = 0;
    Click([&](ColourSelectorDlg& d) {
        d.SetDlgItemText(ColourSelectorDlg::IDC_HEX, "ff8000");
        EXPECT_EQ(well->GetColour(), RGB(255, 128, 0)) << "the well shows the colour while the selector is open";
        d.SetDlgItemText(ColourSelectorDlg::IDC_RED, "0");
        EXPECT_EQ(well->GetColour(), RGB(0, 128, 0));
        // Counted just before Cancel, so the test does not depend on how many notifications the
        // two texts caused; going back to the old colour has to add exactly one.
        whilePushing = parent.codes.size();
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(well->GetColour(), RGB(10, 20, 30));
    EXPECT_EQ(parent.codes.size(), whilePushing + 1);

    parent.codes.clear();
    Click([](ColourSelectorDlg& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); });
    EXPECT_TRUE(parent.codes.empty()) << "nothing changed, nothing sent";

    Click([](ColourSelectorDlg& d) {
        d.SetDlgItemText(ColourSelectorDlg::IDC_HEX, "#0000FF");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(well->GetColour(), RGB(0, 0, 255));
}

TEST_F(ColourWellTest, TheSelectorsBoxAndRestoreReachTheTrackingWindow)
{
    Click([&](ColourSelectorDlg& d) {
        HSLColourBoxCtrl& box = *d.GetBox();
        const CRect area = box.GetBoxRect();
        // The right edge of a CRect lies outside it, so right - 1 is the last column of the box.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(area.right - 1, area.top + area.Height() / 2));
        // The conversion to int cuts the percentage off and does not round it, as the text in the
        // dialog has to do too.
        EXPECT_EQ(d.GetDlgItemText(ColourSelectorDlg::IDC_SATURATION), std::to_string(int(box.GetSaturation() * 100)));
        EXPECT_NE(well->GetColour(), RGB(10, 20, 30));
        d.SendMessage(WM_COMMAND, ColourSelectorDlg::IDC_RESTORE, 0);
        EXPECT_EQ(well->GetColour(), RGB(10, 20, 30));
        // 10, 20 and 30 are 0A, 14 and 1E in hexadecimal.
        EXPECT_EQ(d.GetDlgItemText(ColourSelectorDlg::IDC_HEX), "#0A141E");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
}

} // namespace
