#pragma once
// CMacroOptionsDlg: "Macro Options", where a macro gets its name; it opens titled "New Macro"
// for a new one. Help opens the macro options' help page.
#include "src/dialogs/base/LXBaseDialog.h"

#include <string>

class CMacroOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 132;
    static constexpr UINT IDC_NAME = 1880;
    static constexpr UINT IDC_HELP_BUTTON = 1219;
    static constexpr UINT kHelpTopic = 125;

    explicit CMacroOptionsDlg(QWidget* parent = nullptr);
    static void InstallTemplates();

    // The window title instead of the template's; empty keeps "Macro Options".
    std::string m_caption;
    std::string m_name;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
