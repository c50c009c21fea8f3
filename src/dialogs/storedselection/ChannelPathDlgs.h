#pragma once
// The channel and path dialogs of the Channels tab and the path commands: Channel Properties
// and Path Name (renaming a path, or naming a new one) edit one name as the Name prompt does; Selection to Path asks for the
// smoothness of the outline, a whole number from 0 to 100; Path To Selection for the feather
// radius (0 to 50), anti-aliasing and how the path's area joins the selection.
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/storedselection/StoredSelectionDlg.h"

class ChannelPropertiesDlg : public CNameDlg {
public:
    static constexpr UINT IDD = 1471;
    ChannelPropertiesDlg() : CNameDlg(IDD, IDC_NAME) {}
};

class CPathPropertiesDlg : public CNameDlg {
public:
    static constexpr UINT IDD = 711;
    static constexpr UINT IDC_PATH_NAME = 1684;
    CPathPropertiesDlg() : CNameDlg(IDD, IDC_PATH_NAME) {}
};

class CPathOptionsDlg : public CNameDlg {
public:
    static constexpr UINT IDD = 700;
    static constexpr UINT IDC_PATH_NAME = 1647;
    CPathOptionsDlg() : CNameDlg(IDD, IDC_PATH_NAME) {}
};

class CSelectionToPathDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 701;
    static constexpr UINT IDC_SMOOTHNESS = 1645;
    static constexpr UINT IDC_SMOOTHNESS_SPIN = 1648;
    static constexpr int kMaxSmoothness = 100;

    CSelectionToPathDlg();
    static void InstallTemplates();

    int m_smoothness = 50;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CEditUnit m_smoothnessEdit;
};

class CPathToSelectionDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 699;
    static constexpr UINT IDC_FEATHER = 1166;
    static constexpr UINT IDC_FEATHER_SPIN = 1646;
    static constexpr UINT IDC_ANTIALIAS = 1165;
    // The operations, in the order of their values 0 to 3.
    static constexpr UINT IDC_NEW_SELECTION = 1627, IDC_ADD_TO_SELECTION = 1628, IDC_SUBTRACT_FROM_SELECTION = 1629,
                          IDC_INTERSECT_WITH_SELECTION = 2412;
    static constexpr int kMaxFeather = 50;

    CPathToSelectionDlg();
    static void InstallTemplates();

    int m_featherRadius = 5;
    int m_antialias = 1;
    int m_operation = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CEditUnit m_featherEdit;
};

// Installs the templates and makes the channel properties, path name, new path,
// selection-to-path and path-to-selection steps of the commands open these dialogs.
void RegisterChannelPathDialogs();
