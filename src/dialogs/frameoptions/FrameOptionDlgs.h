#pragma once
// The dialogs of two animation frame commands: Unify Layer (which attributes of the active
// layer every frame, or every selected frame, takes over) and Tween (which attributes change
// over how many new frames, towards the next or the previous frame, for one layer or all).
// Each is filled from its command, and gives its values back to it on OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"

class CTweenFramesCmd;
class CUnifyLayerAcrossFramesCmd;

class CUnifyLayerDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1108;
    static constexpr UINT IDC_POSITION = 1004;
    static constexpr UINT IDC_OPACITY = 1027;
    static constexpr UINT IDC_BLEND_MODE = 1003;
    static constexpr UINT IDC_VISIBILITY = 2030;
    static constexpr UINT IDC_EFFECTS = 1182;
    static constexpr UINT IDC_ALL_FRAMES = 2027;
    static constexpr UINT IDC_SELECTED_FRAMES = 2026;

    explicit CUnifyLayerDlg(CUnifyLayerAcrossFramesCmd& command);
    static void InstallTemplates();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CUnifyLayerAcrossFramesCmd& m_command;
    int m_checks[5] = {1, 1, 1, 1, 1};
};

class CTweenDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 993;
    static constexpr UINT IDC_POSITION = 1004;
    static constexpr UINT IDC_OPACITY = 1027;
    static constexpr UINT IDC_EFFECTS = 1177;
    static constexpr UINT IDC_FRAMES = 1874;
    static constexpr UINT IDC_FRAMES_SPIN = 1875;
    static constexpr UINT IDC_TWEEN_WITH = 1876;
    static constexpr UINT IDC_SELECTED_LAYER = 1908;
    static constexpr UINT IDC_ALL_LAYERS = 1909;

    explicit CTweenDlg(CTweenFramesCmd& command);
    static void InstallTemplates();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CTweenFramesCmd& m_command;
    int m_checks[3] = {0, 0, 0};
    int m_frames = 5;
    CEditUnit m_framesEdit;
};

// Makes the unify-layer and tween commands open these dialogs.
void RegisterFrameOptionDialogs();
