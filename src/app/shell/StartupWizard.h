#pragma once
// CStartupWizard: the start-up dialog that offers the first step of the work: a recent file or
// others to open, a new image or animation through the New Image dialog, the workspace
// profile, the tutorial panel and the choice to show the wizard next time. Acquire chooses the
// scanner source and hands the acquisition to the main window; HDR Photo Merge stays disabled
// until that command exists; neither the organiser nor the sibling program is installed here.
// DoModal answers IDOK when a new image was set up (its parameters in m_newDocParams), else
// IDCANCEL (also after files were opened or an acquisition was started).
#include "platform/ui/dialog/Dialog.h"
#include "src/app/shell/StartupWizardProfiles.h"
#include "src/document/params/DocParams.h"

#include <functional>
#include <vector>

class COpenRecentListCtrl;

class CStartupWizard : public CDialog {
public:
    static constexpr UINT IDD = 381;
    static constexpr UINT IDC_NEW_IMAGE = 1220;
    static constexpr UINT IDC_NEW_ANIMATION = 1284;
    static constexpr UINT IDC_ACQUIRE = 1285;
    static constexpr UINT IDC_HDR = 1287;
    static constexpr UINT IDC_ORGANIZER = 1221;
    static constexpr UINT IDC_USE_NEXT_TIME = 1177;
    static constexpr UINT IDC_PROFILE = 2235;
    static constexpr UINT IDC_TUTORIAL = 2179;
    static constexpr UINT IDC_RECENT = 2178;

    explicit CStartupWizard(QWidget* parent = nullptr);
    static void InstallTemplates();

    // The use-the-wizard-next-time box, from the preference "Startup Wizard".
    int m_useNextTime = 1;
    CDocParams m_newDocParams;
    // Applies a chosen profile: an empty path means the default layout.
    std::function<void(const std::filesystem::path& profile)> applyProfile;
    // Opens a file in a window; false when it did not open.
    std::function<bool(const std::filesystem::path& file)> openFile;
    // The files the user chooses to open (none when the choice is cancelled).
    std::function<std::vector<std::filesystem::path>()> chooseFiles;
    // Takes a file out of the recent-file history.
    std::function<void(const std::filesystem::path& file)> forgetRecent;
    // Lets the user choose the scanner source; false when there is none or it was not chosen.
    std::function<bool()> selectSource;
    // Asks for the acquisition from the chosen source, to run after the wizard has closed.
    std::function<void()> acquire;
    // Asks for HDR Photo Merge, to run after the wizard has closed.
    std::function<void()> hdrMerge;

    // The recent list's entries: its first row chooses other files, the others open theirs.
    void OnRecentActivated(int row);

protected:
    BOOL OnInitDialog() override;
    int RunModalLoop() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

private:
    void OnNewImage() { NewImage(0); }
    void OnHdrMerge();
    void OnNewAnimation() { NewImage(1); }
    void NewImage(int animation);
    void OnAcquire();
    void LaunchOrganizer();
    void OnProfileSelected();
    void StoreUseNextTime();
    void OnOpenOtherFiles();
    void OnOpenRecentFile(const std::filesystem::path& file);
    DECLARE_MESSAGE_MAP()

    std::vector<WizardProfile> m_profiles;
    COpenRecentListCtrl* m_recent = nullptr; // a child window
};
