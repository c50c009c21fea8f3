#include "src/app/shell/MainFrame.h"

#include "platform/tablet/WinTab.h"
#include "src/app/shell/RestartData.h"
#include "src/app/shell/RegisteredFormats.h"
#include "src/app/shell/HelpCommandIds.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/ResString.h"
#include "platform/ui/InputBlockingWait.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/CommandMenu.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPPopupBar.h"
#include "platform/ui/core/Accelerators.h"
#include "platform/ui/core/MenuMgr.h"
#include "src/commands/layers/target/LayersTab.h"
#include "src/settings/RegistryKeys.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/commands/edit/paint/ColourCmds.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/commands/file/commands/PrintLayoutCmd.h"
#include "src/commands/view/ViewCommandIds.h"
#include "src/panels/colour/ColourCt.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/PaintSelectionMt.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainAccelerators.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/app/shell/TavrinApp.h"
#include "platform/ui/WindowPlacement.h"
#include "src/app/shell/XTPStyleManager.h"
#include "src/settings/Preferences.h"
#include "src/settings/UrlHistory.h"
#include "src/util/progress/LocalWait.h"
#include "src/view/toolbase/ToolManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSessionManager>

#include <utility>

#include <algorithm>

namespace {

constexpr UINT IDS_SESSION_BLOCKED = 341;
constexpr const char* kValueDockStudioId = "DockStudioID";

// The bars that the hide-all toggle hides and shows, in order; the status bar comes last.
constexpr UINT kToggledBars[] = {kToolsBarId, kContextBarId, kStandardBarId, kPhotoStudioBarId, kWorkspaceBarId};

// The default context menus that views and tools ask the menu manager for.
struct DefaultMenu {
    const char* name;
    UINT menuId;
};
constexpr DefaultMenu kDefaultMenus[] = {
    {"LumivexView", IDR_VIEW_MENU}, {"LassoTool", IDR_LASSO_MENU}, {"ZoomTool", IDR_ZOOM_MENU}};

// The stored placement is the user's to edit: a window that would lie off every screen or be
// larger than all of them together is placed as on a first start (and a stored hide
// command does not start the program hidden).
bool IsUsablePlacement(const CRect& rect, const QRect& desktop)
{
    long long width = (long long)rect.right - rect.left, height = (long long)rect.bottom - rect.top;
    if (width <= 0 || height <= 0 || width > 2LL * desktop.width() || height > 2LL * desktop.height()) return false;
    return rect.left < (long long)desktop.x() + desktop.width() && rect.right > desktop.x() &&
           rect.top < (long long)desktop.y() + desktop.height() && rect.bottom > desktop.y();
}

} // namespace

// The program's pictures and themes, compiled into this library, registered once (the
// resource's registration function must be declared outside any namespace).
static void InitFrameResources()
{
    static bool registered = false;
    if (registered) return;
    Q_INIT_RESOURCE(lumvex);
    registered = true;
}

BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
    ON_COMMAND(ID_FULL_SCREEN, &CMainFrame::OnFullScreen)
    ON_COMMAND(ID_HELP_INDEX, &CMainFrame::OnHelpContents)
    ON_COMMAND(ID_DEFAULT_HELP, &CMainFrame::OnHelpContents)
    ON_COMMAND(ID_HELP_FINDER, &CMainFrame::OnHelpFinder)
    ON_COMMAND(ID_HELP_TUTORIALS, &CMainFrame::OnTutorials)
    ON_COMMAND(ID_CONTEXT_HELP_MODE, &CMainFrame::BeginContextHelp)
    ON_COMMAND(ID_TOGGLE_ALL_BARS, &CMainFrame::ToggleAllBars)
    ON_COMMAND(ID_KEEP_ENABLED, &CMainFrame::OnKeepEnabled)
    ON_COMMAND(ID_SNAPGRAB_START, &CMainFrame::OnStartCaptureCommand)
    ON_COMMAND(ID_SNAPGRAB_OPTIONS, &CMainFrame::OnScreenCaptureOptions)
    ON_REGISTERED_MESSAGE(g_msgStartCapture, &CMainFrame::OnStartCapture)
    ON_REGISTERED_MESSAGE(g_msgCaptureMouseMove, &CMainFrame::OnCaptureMouseMove)
    ON_REGISTERED_MESSAGE(g_msgCaptureButtonDown, &CMainFrame::OnCaptureButtonDown)
    ON_WM_TIMER(&CMainFrame::OnTimer)
    ON_UPDATE_COMMAND_UI(ID_ALWAYS_DISABLED, &CMainFrame::OnUpdateAlwaysDisabled)
    ON_MESSAGE(WM_THEMECHANGED, &CMainFrame::OnThemeChanged)
    ON_MESSAGE(XTPM_CREATECOMMANDBAR, &CMainFrame::OnCreateFlyoutBar)
    ON_MESSAGE(XTPM_CREATECONTROL, &CMainFrame::OnCreateBarControl)
    ON_MESSAGE(XTPM_AFTERCREATECONTROL, &CMainFrame::OnBarControlCreated)
    ON_MESSAGE(XTPM_CONTROLREMOVED, &CMainFrame::OnBarControlRemoved)
    ON_MESSAGE(WM_NOTIFY, &CMainFrame::OnControlNotify)
    ON_MESSAGE(WM_PROGRESS_MESSAGE, &CMainFrame::OnProgressMessage)
    ON_MESSAGE(WM_COLOUR_CHANGED, &CMainFrame::OnColourChanged)
    ON_MESSAGE(OCWorkerThread::kNotifyMessage, &CMainFrame::OnScannerNotify)
    ON_MESSAGE(CPaintSelectionThread::kDoneMessage, &CMainFrame::OnPaintSelectionDone)
    ON_MESSAGE(CPaintSelectionMt::kSetAsStrokeMessage, &CMainFrame::OnSetAsStrokeDone)
    ON_MESSAGE(WT_PACKET, &CMainFrame::OnTabletPacket)
    ON_MESSAGE(WT_PACKETEXT, &CMainFrame::OnTabletPacketExt)
    ON_MESSAGE(WT_PROXIMITY, &CMainFrame::OnTabletProximity)
    ON_MESSAGE(WT_CSRCHANGE, &CMainFrame::OnTabletCursorChange)
    ON_UPDATE_COMMAND_UI(ID_STATUS_POSITION, &CMainFrame::UpdatePositionPane)
    ON_UPDATE_COMMAND_UI(ID_STATUS_COLOUR, &CMainFrame::UpdateColourPane)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            if (!OnQueryEndSession()) {
                manager.cancel();
                return;
            }
            if (auto* tavrin = dynamic_cast<CTavrinApp*>(AfxGetApp())) {
                tavrin->CloseStartupWizard();
                RestartData::CloseOpenNewDialog();
                tavrin->SaveRestartData();
            }
        });
}

CMainFrame::~CMainFrame()
{
    EndScreenCapture();
    if (GetProgressSink() == this) SetProgressSink(nullptr);
    if (m_bCreated) {
        if (OCRegistry* user = OCAppRegistry::UserRegistry())
            user->Set(kSectionSettings.Text(), kValueDockStudioId, DWORD(m_nWorkspaceIndex));
        if (GetContextToolbar())
            if (CBaseMt* tool = CToolManager::Instance().GetCurrentTool()) tool->ClearContextToolbar();
    }
    // The tools the frame registered go with it, so a frame made later in the process starts
    // with tools of their first settings, as a new start of the program does.
    CToolManager::Instance().RemoveAllTools();

    for (auto& [position, target] : m_commandTargets) target.reset();
    m_commandTargets.clear();
    m_ipcWindow = nullptr;
    DeleteCommandBars();
}

bool CMainFrame::LoadFrame(UINT resourceId, const std::function<void()>& placed)
{
    InitFrameResources();
    PlaceWindow();
    if (placed) placed();
    std::string caption = OCResString(resourceId).str();
    SetWindowText(caption.substr(0, caption.find('\n')));
    QPixmap icon = CXTPImageManager::LoadBitmapResource(resourceId, QSize(64, 64));
    if (!icon.isNull()) setWindowIcon(icon);
    return OnCreate();
}

void CMainFrame::PlaceWindow()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    std::optional<WINDOWPLACEMENT> placement = ReadMainWindowPlacement(OCAppRegistry::UserRegistry());
    if (placement && screen && IsUsablePlacement(placement->rcNormalPosition, screen->virtualGeometry())) {
        if (CWinApp* app = AfxGetApp())
            app->m_nCmdShow = placement->showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        const CRect& rect = placement->rcNormalPosition;
        setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        return;
    }
    if (screen) {
        QRect work = screen->availableGeometry();
        setGeometry(0, 0, work.width(), work.height());
    }
}

