#pragma once
// CPauseMacroCmdOptionsDlg: "Stop Options", where the user writes a macro stop step's message
// and chooses whether the playback may continue past it.
#include "src/dialogs/base/LXBaseDialog.h"

#include <string>

class CPauseMacroCmdOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1084;
    static constexpr UINT IDC_MESSAGE = 1987;
    static constexpr UINT IDC_ALLOW_CONTINUE = 1988;

    CPauseMacroCmdOptionsDlg();
    static void InstallTemplates();

    std::string m_message;
    int m_allowContinue = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Runs the dialog over the message and flag; true on OK, with both written back.
bool AskPauseMacroOptions(std::string& message, bool& allowContinue);
