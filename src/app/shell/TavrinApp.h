#pragma once
// CTavrinApp: the program's application object. InitInstance takes the single-instance
// guard, reads the command line, sets up the registry and user folders, creates the main
// window with its keyboard contexts and shows it; ExitInstance undoes exactly what start-up
// brought up, so a start that ended early saves and releases nothing.
#include "platform/common/OCMessage.h"
#include "platform/regression/RegressionApp.h"
#include "platform/ui/WinApp.h"
#include "src/app/shell/InstallEntries.h"
#include "src/app/shell/MenuListItems.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CCmdUI;
class CDialog;
class CDocParams;
class CDocumentDialogs;
class CDocumentWindows;
class CMainFrame;
class CTabletInput;
class CTavrinDoc;
class CTavrinDocTemplate;

class CTavrinApp : public OndixRegressionApp::RegressionWinApp {
public:
    CTavrinApp();
    ~CTavrinApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    // Each changed document is offered for saving before the main window closes.
    bool SaveAllModified() override;
    // The framework's idle work; once it wants no more, one step of the active view's selection
    // outline.
    bool OnIdle(LONG lCount) override;

    // The documents and their windows; null before the main window exists.
    CTavrinDocTemplate* GetDocTemplate() const { return m_docTemplate.get(); }
    CDocumentWindows* GetDocumentWindows() const { return m_documentWindows.get(); }
    // Makes a new document from the parameters and shows it in a window; null when it failed.
    CTavrinDoc* OpenNewDocumentWindow(const CDocParams& params, const std::string& title = {});
    // Opens the file in a new document window, as File Open does; false when it could not be
    // opened (the reason has been reported) or before the main window exists.
    bool OpenDocumentFile(const std::filesystem::path& path);

    // --- Services for scripts and automation ---
    // A new document from the pending new-document parameters (else the New Image dialog), in a
    // window when visible; null when none was made.
    CTavrinDoc* CreateNewDocument(bool visible);
    // The file as a document, in a window when visible; null for an empty path or a file that
    // did not open (the reason has been reported).
    CTavrinDoc* OpenDocument(const std::filesystem::path& path, bool visible);
    // Stamps every open document with the scripts' lock value.
    void SetDocumentsLock(DWORD lock);
    // The program's folder followed by the installation's mapping table ("Misc", "MappingTable").
    std::string GetMappingTablePath() const;

    // Context help (1) opens the topic's help page, index (3) and finder (11) the index page.
    void WinHelp(DWORD_PTR data, UINT command) override;
    const std::vector<BrowseMenuEntry>& GetBrowseMenus() const { return m_browseMenus; }
    const std::vector<WebSiteEntry>& GetWebSites() const { return m_webSites; }

    // True once after a hand-over ("ipc") start: the first File New asks here and, when
    // told true, does nothing.
    bool ConsumeHandOverStart();
    // The number of processors the system reports, at least 1.
    int GetProcessorCount() const { return m_nProcessors; }
    // The desktop session ends: the open documents are listed, and the changed ones copied,
    // for the next start. The documents stay open, since the end may still be cancelled.
    void SaveRestartData();
    // Reopens what the end of the last session kept; true when something was reopened or
    // tried, so the start opens nothing else. Problems are reported to the user.
    bool ReloadRestartData();
    // The start-up wizard while it shows, else null: the main window's close and the end of
    // the desktop session end it as its Close button does.
    const CDialog* GetShownStartupWizard() const { return m_shownWizard; }
    void CloseStartupWizard();

    // Tablet input: the pen's packets, its cursor and pressure, the response curves and the
    // tablet's controls; null before the main window is shown.
    CTabletInput* GetTabletInput() const { return m_tabletInput.get(); }

    // Tab, pressed outside dialogs and without Ctrl, shows or hides all bars of the main
    // window and is swallowed (answers 0); every other key passes (answers 1).
    int HandleHookedKey(int virtualKey, int repeatCount, unsigned short keyFlagsHigh);

    // --- The script host (started by "-Regression") ---
    void RegisterBindings(OndixRegression::LuaManager& manager) override;
    std::unique_ptr<OndixRegressionApp::RegressionStateCaddy> CreateStateCaddy(OndixRegression::ScriptCore& core) override;
    void SetAssertHook(OndixRegression::RegressionAssertHook* hook) override;

protected:
    // Builds the main frame from its resources; false when that fails.
    virtual bool LoadMainFrame(CMainFrame& frame);

private:
    void InitRegistryAndFolders();
    // Asks the desktop session to start the program again, with this command line.
    void RegisterForRestart();
    bool CreateMainWindow();
    // Opens each file of the command line in turn; false when none of them opened.
    bool OpenCommandLineFiles(const std::vector<std::string>& files);
    void WarnOfFewColours();
    void OnFileNew();
    void OnFileNewFromWizard();
    void ShowStartupWizard();
    // A message of code without windows, shown through the template's prompts on the UI thread.
    void ShowMessage(OCMessageKind kind, const std::string& text);
    void LoadRecentFileList();
    void OnOpenRecentFile(UINT nID);
    // The installation's browse entries and web sites, shown by the File and Help menus' lists.
    void LoadInstallEntries();
    void OnWebSite(UINT nID);
    // The browse entries are shown and enabled but do nothing here.
    void OnBrowseEntry(UINT) {}
    void OnCheckForUpdates();
    // Finds the plug-ins of the plug-in folder and gives the plug-in menu their catalogue
    // (TavrinAppPlugins.cpp).
    void LoadPlugins(const std::filesystem::path& programFolder);
    void UnloadPlugins();
    void OnAppAbout();
    // Opens the tablet context for the shown main window, over Qt's tablet events unless a
    // tablet backend is installed already.
    void StartTabletInput();
    void OnRegressionNotify() override {}

    bool m_bHandOverStart = false;
    int m_nProcessors;
    // Start-up was refused, or the main frame failed to load: exit saves no preferences.
    bool m_bStartupAborted = false;
    // The idle rounds began with the command-state update (input, a message, a document
    // change), so the studio tabs update their controls once in them; a timer's tick alone
    // changes nothing they show.
    bool m_tabsStale = true;
    // What start-up has brought up.
    bool m_bRegistryReady = false;
    bool m_bPreferencesLoaded = false;
    bool m_bAcceleratorsReady = false;
    // Destroyed after the main window, whose document windows show the template's documents.
    std::unique_ptr<CDocumentDialogs> m_documentDialogs;
    std::unique_ptr<CTavrinDocTemplate> m_docTemplate;
    std::unique_ptr<CDocumentWindows> m_documentWindows;
    std::vector<BrowseMenuEntry> m_browseMenus;
    std::vector<WebSiteEntry> m_webSites;
    PluginCatalogue m_pluginCatalogue;
    std::unique_ptr<CTabletInput> m_tabletInput;
    CDialog* m_shownWizard = nullptr; // the wizard on the stack of ShowStartupWizard

    DECLARE_MESSAGE_MAP()
};

CTavrinApp* GetTavrinApp();
