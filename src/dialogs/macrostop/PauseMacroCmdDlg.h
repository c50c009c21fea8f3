#pragma once
// CPauseMacroCmdDlg: what a macro's stop step shows while the macro plays: its message with
// "Stop" and, only when the step allows it, "Continue". DoModal answers 1 (Stop) or
// 2 (Continue).
#include "src/dialogs/base/LXBaseDialog.h"

#include <string>

class CPauseMacroCmdDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1083;
    static constexpr UINT IDC_MESSAGE = 1986;
    static constexpr int kStop = 1;
    static constexpr int kContinue = 2;

    CPauseMacroCmdDlg();
    static void InstallTemplates();

    std::string m_message;
    bool m_allowContinue = false;

protected:
    BOOL OnInitDialog() override;
};

// Makes the macro's stop step show this dialog.
void RegisterPauseMacroDialog();