namespace {

// The URL history and the style settings join the preferences' settings objects once per
// process.
void RegisterStyleSettings()
{
    static bool registered = false;
    if (std::exchange(registered, true)) return;
    GetPreferences().AddConfigurable(&GetUrlHistory(), CPreferences::kSaveWithPreferences);
    GetPreferences().AddConfigurable(&XTPStyleManager::Instance(), CPreferences::kSaveWithPreferences);
}

} // namespace

void CMainFrame::OnIdleUpdateCmdUI()
{
    CXTPMDIFrameWnd::OnIdleUpdateCmdUI();
    if (!m_wndStatusBar) return;
    m_wndStatusBar->UpdatePanes(this);
    m_wndStatusBar->UpdateButtons(*this);
}

bool CMainFrame::OnCreate()
{
    RegisterToolsWithManager();

    // The bars' look, as the user chose it, is loaded and saved with the preferences.
    RegisterStyleSettings();
    GetPreferences().LoadAll();
    GetPreferences().SetSaveOnExit(true);

    m_wndStatusBar = new CPaintStatusBar(this, ID_VIEW_STATUS_BAR);
    if (!m_wndStatusBar->Create()) return false;
    setStatusBar(m_wndStatusBar);
    m_progressCt = std::make_unique<CProgressCt>(*m_wndStatusBar);
    SetProgressSink(this);
    SetLocalWait(&RunInputBlockingWait);
    InitScanner();

    if (!InitCommandBars()) return false;
    ApplyCurrentTheme();
    InstallMainAccelerators();
    GetCommandBars()->GetShortcutManager()->SetAccelerators(IDR_MAINFRAME);
    if (!CreateCommandBars()) return false;
    RemoveDebugMenu();

    InstallViewContextMenus();
    for (const DefaultMenu& menu : kDefaultMenus) OUIMenuMgr::Instance().RegisterDefaultMenu(menu.name, menu.menuId, 0);
    m_studioTabs = std::make_unique<CStudioTabCommands>(*this);
    m_studioTabs->GetDockTabManager().CreatePanes();
    m_studioTabs->RefreshWorkspaceCombo();
    RecalcLayout();
    ReadWorkspaceIndex();
    // A later start's files open here as File Open opens them, each in turn, or are printed
    // together as File > Print lays them out.
    m_ipcWindow = new IpcWindow({[](const std::string& path) {
                                     if (auto* app = dynamic_cast<CTavrinApp*>(AfxGetApp())) app->OpenDocumentFile(path);
                                 },
                                 [](const std::vector<std::string>& paths) {
                                     CPrintLayoutCmd(std::vector<std::filesystem::path>(paths.begin(), paths.end())).Do();
                                 }});
    m_bCreated = true;
    return true;
}

void CMainFrame::ApplyCurrentTheme()
{
    XTPStyleManager& style = XTPStyleManager::Instance();
    ApplyTheme(style.GetTheme()); // an unknown theme keeps the current one
    OUIThemeManager::DeleteCache();
    CXTPPaintManager* paint = XTPPaintManager();
    paint->SetAttributesMgr(style.GetAttributesMgr());
    paint->ApplyTo(this);
}

void CMainFrame::ReadWorkspaceIndex()
{
    OCRegistry* user = OCAppRegistry::UserRegistry();
    m_nWorkspaceIndex = user ? user->GetInt(kSectionSettings.Text(), kValueDockStudioId, -1) : -1;
    // Without a stored index the default workspace profile's entry of the Workspace combo
    // is chosen.
    if (m_nWorkspaceIndex < 0 && m_studioTabs)
        m_nWorkspaceIndex = m_studioTabs->FindWorkspaceProfile(
            std::filesystem::path(m_studioTabs->GetDefaultWorkspaceProfilePath()).stem().string());
}

std::string CMainFrame::GetProfileName() const { return OCVersionString("%=ProductName%").str(); }

bool CMainFrame::OnClose()
{
    if (!CanCloseFrame()) return false;
    // The program ends: a start-up wizard still showing closes with it.
    if (auto* tavrin = dynamic_cast<CTavrinApp*>(AfxGetApp())) tavrin->CloseStartupWizard();

    // The close goes ahead: the capture's hooks go, and the frame keeps where the window was
    // and how its bars were laid out.
    EndScreenCapture();
    WriteMainWindowPlacement(OCAppRegistry::UserRegistry(), TakeWindowPlacement(*this));
    if (GetCommandBars()) GetCommandBars()->SaveCommandBars(GetProfileName());
    if (m_studioTabs) m_studioTabs->GetDockTabManager().SaveDockState();
    return true;
}

