#pragma once
// CBatchDlg: File > Batch's dialog: the folder whose pictures are processed, the folder the
// results go to (empty: over the originals), and an optional new size or resolution. Each file
// is saved in its own format.
#include "src/commands/file/commands/BatchCmd.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"

#include <string>

class CBatchDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1019;
    static constexpr UINT IDC_SOURCE = 1020;
    static constexpr UINT IDC_DESTINATION = 1021;
    static constexpr UINT IDC_RESIZE = 1022;
    static constexpr UINT IDC_WIDTH = 1023;
    static constexpr UINT IDC_HEIGHT = 1024;
    static constexpr UINT IDC_RESOLUTION = 1025;
    static constexpr UINT IDC_KEEP_PROPORTIONS = 1026;

    CBatchDlg();
    static void InstallTemplates();

    // In: the proposed settings; out on OK: the user's.
    BatchSettings m_settings;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The size fields apply only when resizing.
    void UpdateSizeControls();
    DECLARE_MESSAGE_MAP()

    std::string m_source;
    std::string m_destination;
    int m_resize = 0;
    int m_keepProportions = 1;
    CEditUnit m_widthEdit;
    CEditUnit m_heightEdit;
    CEditUnit m_resolutionEdit;
};

// Makes File > Batch open this dialog.
void RegisterBatchDialog();
