#include "src/app/shell/TavrinApp.h"
#include "src/app/shell/TavrinAppAutomation.h"
#include "src/dialogs/printstudio/PrintStudioDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/ResString.h"
#include "platform/common/instance/SingleInstance.h"
#include "platform/ui/KeyboardHook.h"
#include "platform/ui/MouseWheel.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include "platform/ui/core/Accelerators.h"
#include "src/app/shell/AcceleratorContexts.h"
#include "src/app/shell/DesktopOpen.h"
#include "src/app/shell/HelpCommandIds.h"
#include "src/app/shell/HelpPages.h"
#include "src/app/recentfiles/History.h"
#include "src/app/shell/MainAccelerators.h"
#include "src/app/shell/MainFrame.h"
#include "src/dialogs/preferences/PreferencesDlg.h"
#include "src/app/shell/ProgramRegistration.h"
#include "src/app/shell/ProgramStrings.h"
#include "src/app/shell/RestartData.h"
#include "src/app/shell/Splash.h"
#include "src/app/shell/TavrinCli.h"
#include "src/app/shell/UpdateProduct.h"
#include "src/app/shell/XTPMenuLists.h"
#include "src/document/doc/ColourManager.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/app/shell/StartupWizard.h"
#include "src/app/shell/StudioTabCommands.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/dialogs/colourmanagement/ColourManagementDlg.h"
#include "src/dialogs/publishpdf/PublishPDFSheet.h"
#include "src/dialogs/exif/ExifDlg.h"
#include "src/dialogs/exportoptimizer/RunExportOptimizer.h"
#include "src/dialogs/hdr/HdrMergeRun.h"
#include "src/dialogs/fileopen/FileOpenDialog.h"
#include "src/dialogs/newimage/NewImageRun.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/clipboard/ClipboardHooks.h"
#include "src/lifecycle/DocumentFile.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/ScannerCmds.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/undo/core/Cmd.h"
#include "src/view/childframe/DocumentDialogs.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/ActiveViewDisplay.h"
#include "src/view/docview/TavrinView.h"
#include "src/app/shell/Translation.h"
#include "src/scripting/host/ScriptHost.h"
#include "src/settings/Preferences.h"
#include "src/tablet/TabletInput.h"
#include "platform/snapgrab/SnapgrabSource.h"
#include "platform/tablet/QtTabletBackend.h"
#include "platform/tablet/XcbPadSource.h"
#include "src/settings/RegistryKeys.h"
#include "src/util/registry/RegistryAccess.h"
#include "src/util/units/UnitTable.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The single-instance guard: at most 128 files handed over, and they are handed over.
constexpr int kMaxHandOverPaths = 128;
constexpr int kHandOver = 1;
constexpr UINT IDS_NOT_HANDED_OVER = 63012;

constexpr UINT IDS_FEW_COLOURS = 545;
constexpr RegistryName kValueHelpFile{1402};     // "Directories", machine
constexpr RegistryName kValueMappingTable{361};  // "Misc", machine
// The browse entries and web sites that have commands.
constexpr int kInstallEntryCommands = 11;

// The Tab hook of the UI thread, installed while the application runs.
HHOOK g_hKeyboardHook = nullptr;
// The automation server, from the main window's creation to the exit.
std::unique_ptr<CAppAutomation> g_automation;

LRESULT KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && GetTavrinApp()->HandleHookedKey(int(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))) == 0)
        return 1;
    return CallNextHookEx(g_hKeyboardHook, code, wParam, lParam);
}

// A dialog window keeps Tab for its own fields; a studio tab's page is a dialog too, but one
// that lies in the frame or in a floating pane, where Tab shows and hides the bars.
bool IsInDialog(const QWidget* widget) { return widget && qobject_cast<const QDialog*>(widget->window()); }

std::filesystem::path ProgramFolder()
{
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

} // namespace

