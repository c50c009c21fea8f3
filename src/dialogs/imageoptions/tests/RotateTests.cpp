// The Rotate dialog's angle: presets and custom angles in either direction become the
// anti-clockwise angle the command turns by; the targets the document cannot offer are off.
#include "src/dialogs/imageoptions/ImageOptionDlgs.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"

#include <gtest/gtest.h>

TEST(RotateModel, PresetsAndCustomAnglesBecomeAntiClockwiseAngles)
{
    struct Case {
        double given;
        RotateModel::Preset preset;
        RotateModel::Direction direction;
        double expected;
    } cases[] = {
        {0, RotateModel::Turn180, RotateModel::Clockwise, 180},
        {0, RotateModel::Turn90, RotateModel::Clockwise, 270},
        {30, RotateModel::Custom, RotateModel::AntiClockwise, 30},
        {30, RotateModel::Custom, RotateModel::Clockwise, 330},
    };
    for (const Case& c : cases) {
        RotateModel model;
        // Open derives the preset and resets the direction, so the case's own choices must be
        // assigned after it or they would be overwritten.
        model.Open(c.given);
        model.preset = c.preset;
        model.direction = c.direction;
        EXPECT_EQ(model.Result(), c.expected) << c.given << " " << c.preset;
    }
    RotateModel opened;
    opened.Open(270);
    EXPECT_EQ(opened.preset, RotateModel::Turn270);
    EXPECT_EQ(opened.direction, RotateModel::AntiClockwise);
}

TEST(RotateDlg, WithoutSelectionOrPathThoseTargetsAreOffAndTypingChoosesCustom)
{
    CRotateDlg::InstallTemplates();
    CTavrinDoc doc;
    CRotateDlg dialog(doc);
    dialog.m_angle = 90;
    // The hook stands in for the user while DoModal runs: it checks the controls, edits them and
    // presses OK.
    CDialog::SetRunHook([](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(CRotateDlg::IDC_TARGETS[2])->GetWidget()->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(CRotateDlg::IDC_TARGETS[3])->GetWidget()->isEnabled());
        CWnd* edit = d.GetDlgItem(CRotateDlg::IDC_ANGLE);
        edit->SetWindowText("45");
        // The notification is sent by hand with the edit as its source, so the dialog's handler
        // for a typed angle runs.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CRotateDlg::IDC_ANGLE), EN_VALUECHANGED), LPARAM(edit));
        dynamic_cast<CButton&>(*d.GetDlgItem(CRotateDlg::IDC_ANTICLOCKWISE)).SetCheck(BST_UNCHECKED);
        dynamic_cast<CButton&>(*d.GetDlgItem(CRotateDlg::IDC_CLOCKWISE)).SetCheck(BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The hook is shared by the whole class, so it is cleared to keep this test's steps out of
    // later dialogs.
    CDialog::SetRunHook({});
    // The typed 45 turned clockwise gives 360 - 45 = 315. Had the preset stayed at the opening 90,
    // the result would be 270.
    EXPECT_EQ(dialog.m_angle, 315);
    EXPECT_EQ(dialog.m_target, 0);
}
