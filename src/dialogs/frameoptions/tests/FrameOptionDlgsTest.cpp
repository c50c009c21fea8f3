// The Unify Layer and Tween dialogs show their command's values and give the user's back on OK
// only.
#include "src/dialogs/frameoptions/FrameOptionDlgs.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/animation/frames/FrameContentCmds.h"
#include "src/commands/animation/frames/TweenFramesCmd.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The cast to a reference throws std::bad_cast when the item is not a CButton, so a wrong control
// type fails the test instead of passing unnoticed.
void SetChecked(CDialog& dialog, UINT id, bool on)
{
    dynamic_cast<CButton&>(*dialog.GetDlgItem(id)).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(CDialog& dialog, UINT id)
{
    return dynamic_cast<CButton&>(*dialog.GetDlgItem(id)).GetCheck() == BST_CHECKED;
}

// Runs the dialog with the user's part, then OK or Cancel.
int RunWith(CDialog& dialog, const std::function<void(CDialog&)>& user, UINT button)
{
    // The hook has to be in place before DoModal, which does not return until the dialog has
    // closed.
    CDialog::SetRunHook([&](CDialog& shown) {
        user(shown);
        // A wParam holding just the button id has a zero high word, which is BN_CLICKED, so the
        // dialog sees an ordinary click.
        shown.SendMessage(WM_COMMAND, button, 0);
    });
    const int result = int(dialog.DoModal());
    // The hook refers to this function's parameters by reference, so it must not outlive the call
    // and run for a later dialog.
    CDialog::SetRunHook({});
    return result;
}

} // namespace

TEST(FrameOptionDlgs, UnifyLayerShowsTheCommandsChoicesAndTakesTheUsersOnOkOnly)
{
    CUnifyLayerDlg::InstallTemplates();
    CUnifyLayerAcrossFramesCmd command;
    command.m_blendMode = false;
    // Cancel runs first: it must leave the command as it was, so the same opening expectations
    // hold again for the second dialog. After OK they would not.
    for (const UINT button : {UINT(IDCANCEL), UINT(IDOK)}) {
        CUnifyLayerDlg dialog(command);
        const int result = RunWith(dialog, [](CDialog& shown) {
            EXPECT_TRUE(Checked(shown, CUnifyLayerDlg::IDC_POSITION));
            EXPECT_FALSE(Checked(shown, CUnifyLayerDlg::IDC_BLEND_MODE));
            EXPECT_TRUE(Checked(shown, CUnifyLayerDlg::IDC_ALL_FRAMES));
            SetChecked(shown, CUnifyLayerDlg::IDC_POSITION, false);
            SetChecked(shown, CUnifyLayerDlg::IDC_BLEND_MODE, true);
            SetChecked(shown, CUnifyLayerDlg::IDC_SELECTED_FRAMES, true);
        }, button);
        EXPECT_EQ(result, int(button));
        // Position starts on and the user clears it, so it is still true after Cancel and false
        // after OK; the two lines below work the other way round.
        EXPECT_EQ(command.m_position, button == IDCANCEL);
        EXPECT_EQ(command.m_blendMode, button == IDOK);
        EXPECT_EQ(command.m_selectedFramesOnly, button == IDOK);
        EXPECT_TRUE(command.m_opacity && command.m_visibility && command.m_effects);
    }
}

TEST(FrameOptionDlgs, TweenShowsItsDirectionAsTheListEntryAndReadsEveryControlOnOk)
{
    CTweenDlg::InstallTemplates();
    CTweenFramesCmd command;
    command.m_direction = CTweenFramesCmd::WithPrevious;
    command.m_frameCount = 5;
    CTweenDlg dialog(command);
    const int result = RunWith(dialog, [](CDialog& shown) {
        auto& with = dynamic_cast<CComboBox&>(*shown.GetDlgItem(CTweenDlg::IDC_TWEEN_WITH));
        // A failed ASSERT_EQ leaves this lambda alone, so RunWith still sends OK and the dialog
        // closes.
        ASSERT_EQ(with.GetCount(), 2);
        EXPECT_EQ(with.GetLBText(0), "Next Frame");
        EXPECT_EQ(with.GetCurSel(), 1) << "previous frame";
        EXPECT_EQ(shown.GetDlgItemText(CTweenDlg::IDC_FRAMES), "5");
        EXPECT_TRUE(Checked(shown, CTweenDlg::IDC_SELECTED_LAYER));
        with.SetCurSel(0);
        shown.SetDlgItemText(CTweenDlg::IDC_FRAMES, "12");
        SetChecked(shown, CTweenDlg::IDC_OPACITY, true);
        SetChecked(shown, CTweenDlg::IDC_ALL_LAYERS, true);
    }, IDOK);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(command.m_direction, DWORD(CTweenFramesCmd::WithNext));
    EXPECT_EQ(command.m_frameCount, 12);
    EXPECT_TRUE(command.m_opacity);
    // The user did not touch this box, so OK must hand it back still off.
    EXPECT_FALSE(command.m_position);
    EXPECT_EQ(command.m_applyTo, CTweenFramesCmd::AllLayers);
}