BEGIN_MESSAGE_MAP(CTavrinApp, OndixRegressionApp::RegressionWinApp)
    ON_COMMAND(ID_FILE_NEW, &CTavrinApp::OnFileNew)
    ON_COMMAND(ID_FILE_NEW_FROM_WIZARD, &CTavrinApp::OnFileNewFromWizard)
    ON_COMMAND_RANGE(kFirstBrowseEntryId, kFirstBrowseEntryId + kInstallEntryCommands - 1, &CTavrinApp::OnBrowseEntry)
    ON_COMMAND_RANGE(kFirstWebSiteId, kFirstWebSiteId + kInstallEntryCommands - 1, &CTavrinApp::OnWebSite)
    ON_COMMAND_RANGE(kFirstRecentFileId, kFirstRecentFileId + kMaxRecentFiles - 1, &CTavrinApp::OnOpenRecentFile)
    ON_COMMAND(ID_HELP_CHECKFORUPDATES, &CTavrinApp::OnCheckForUpdates)
    ON_COMMAND(ID_APP_ABOUT, &CTavrinApp::OnAppAbout)
END_MESSAGE_MAP()

CTavrinApp::CTavrinApp()
    : RegressionWinApp("Lumvex"), m_nProcessors(int(std::max(1u, std::thread::hardware_concurrency())))
{
}

CTavrinApp::~CTavrinApp()
{
    // The messages went to the template's prompts, which go with this object.
    if (m_docTemplate) OCSetMessageHandler({});
}

CTavrinApp* GetTavrinApp() { return static_cast<CTavrinApp*>(AfxGetApp()); }

bool CTavrinApp::ConsumeHandOverStart() { return std::exchange(m_bHandOverStart, false); }

bool CTavrinApp::InitInstance()
{
#ifdef __GLIBC__
    // Fixed allocator thresholds: blocks of a megabyte or more are mapped on their own and go
    // back to the system when freed, and a worker thread's arena gives back its free top past a
    // megabyte. Left to itself the allocator raises both after freeing a large block, so the
    // arenas of the worker threads keep megabytes each that no trim returns.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
    // The libraries' texts make up the program's table; a translation beside the program
    // replaces them.
    InstallProgramStrings();
    LoadTranslationFile(ProgramFolder() / kTranslationFileName);

    // Another instance owns the program: it has been handed this start's files, or it did not
    // answer, which this start reports and ends with a failure.
    if (OCSingleInstance::Instance().Create(kMaxHandOverPaths, kHandOver, 0) == 0) {
        if (!OCSingleInstance::Instance().HandedOver()) {
            std::fprintf(stderr, "%s\n", OCResString(IDS_NOT_HANDED_OVER).c_str());
            m_nExitCode = 1;
        }
        m_bStartupAborted = true;
        return false;
    }

    {
        CTavrinCli first;
        ParseCommandLine(first);
        EnableSplash(first.m_bShowSplash && !first.m_bHandOver);
    }
    InitRegistryAndFolders();

    CTavrinCli cli;
    ParseCommandLine(cli);
    m_bHandOverStart = cli.m_bHandOver;

    // Registering the automation server is the platform's business here: nothing to do.
    if (cli.m_nShellCommand == CCommandLineInfo::AppRegister || cli.m_nShellCommand == CCommandLineInfo::AppUnregister)
        return false;

    RegisterProgramParts();
    GetPreferences().LoadAll();
    GetPreferences().SetSaveOnExit(true);
    GetPreferences().SetActiveViewDisplay(&GetActiveViewDisplay());
    m_bPreferencesLoaded = true;
    ApplyCmykMapperProfile(CColourManager::DefaultSettings());
    g_hKeyboardHook = SetWindowsHookEx(WH_KEYBOARD, KeyboardHookProc);
    InitUnits();
    if (!CreateMainWindow()) return false;
    // The screen capture's source for this session, unless one is installed (tests).
    if (!SnapgrabGetSource()) SnapgrabSetSource(MakeSessionSnapgrabSource());
    LoadRecentFileList();
    LoadInstallEntries();
    LoadPlugins(ProgramFolder());
    g_automation = std::make_unique<CAppAutomation>(*this);
    // The script host runs the scripts named on the command line once the message loop runs.
    constexpr std::uint16_t kRegressionNumber = 3003;
    if (cli.m_bRegression) Create(kRegressionNumber);
    if (cli.m_bRunEmbedded || cli.m_bRunAutomated) return true; // the main window stays hidden

    RegisterForRestart();
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    if (auto* main = dynamic_cast<CMainFrame*>(m_pMainWnd); main && main->GetStudioTabs())
        main->GetStudioTabs()->GetDockTabManager().RaiseFloatingPanes();
    StartTabletInput();
    WarnOfFewColours();
    // Documents kept at the end of the last session take the place of the command line's.
    if (ReloadRestartData()) return true;
    // The program never opens an empty image by itself: File New comes from the start-up
    // wizard, once the message loop runs, unless the regression driver runs the program.
    if (cli.m_nShellCommand == CCommandLineInfo::FileNew) cli.m_nShellCommand = CCommandLineInfo::FileNothing;
    bool postFileNew = cli.m_nShellCommand == CCommandLineInfo::FileNothing && !cli.m_bRegression &&
                       GetPreferences().GetShowStartupWizard();
    // A start with files whose every one failed to open ends here.
    if (cli.m_nShellCommand == CCommandLineInfo::FileOpen && !OpenCommandLineFiles(cli.m_fileNames)) return false;
    if (postFileNew) m_pMainWnd->PostMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, CMD_FROM_MENU));
    return true;
}

