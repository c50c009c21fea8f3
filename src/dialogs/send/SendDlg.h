#pragma once
// CSendDlg: File > Send's dialog: send the document's file itself or a JPEG copy, and for the
// copy an optional limit on its longer side.
#include "src/commands/file/commands/SendByMail.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"

class CSendDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1126;
    static constexpr UINT IDC_FILE = 1127;
    static constexpr UINT IDC_COPY = 1128;
    static constexpr UINT IDC_LIMIT_SIZE = 1129;
    static constexpr UINT IDC_LIMIT = 1130;

    CSendDlg();
    static void InstallTemplates();

    // In: the proposed choice; out on OK: the user's.
    SendChoice m_choice;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The limit applies only to a copy whose size is limited.
    void UpdateLimitControls();
    void Check(UINT id, bool on);
    bool IsChecked(UINT id) const;
    DECLARE_MESSAGE_MAP()

    CEditUnit m_limitEdit;
};

// Makes File > Send open this dialog.
void RegisterSendDialog();
