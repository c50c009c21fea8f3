#pragma once
// CSnapgrabOptionsDlg: how screen captures are taken: what is captured, the hot key that takes
// one, an optional delay and whether the cursor is included (not for a selected area). OK
// keeps the choice; "Capture Now" keeps it too and closes with IDC_CAPTURE_NOW, so that the
// capture is armed.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"

class CSnapgrabOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1134;
    static constexpr UINT IDC_MODES[] = {2055, 2056, 2057, 2058, 2059};
    static constexpr UINT IDC_HOT_KEY = 2062;
    static constexpr UINT IDC_DELAY_ON = 1337;
    static constexpr UINT IDC_DELAY = 2063;
    static constexpr UINT IDC_CURSOR = 1177;
    static constexpr UINT IDC_CAPTURE_NOW = 2072;
    static constexpr int kSelectedArea = 4;

    explicit CSnapgrabOptionsDlg(QWidget* parent = nullptr);
    static void InstallTemplates();

    // In: the current settings; out on OK and Capture Now: the user's. The hot key is a
    // virtual-key code (F1 112 to F11 122).
    int m_mode = 0;
    int m_hotKey = 122;
    int m_delayOn = 0;
    int m_delay = 5;
    int m_cursor = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnHotKeyChosen();
    void OnCaptureNow();
    void UpdateControls();
    DECLARE_MESSAGE_MAP()

    CEditUnit m_delayEdit;
};

// Runs the dialog on the preferences' capture settings and stores them back on OK and Capture
// Now; true for Capture Now.
bool RunScreenCaptureOptions(QWidget* parent);