void CTavrinApp::InitRegistryAndFolders()
{
    OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    // A program run from its build folder finds the installation's settings beside itself; an
    // installed one finds them in the installation's data folder.
    const OCRegistry* beside = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kMachine);
    const std::filesystem::path installed = ProgramFolder() / LUMVEX_INSTALLED_DATA;
    std::error_code ec;
    if (beside && !std::filesystem::exists(beside->GetFilePath(), ec) && std::filesystem::is_directory(installed, ec)) {
        OCRegistry::SetMachineFolder(installed);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    }
    m_bRegistryReady = true;

    std::string installFolder = ProgramFolder().string();
    if (OCRegistry* machine = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kMachine))
        installFolder = machine->GetString("Install", "Target", installFolder);
    OCAppUserFile::InitInstance(installFolder, "Ondix", "Lumivex", "16", false);
    InitRegistryAccess("Lumivex", "16.0");

    SetRegistryKey("Ondix\\Lumivex");
    m_pszProfileName = "16.0";
}

bool CTavrinApp::CreateMainWindow()
{
    auto* frame = new CMainFrame;
    if (!LoadMainFrame(*frame)) {
        delete frame;
        m_bStartupAborted = true;
        return false;
    }
    m_pMainWnd = frame;
    m_documentDialogs = std::make_unique<CDocumentDialogs>(frame);
    m_docTemplate = std::make_unique<CTavrinDocTemplate>(m_documentDialogs.get());
    m_documentWindows = std::make_unique<CDocumentWindows>(*m_docTemplate, *frame->GetMDIClient());
    // Messages of code without windows (file and archive errors) reach the user in message boxes.
    OCSetMessageHandler([this](OCMessageKind kind, std::string_view text) { ShowMessage(kind, std::string(text)); });
    // A command given no document acts on the one of the active window.
    CCmd::SetActiveDocumentSource([this] { return m_documentWindows ? m_documentWindows->GetActiveDocument() : nullptr; });
    // Command dialogs open over the active document view.
    CCmd::SetDialogParentSource([]() -> CWnd* { return CTavrinView::GetMDIActiveView(); });
    // Layer commands that make a document (Duplicate into a new one) open it in a window.
    GetLayerCommandHooks().openNewDocument = [this](const CDocParams& params, const std::string& title) -> CTavrinDoc* {
        return OpenNewDocumentWindow(params, title);
    };
    // The file commands open, make and save documents through the template and its windows.
    GetFileCommandHooks() = {
        m_docTemplate.get(), m_documentWindows.get(),
        [frame] {
            std::vector<std::filesystem::path> paths;
            DoFileOpenDialog(frame, paths, FileOpenRequest{});
            return paths;
        },
        [frame](const std::string& description, const std::filesystem::path& proposed) {
            const QString wildcard = QString::fromStdString("*" + proposed.extension().string());
            return std::filesystem::path(
                QFileDialog::getSaveFileName(frame, {}, QString::fromStdString(proposed.string()),
                                             QString::fromStdString(description) + " (" + wildcard + ")")
                    .toStdString());
        },
        [this](const SaveDialogRequest& request, SaveDialogResult& result) {
            return m_documentDialogs->PromptForFileName(request, result);
        },
        [](const std::filesystem::path& page) { return DesktopOpen::OpenOrReport(page.string()); },
        [frame] { return RunColourManagementDialog(frame->GetWidget()); },
        [frame](const std::filesystem::path& file) { CExifDlg(file, frame).DoModal(); },
        [frame] { return frame->Acquire(1, 1, -1); },
        [frame] { return frame->SelectSource(); },
        [] { CPreferencesDlg().DoModal(); },
        [this, frame](const std::vector<std::filesystem::path>& files) {
            RunPrintStudio(frame->GetWidget(), m_docTemplate.get(), files, m_documentWindows->GetActiveDocument());
        }};
    GetFileCommandHooks().runHdrMerge = [frame] { return RunHdrMerge(frame->GetWidget()); };
    GetFileCommandHooks().runExportOptimizer = [frame](CTavrinDoc& document, ExportOptions& options,
                                                       std::vector<BYTE>& encoded) {
        return RunExportOptimizer(frame->GetWidget(), document, options, encoded);
    };
    GetFileCommandHooks().runPublishPdf = [this, frame](CPublishPDFSettings& settings) {
        return RunPublishPDFSheet(frame->GetWidget(), settings, GetMappingTablePath());
    };
    GetFileCommandHooks().openFile = [](const std::filesystem::path& file) { return DesktopOpen::Open(file.string()); };
    GetHdrFileToneMapping() = HdrFileToneMappingIn(frame->GetWidget());
    // Stored selections go to and come from any document the template keeps.
    GetSelectionCommandHooks().openDocuments = [this] {
        std::vector<CTavrinDoc*> documents;
        for (int i = 0; i < m_docTemplate->GetDocumentCount(); ++i) documents.push_back(m_docTemplate->GetDocument(i));
        return documents;
    };

    // A pasted or dropped picture opens as a new document holding it, marked modified.
    GetClipboardHooks().openImage = [this](const CDocParams& params, LockedBitmap& bitmap, bool transparent) -> CTavrinDoc* {
        m_docTemplate->SetNewDocParams(params);
        CTavrinDoc* document = m_docTemplate->OpenNewDocument();
        if (!document) return nullptr;
        if (!CDocumentFile(*document, *m_docTemplate).OnNewDocumentFromBitmap(&bitmap, transparent)) {
            m_docTemplate->CloseDocument(document);
            return nullptr;
        }
        document->SetModifiedFlag(true);
        m_documentWindows->OpenWindow(*document);
        return document;
    };

    InitAcceleratorContexts();
    m_bAcceleratorsReady = true;
    if (OCRegistry* machine = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kMachine)) {
        std::string helpFile = machine->GetString(kSectionDirectories.Text(), kValueHelpFile.Text());
        if (!helpFile.empty()) m_pszHelpFilePath = helpFile;
    }
    OUIMouseWheel::Instance().SetPolicy(OUIMouseWheel::kPointerPolicy);
    frame->CreateCommandTargets();
    frame->SetFocus();
    return true;
}

