#pragma once
// CVersionCompatWarningDlg: asked before a save overwrites a file of the older native format,
// which the older program could no longer read: Overwrite (IDOK), Save to New File
// (IDC_SAVE_TO_NEW_FILE) or Cancel.
#include "platform/ui/dialog/Dialog.h"
#include "src/lifecycle/DocumentPrompts.h"

class CVersionCompatWarningDlg : public CDialog {
public:
    static constexpr UINT IDD = 1463;
    static constexpr UINT IDC_TEXT = 2658;
    static constexpr UINT IDC_SAVE_TO_NEW_FILE = 2659;

    explicit CVersionCompatWarningDlg(QWidget* parent = nullptr);
    static void InstallTemplates();
    // The dialog's result as the save's answer.
    static OlderFormatAnswer Answer(int result);

protected:
    BOOL OnInitDialog() override;

private:
    void OnSaveToNewFile() { EndDialog(IDC_SAVE_TO_NEW_FILE); }
    DECLARE_MESSAGE_MAP()
};

// Makes the native save over an older file ask through the dialog.
void RegisterVersionCompatWarningDialog();
