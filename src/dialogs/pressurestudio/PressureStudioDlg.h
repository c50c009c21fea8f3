#pragma once
// CPressureStudioDlg: the pressure dialog. It shows the tablet, the pen end in use and its
// pressure (as a percentage and a bar), and the response curve of that pen end in a curve view the user edits; Reset
// Profile puts the curve back to the straight line, Save keeps it as a profile and Load takes one, the test pad shows strokes as the tools
// would get them and calibrates the curve's low or high end from soft or firm strokes, and
// "Enable Pressure Input" switches tablet pressure on or off for all tools. While it is open it takes every tablet packet, so the pen
// drives its displays and not the tools. Its first page holds the test pad; each tablet has a
// functions page where its express keys, touch rings and strips get their functions. OK hands
// the curves, the switch and the functions to the program.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/pressurestudio/PressureBarWnd.h"
#include "src/dialogs/pressurestudio/PressureFunctionsWnd.h"
#include "src/dialogs/pressurestudio/PressureStudioModel.h"
#include "src/dialogs/pressurestudio/PressureTestWnd.h"
#include "src/dialogs/pressurestudio/ProfileWnd.h"
#include "src/tablet/TabletInput.h"

class QTabBar;

class CPressureStudioDlg : public CLXBaseDialog, public ITabletPacketInterceptor {
public:
    static constexpr UINT IDD = 1452;
    static constexpr UINT IDC_TABLET_NAME = 2419;
    static constexpr UINT IDC_DEVICE_NAME = 2420;
    static constexpr UINT IDC_PRESSURE = 2421;
    static constexpr UINT IDC_PRESSURE_LABEL = 2422;
    static constexpr UINT IDC_PRESSURE_BAR = 2423;
    static constexpr UINT IDC_TABS = 2429;
    static constexpr UINT IDC_FUNCTIONS = 2433;
    static constexpr UINT IDC_CALIBRATE_LABEL = 2434;
    static constexpr UINT IDC_DEFINE_LABEL = 2440;
    static constexpr UINT IDC_PROFILE = 2424;
    static constexpr UINT IDC_ENABLE_PRESSURE = 2443;
    static constexpr UINT IDC_LOAD = 2446;
    static constexpr UINT IDC_SAVE = 2447;
    static constexpr UINT IDC_RESET = 2448;
    static constexpr UINT IDC_TEST_PAD = 2425;
    static constexpr UINT IDC_HINT = 2441;
    static constexpr UINT IDC_DISABLE_NOTE = 2445;
    static constexpr UINT IDC_SOFT_STROKES = 2455;
    static constexpr UINT IDC_FIRM_STROKES = 2456;
    static constexpr UINT IDC_ACCEPT = 2457;
    static constexpr UINT IDC_CANCEL_CALIBRATION = 2458;

    // Works on the program's tablet input (none: no tablet).
    CPressureStudioDlg(CTabletInput* input, QWidget* parent = nullptr);
    ~CPressureStudioDlg() override;
    static void InstallTemplates();

    CProfileWnd& GetProfileView() { return m_view; }
    CPressureTestWnd& GetTestPad() { return m_pad; }
    CPressureFunctionsWnd& GetFunctionsPage() { return m_functions; }
    CPressureBarWnd& GetPressureBar() { return m_bar; }
    // Page 0 "Pressure Setup", then one functions page per tablet.
    QTabBar* GetTabs() const { return m_tabs; }
    void SetFunctionsModified() { m_functionsModified = true; }
    // The pen's pressure from 0 to 1; full while the pen is away.
    double GetRawPressure() const;
    // The raw pressure through the shown curve, in the view's range.
    double GetResponsePressure() const;
    int GetCurrentCursor() const { return m_model.GetCurrentCursor(); }

    LRESULT OnTabletPacket(UINT serial, HCTX context) override;
    LRESULT OnTabletPacketExt(UINT serial, HCTX context) override;
    // A pen that goes away leaves no pressure shown.
    void OnTabletProximity(bool entering) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnResetProfile();
    void OnSaveProfile();
    void OnLoadProfile();
    void OnSoftStrokes() { StartCalibration(true); }
    void OnFirmStrokes() { StartCalibration(false); }
    void OnAcceptCalibration() { EndCalibration(true); }
    void OnCancelCalibration() { EndCalibration(false); }
    void StartCalibration(bool lower);
    void EndCalibration(bool apply);
    void EnableItem(UINT id, bool enable);
    void ShowItem(UINT id, bool show);
    void OnTabChanged(int page);
    void AddTabs();
    // The colour of the pen end in use on the test pad.
    QColor PenColour() const;
    void OnCursorChanged(int cursor);
    void ShowPressure(int pressure);
    DECLARE_MESSAGE_MAP()

    CTabletInput* m_input;
    CPressureStudioModel m_model;
    CProfileWnd m_view;
    CPressureTestWnd m_pad;
    CPressureFunctionsWnd m_functions;
    CPressureBarWnd m_bar;
    QTabBar* m_tabs = nullptr;
    int m_lastPressure = 0;
    bool m_pressureAvailable = false;
    bool m_functionsModified = false;
};

// Makes the pressure input command open the dialog over the main window.
void RegisterPressureStudioDialog();