bool CTavrinApp::LoadMainFrame(CMainFrame& frame)
{
    // The splash comes up over the main window's place before the frame builds its bars and
    // panes, the longest part of the start.
    return frame.LoadFrame(IDR_MAINFRAME, [&frame] { ShowSplash(&frame); });
}

bool CTavrinApp::OpenCommandLineFiles(const std::vector<std::string>& files)
{
    bool anyOpened = false;
    for (const std::string& file : files)
        if (OpenDocumentFile(file)) anyOpened = true;
    return anyOpened;
}

bool CTavrinApp::OpenDocumentFile(const std::filesystem::path& path)
{
    return m_documentWindows && m_documentWindows->OpenDocumentFile(path);
}

void CTavrinApp::WarnOfFewColours()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= 16) return;
    AfxMessageBox(OCResString(IDS_FEW_COLOURS).str(), MB_OK | MB_ICONWARNING);
}

void CTavrinApp::RegisterForRestart()
{
    const QStringList commandLine = QCoreApplication::arguments();
    QObject::connect(qApp, &QGuiApplication::saveStateRequest, qApp, [commandLine](QSessionManager& manager) {
        manager.setRestartCommand(commandLine);
        manager.setRestartHint(QSessionManager::RestartIfRunning);
    });
}

void CTavrinApp::SaveRestartData()
{
    OCRegistry* user = OCAppRegistry::UserRegistry();
    const OCAppUserFile* userFiles = OCAppUserFile::Instance();
    if (!user || !userFiles) return;
    RestartData::Save(m_docTemplate.get(), *user, RestartData::CopyFolder(userFiles->GetUserRoot()));
}

