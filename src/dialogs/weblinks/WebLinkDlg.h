#pragma once
// The link dialogs of web hotspots (CImageMapDlg, "Image Map") and slice cells (CImageSliceDlg,
// "Image Slice"): an alternative text and a URL typed or chosen from the addresses used before,
// and Help, which opens the dialog's help topic.
#include "src/dialogs/base/LXBaseDialog.h"

#include <string>
#include <vector>

class CWebLinkDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDC_ALT_TEXT = 4195;
    static constexpr UINT IDC_URL = 4192;
    static constexpr UINT IDC_HELP_BUTTON = 1219;

    // The history the URL list shows and keeps up to date (null: none).
    void SetUrlHistory(std::vector<std::string>* history) { m_history = history; }
    // The URL to show; it moves to the front of the history.
    void SetUrl(const std::string& url);

    std::string m_url;
    std::string m_altText;

protected:
    CWebLinkDlg(UINT templateId, DWORD_PTR helpTopic) : CLXBaseDialog(templateId), m_helpTopic(helpTopic) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    std::vector<std::string>* m_history = nullptr;
    DWORD_PTR m_helpTopic;
};

class CImageMapDlg : public CWebLinkDlg {
public:
    static constexpr UINT IDD = 1204;
    static constexpr DWORD_PTR kHelpTopic = 80;
    CImageMapDlg() : CWebLinkDlg(IDD, kHelpTopic) {}
};

class CImageSliceDlg : public CWebLinkDlg {
public:
    static constexpr UINT IDD = 1205;
    static constexpr DWORD_PTR kHelpTopic = 54;
    CImageSliceDlg() : CWebLinkDlg(IDD, kHelpTopic) {}
};

// Makes the hotspot and slice link commands open these dialogs over the program's history.
void RegisterWebLinkDialogs();
