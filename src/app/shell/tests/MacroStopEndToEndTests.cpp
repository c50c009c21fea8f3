// A macro played in the running program, offscreen, reaches its stop step: the stop dialog
// shows the message with "Stop" only, and Stop ends the playback there.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/edit/macro/MacroCmds.h"
#include "src/dialogs/macrostop/PauseMacroCmdDlg.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"

#include <gtest/gtest.h>

namespace {
struct MacroStopEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(10, 10), qRgb(1, 1, 1)); }
};
} // namespace

TEST_F(MacroStopEndToEnd, AStopWithoutAllowContinueShowsOnlyStopAndStopsThePlayback)
{
    MacroSteps macro{"Check", {}};
    macro.steps.emplace_back(new CPauseMacroCmd("Look at the sky", false));
    int shown = 0;
    CDialog::SetRunHook([&shown](CDialog& d) {
        ++shown;
        ASSERT_TRUE(dynamic_cast<CPauseMacroCmdDlg*>(&d));
        EXPECT_EQ(d.GetDlgItemText(CPauseMacroCmdDlg::IDC_MESSAGE), "Look at the sky");
        EXPECT_FALSE(d.GetDlgItem(CPauseMacroCmdDlg::kContinue)->GetWidget()->isVisible());
        d.SendMessage(WM_COMMAND, CPauseMacroCmdDlg::kStop, 0);
    });
    Kernel::CPtr<CCmd> play(new CPlayMacroCmd(&macro, nullptr));
    play->SetDocument(Active());
    CmdSession session(Active());
    EXPECT_EQ(session.Execute(play), CmdResult::MacroPause);
    EXPECT_EQ(shown, 1);
}