bool CTavrinApp::ReloadRestartData()
{
    OCRegistry* user = OCAppRegistry::UserRegistry();
    const OCAppUserFile* userFiles = OCAppUserFile::Instance();
    if (!user || !userFiles) return false;
    RestartData::ReloadProblems problems;
    const bool tried = RestartData::Reload(m_documentWindows.get(), m_docTemplate.get(), *user,
                                           RestartData::CopyFolder(userFiles->GetUserRoot()), problems);
    if (!problems.empty()) ShowMessage(OCMessageKind::Warning, RestartData::DescribeProblems(problems));
    return tried;
}

void CTavrinApp::LoadInstallEntries()
{
    const OCRegistry* machine = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kMachine);
    m_browseMenus = LoadBrowseMenus(machine);
    m_webSites = LoadWebSites(machine);
    // The lists show each entry by its key's name.
    XTPControlBrowseMenuList::SetSource([this] {
        std::vector<std::string> names;
        for (const BrowseMenuEntry& entry : m_browseMenus) names.push_back(entry.key);
        return names;
    });
    XTPControlOnlineResourceList::SetSource([this] {
        std::vector<std::string> names;
        for (const WebSiteEntry& entry : m_webSites) names.push_back(entry.key);
        return names;
    });
}

void CTavrinApp::OnWebSite(UINT nID)
{
    const size_t index = nID - kFirstWebSiteId;
    if (index < m_webSites.size()) DesktopOpen::OpenOrReport(m_webSites[index].url);
}

void CTavrinApp::WinHelp(DWORD_PTR data, UINT command)
{
    const auto page = CHelpPages(m_pszHelpFilePath).PageFor(data, command);
    // A command that is no help request asks for nothing.
    if (page || m_pszHelpFilePath.empty()) DesktopOpen::OpenHelpPageOrReport(page);
}

void CTavrinApp::OnCheckForUpdates()
{
    // There is no update service: the check finds nothing to install, and nothing is run.
    CUpdateProduct().ManualCheck();
}

CTavrinDoc* CTavrinApp::CreateNewDocument(bool visible)
{
    CTavrinDoc* document = m_docTemplate ? m_docTemplate->OpenNewDocument() : nullptr;
    if (document && visible) m_documentWindows->OpenWindow(*document);
    return document;
}

CTavrinDoc* CTavrinApp::OpenDocument(const std::filesystem::path& path, bool visible)
{
    if (path.empty() || !m_docTemplate) return nullptr;
    CTavrinDoc* document = m_docTemplate->OpenDocumentFile(path);
    if (!document) return nullptr;
    AddToRecentFileList(path.string());
    if (visible) m_documentWindows->OpenWindow(*document);
    return document;
}

void CTavrinApp::SetDocumentsLock(DWORD lock)
{
    for (int i = 0; m_docTemplate && i < m_docTemplate->GetDocumentCount(); ++i)
        m_docTemplate->GetDocument(i)->SetAutomationLock(lock);
}

std::string CTavrinApp::GetMappingTablePath() const
{
    std::string table;
    if (const RegistryAccess* machine = GetRegistryAccess(2)) machine->GetString(kSectionMisc.Text(), kValueMappingTable.Text(), table);
    return (ProgramFolder() / table).string();
}