bool CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this)) return true;
    if (m_studioTabs && m_studioTabs->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return true;
    return CXTPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    OndixACC::Shortcut shortcut;
    bool isShortcut = OndixACC::GetShortcut(*pMsg, pMsg->wParam, pMsg->lParam, shortcut);
    OndixACC::ContextDef* context = OndixACC::GetCurrentContext();
    if (!isShortcut || !context || context->AllowShortcut(shortcut)) return CXTPMDIFrameWnd::PreTranslateMessage(pMsg);
    // A shortcut that the current context forbids reaches no accelerator table: only the
    // framework's own handling, which has none, sees it.
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::CreateCommandTargets(const CommandTargetRegistry& targets)
{
    for (const CommandTargetRegistry::Entry& entry : targets.Entries()) {
        auto place = std::upper_bound(m_commandTargets.begin(), m_commandTargets.end(), entry.key,
                                      [](int position, const auto& item) { return position < item.first; });
        m_commandTargets.emplace(place, entry.key, entry.create(*this));
    }
    CToolManager::Instance().SelectTool(ID_TOOL_STANDARD_SELECTION);
}

std::vector<CBaseCt*> CMainFrame::GetCommandTargets() const
{
    std::vector<CBaseCt*> targets;
    for (const auto& [position, target] : m_commandTargets) targets.push_back(target.get());
    return targets;
}

bool CMainFrame::GetLayersTabOpacity(int& opacity) const
{
    const auto* tab = dynamic_cast<const ILayersTab*>(GetStudioTab(ILayersTab::kPaneId));
    return tab && tab->GetTypedOpacity(opacity);
}

OUIBroadcast* CMainFrame::GetStudioTab(int paneId) const
{
    return m_studioTabs ? m_studioTabs->GetDockTabManager().GetDialog(paneId) : nullptr;
}

LRESULT CMainFrame::OnColourChanged(WPARAM wParam, LPARAM lParam)
{
    // The set-colour commands' new colour goes on to the Colour tab.
    if (auto* tab = dynamic_cast<CWnd*>(GetStudioTab(CColourCt::kPaneId))) tab->SendMessage(WM_COLOUR_CHANGED, wParam, lParam);
    return 0;
}

void CMainFrame::NotifyCommandTargets(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    for (auto it = m_commandTargets.rbegin(); it != m_commandTargets.rend(); ++it)
        it->second->OnUpdate(pSender, lHint, pHint);
}

namespace {

// The items of a loaded bar, with the captions the bar's controls were given.
std::vector<MenuItemDef> CaptionedItems(CXTPCommandBar& bar)
{
    std::vector<MenuItemDef> items;
    CXTPControls* controls = bar.GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        CXTPControl* control = controls->GetAt(i);
        if (control->GetBeginGroup() && !items.empty()) items.push_back(MenuItemDef::Separator());
        auto* popup = dynamic_cast<CXTPControlPopup*>(control);
        if (popup && popup->GetCommandBar())
            items.push_back(MenuItemDef::Popup(control->GetCaption(), CaptionedItems(*popup->GetCommandBar())));
        else
            items.push_back(MenuItemDef::Command(UINT(control->GetID()), control->GetCaption()));
    }
    return items;
}

} // namespace

// The menu's captions come from the bar's controls; the chosen row runs as a menu command.
void CMainFrame::TrackViewContextMenu(CPoint screenPoint, std::string_view menuName)
{
    const std::vector<MenuItemDef>* items = OUIMenuMgr::Instance().GetDefaultMenu(menuName);
    if (!items) return;
    const std::unique_ptr<CXTPPopupBar> popup(CXTPPopupBar::CreatePopupBar(GetCommandBars()));
    popup->SetOwner(this);
    popup->LoadMenu(*items);
    TrackCommandMenu(CaptionedItems(*popup), this, QPoint(screenPoint.x, screenPoint.y));
}

void CMainFrame::OnFullScreen()
{
    m_bFullScreen = !m_bFullScreen;
    QWidget* menu = menuWidget();
    if (m_bFullScreen) {
        // Caption and menu bar leave the screen; the toolbars stay.
        m_bZoomedBeforeFullScreen = isMaximized();
        if (menu) menu->hide();
        showFullScreen();
    } else {
        if (menu) menu->show();
        if (m_bZoomedBeforeFullScreen)
            showMaximized();
        else
            showNormal();
    }
}

