#pragma once
// The pressure dialog opened as the user opens it, with the Standard toolbar's button; the test
// acts inside the dialog, which then closes with OK.
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/dialogs/pressurestudio/PressureStudioDlg.h"

#include <QAction>

#include <functional>

#include <gtest/gtest.h>

inline void OpenPressureDialog(CMainFrame& frame, const std::function<void(CPressureStudioDlg&)>& act)
{
    bool shown = false;
    CDialog::SetRunHook([&](CDialog& opened) {
        auto& dialog = dynamic_cast<CPressureStudioDlg&>(opened);
        shown = true;
        act(dialog);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    CXTPToolBar* standard = frame.GetCommandBars()->GetToolBar(kStandardBarId);
    standard->UpdateCmdUI();
    CXTPControl* button = standard->GetControls()->FindControl(12693);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetAction()->isEnabled());
    button->GetAction()->trigger();
    CDialog::SetRunHook({});
    ASSERT_TRUE(shown);
}