int CTavrinApp::HandleHookedKey(int virtualKey, int, unsigned short keyFlagsHigh)
{
    if (virtualKey != VK_TAB || (keyFlagsHigh & KF_UP) || GetKeyState(VK_CONTROL) < 0) return 1;
    auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (!frame || IsInDialog(QApplication::focusWidget())) return 1;
    frame->ToggleAllBars();
    return 0;
}

bool CTavrinApp::SaveAllModified() { return !m_documentWindows || m_documentWindows->SaveAllModified(); }

bool CTavrinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0) m_tabsStale = true;
    if (CWinApp::OnIdle(lCount)) return true;
    if (auto* main = dynamic_cast<CMainFrame*>(m_pMainWnd); m_tabsStale && main && main->GetStudioTabs()) {
        main->GetStudioTabs()->GetDockTabManager().OnIdle();
        m_tabsStale = false;
    }
    if (CToolManager::Instance().OnIdle()) return true;
    if (const CChildFrame* frame = m_documentWindows ? m_documentWindows->GetActiveFrame() : nullptr)
        frame->GetView()->AnimateSelection();
    return false;
}

// After a hand-over start the first File New shows nothing; otherwise the start-up wizard
// while the preference "Startup Wizard" is set, else the New Image dialog, filled from and
// written back to the new-image preferences, makes the document.
void CTavrinApp::OnFileNew()
{
    if (!m_documentWindows || ConsumeHandOverStart()) return;
    if (GetPreferences().GetShowStartupWizard()) {
        ShowStartupWizard();
        return;
    }
    CDocParams params;
    if (!RunNewImageFromPreferences(params, 0, m_pMainWnd->GetWidget())) return;
    OpenNewDocumentWindow(params);
}

void CTavrinApp::OnFileNewFromWizard()
{
    if (m_documentWindows && !ConsumeHandOverStart()) ShowStartupWizard();
}