void CMainFrame::ToggleAllBars()
{
    // The studio tabs' fields go with the bars: collapsed when the bars hide, back when they show.
    // The arrangement is saved before the bars hide and loaded after they are back, so that the
    // panes are laid out in the same height both times.
    bool restoring = std::any_of(m_bHiddenByToggle.begin(), m_bHiddenByToggle.end(), [](bool hidden) { return hidden; });
    if (m_studioTabs && !restoring) m_studioTabs->GetDockTabManager().ToggleLastProfile(false);
    CXTPCommandBars* bars = GetCommandBars();
    for (std::size_t i = 0; i < std::size(kToggledBars); ++i) {
        CXTPToolBar* bar = bars ? bars->GetToolBar(kToggledBars[i]) : nullptr;
        if (bar && bar->IsVisible()) {
            m_bHiddenByToggle[i] = true;
            bar->SetVisible(false);
        } else if (m_bHiddenByToggle[i]) {
            m_bHiddenByToggle[i] = false;
            if (bar) bar->SetVisible(true);
        }
    }
    bool& statusHidden = m_bHiddenByToggle.back();
    if (m_wndStatusBar && !m_wndStatusBar->isHidden()) {
        statusHidden = true;
        m_wndStatusBar->hide();
    } else if (statusHidden) {
        statusHidden = false;
        if (m_wndStatusBar) m_wndStatusBar->show();
    }
    if (m_studioTabs && restoring) {
        // The docks' area takes its place between the bars shown again before the sizes return.
        if (QLayout* frameLayout = layout()) frameLayout->activate();
        m_studioTabs->GetDockTabManager().ToggleLastProfile(true);
    }
}

void CMainFrame::OnUpdateAlwaysDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(false); }

LRESULT CMainFrame::OnThemeChanged(WPARAM, LPARAM)
{
    ApplyCurrentTheme();
    if (GetCommandBars()) GetCommandBars()->RedrawCommandBars();
    if (m_studioTabs) m_studioTabs->GetDockTabManager().OnThemeChanged();
    update();
    return 0;
}

std::vector<WindowListEntry> CMainFrame::GetWindowListEntries() const
{
    std::vector<WindowListEntry> entries;
    QMdiSubWindow* active = GetMDIClient()->activeSubWindow();
    for (QMdiSubWindow* sub : GetMDIClient()->subWindowList()) {
        CWnd* window = CWnd::FromWidget(sub->widget() ? sub->widget() : sub);
        entries.push_back({sub->windowTitle().toStdString(), sub == active, window == this ? nullptr : window});
    }
    return entries;
}

CWnd* CMainFrame::GetWindowListWindow(int id) const
{
    auto it = m_windowListMap.find(id);
    return it == m_windowListMap.end() ? nullptr : it->second;
}

bool CMainFrame::OnQueryEndSession()
{
    // A modal dialog stands in the way, the user closes it first; the start-up wizard and the
    // File New dialog do not, the end of the session closes them.
    const auto* tavrin = dynamic_cast<const CTavrinApp*>(AfxGetApp());
    const QWidget* modal = QApplication::activeModalWidget();
    m_bSessionEndAllowed = !modal || (tavrin && modal == tavrin->GetShownStartupWizard()) ||
                           RestartData::IsOpenNewDialog(modal);
    if (!m_bSessionEndAllowed) ShowSessionBlockedMessage();
    return m_bSessionEndAllowed;
}

void CMainFrame::ShowSessionBlockedMessage()
{
    AfxMessageBox(OCResString(IDS_SESSION_BLOCKED).str(), MB_OK | MB_ICONWARNING);
}

void CMainFrame::SetProgressText(const std::string& caption)
{
    if (m_progressCt) m_progressCt->SetCaption(caption);
}

void CMainFrame::SendProgress(long long position, long long range)
{
    SendMessage(WM_PROGRESS_MESSAGE, WPARAM(position), LPARAM(range));
}

void CMainFrame::EndProgress()
{
    if (m_progressCt) m_progressCt->DestroyProgress();
}

LRESULT CMainFrame::OnProgressMessage(WPARAM wParam, LPARAM lParam)
{
    if (m_progressCt) m_progressCt->SetProgress(static_cast<long long>(wParam), static_cast<long long>(lParam));
    return 0;
}

LRESULT CMainFrame::OnPaintSelectionDone(WPARAM, LPARAM)
{
    if (auto* brush = dynamic_cast<CPaintSelectionMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION))))
        brush->OnSegmentationDone();
    return 0;
}

LRESULT CMainFrame::OnSetAsStrokeDone(WPARAM, LPARAM)
{
    if (auto* brush = dynamic_cast<CPaintSelectionMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_PAINTSELECTION))))
        brush->OnStartSegmentation();
    return 0;
}
