#pragma once
// CPressureStudioDlg: the pressure dialog. It shows the tablet, the pen end in use and its
// pressure, and the response curve of that pen end in a curve view the user edits; Reset
// Profile puts the curve back to the straight line and "Enable Pressure Input" switches tablet
// pressure on or off for all tools. While it is open it takes every tablet packet, so the pen
// drives its displays and not the tools. OK hands the curves and the switch to the program.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/pressurestudio/PressureStudioModel.h"
#include "src/dialogs/pressurestudio/ProfileWnd.h"
#include "src/tablet/TabletInput.h"

class CPressureStudioDlg : public CLXBaseDialog, public ITabletPacketInterceptor {
public:
    static constexpr UINT IDD = 1452;
    static constexpr UINT IDC_TABLET_NAME = 2419;
    static constexpr UINT IDC_DEVICE_NAME = 2420;
    static constexpr UINT IDC_PRESSURE = 2421;
    static constexpr UINT IDC_PROFILE = 2424;
    static constexpr UINT IDC_ENABLE_PRESSURE = 2443;
    static constexpr UINT IDC_RESET = 2448;

    // Works on the program's tablet input (none: no tablet).
    CPressureStudioDlg(CTabletInput* input, QWidget* parent = nullptr);
    ~CPressureStudioDlg() override;
    static void InstallTemplates();

    CProfileWnd& GetProfileView() { return m_view; }
    int GetCurrentCursor() const { return m_model.GetCurrentCursor(); }

    LRESULT OnTabletPacket(UINT serial, HCTX context) override;
    LRESULT OnTabletPacketExt(UINT serial, HCTX context) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnResetProfile();
    void OnCursorChanged(int cursor);
    void ShowPressure(int pressure);
    DECLARE_MESSAGE_MAP()

    CTabletInput* m_input;
    CPressureStudioModel m_model;
    CProfileWnd m_view;
    int m_lastPressure = 0;
};

// Makes the pressure input command open the dialog over the main window.
void RegisterPressureStudioDialog();