void CTavrinApp::CloseStartupWizard()
{
    if (m_shownWizard) m_shownWizard->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

void CTavrinApp::ShowStartupWizard()
{
    CStartupWizard wizard;
    wizard.applyProfile = [this](const std::filesystem::path& profile) {
        auto* main = dynamic_cast<CMainFrame*>(m_pMainWnd);
        if (!main || !main->GetStudioTabs()) return;
        DockTabManager& dock = main->GetStudioTabs()->GetDockTabManager();
        if (profile.empty()) dock.ResetToDefaultLayout();
        else dock.LoadProfileFile(profile);
    };
    wizard.openFile = [this](const std::filesystem::path& file) {
        return m_documentWindows && m_documentWindows->OpenDocumentFile(file) != nullptr;
    };
    wizard.chooseFiles = [this] {
        std::vector<std::filesystem::path> paths;
        DoFileOpenDialog(m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr, paths, FileOpenRequest{});
        return paths;
    };
    wizard.forgetRecent = [this](const std::filesystem::path& file) {
        if (auto* history = dynamic_cast<CHistory*>(m_pRecentFileList.get())) history->RemovePath(file.string());
    };
    wizard.selectSource = [] { return CSelectSourceCmd().Do() == CmdResult::Done; };
    wizard.acquire = [this] {
        if (m_pMainWnd) m_pMainWnd->PostMessage(WM_COMMAND, ID_FILE_ACQUIRE, 0);
    };
    wizard.hdrMerge = [this] {
        if (m_pMainWnd) m_pMainWnd->PostMessage(WM_COMMAND, ID_FILE_HDR, 0);
    };
    m_shownWizard = &wizard;
    const int result = wizard.DoModal();
    m_shownWizard = nullptr;
    if (result == IDOK) OpenNewDocumentWindow(wizard.m_newDocParams);
}

CTavrinDoc* CTavrinApp::OpenNewDocumentWindow(const CDocParams& params, const std::string& title)
{
    m_docTemplate->SetNewDocParams(params);
    CTavrinDoc* document = m_docTemplate->OpenNewDocument();
    if (!document) return nullptr;
    if (!title.empty()) document->SetTitle(title);
    m_documentWindows->OpenWindow(*document);
    return document;
}

void CTavrinApp::LoadRecentFileList()
{
    if (auto* history = dynamic_cast<CHistory*>(m_pRecentFileList.get())) {
        history->SetMaxEntries(kMaxRecentFiles);
        return;
    }
    OCAppUserFile* userFiles = OCAppUserFile::Instance();
    if (!userFiles) return;
    auto history = std::make_unique<CHistory>(userFiles->GetUserFolderName("Recent") / "recent.dat", kMaxRecentFiles);
    history->ReadList();
    m_pRecentFileList = std::move(history);
}

// A recent file that no longer opens leaves the history.
void CTavrinApp::OnOpenRecentFile(UINT nID)
{
    auto* history = dynamic_cast<CHistory*>(m_pRecentFileList.get());
    const CHistoryItem* item = history ? history->GetUniqueItem(int(nID) - kFirstRecentFileId) : nullptr;
    if (!item || !m_documentWindows) return;
    const std::string path = item->m_path;
    if (!m_documentWindows->OpenDocumentFile(path)) history->RemovePath(path);
}

void CTavrinApp::ShowMessage(OCMessageKind kind, const std::string& text)
{
    if (QThread::currentThread() != qApp->thread()) {
        QMetaObject::invokeMethod(qApp, [this, kind, text] { ShowMessage(kind, text); }, Qt::QueuedConnection);
        return;
    }
    if (IDocumentPrompts* prompts = m_docTemplate ? m_docTemplate->GetPrompts() : nullptr) prompts->ShowMessage(kind, text);
}

void CTavrinApp::StartTabletInput()
{
    if (!WinTabGetBackend()) {
        auto backend = std::make_shared<QtTabletBackend>();
        // Pads are read from the X server the program shows on; on other platforms there are none.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) backend->SetPadSource(std::make_unique<XcbPadSource>());
        WinTabSetBackend(std::move(backend));
    }
    m_tabletInput = std::make_unique<CTabletInput>();
    const bool diagnostics = OCAppRegistry::UserRegistry()->GetBool(kSectionPreferences.Text(), "DebugTablet", false);
    m_tabletInput->Start(m_pMainWnd, diagnostics);
}

void CTavrinApp::RegisterBindings(OndixRegression::LuaManager& manager) { RegisterScriptBindings(manager); }

std::unique_ptr<OndixRegressionApp::RegressionStateCaddy> CTavrinApp::CreateStateCaddy(OndixRegression::ScriptCore& core)
{
    return CreateScriptStateCaddy(core, g_automation.get());
}

void CTavrinApp::SetAssertHook(OndixRegression::RegressionAssertHook* hook) { SetScriptAssertHook(hook); }

int CTavrinApp::ExitInstance()
{
    Shutdown();
    g_automation.reset();
    CCmd::SetActiveDocumentSource({});
    XTPControlBrowseMenuList::SetSource({});
    XTPControlOnlineResourceList::SetSource({});
    CCmd::SetDialogParentSource({});
    // The dialogs registered once per process stay; only this instance's window goes.
    GetLayerCommandHooks().openNewDocument = nullptr;
    GetFileCommandHooks() = {};
    GetHdrFileToneMapping() = nullptr;
    GetSelectionCommandHooks().openDocuments = nullptr;
    UnloadPlugins();
    m_tabletInput.reset();
    SnapgrabSetSource(nullptr);
    if (!m_bStartupAborted && m_bPreferencesLoaded && GetPreferences().GetSaveOnExit()) GetPreferences().SaveAll();
    if (g_hKeyboardHook) UnhookWindowsHookEx(std::exchange(g_hKeyboardHook, nullptr));
    if (m_bAcceleratorsReady) OndixACC::InitAccelerators(nullptr, nullptr);
    if (m_bRegistryReady) {
        FreeRegistryAccess();
        OCAppUserFile::ExitInstance();
        OCAppRegistry::ExitInstance();
    }
    m_bStartupAborted = m_bPreferencesLoaded = m_bAcceleratorsReady = m_bRegistryReady = false;
    return RegressionWinApp::ExitInstance();
}
