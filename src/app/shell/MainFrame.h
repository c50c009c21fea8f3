#pragma once
// CMainFrame: the program's one top-level window, the MDI frame that holds the document
// windows, the menu bar and toolbars, the context toolbar of the current tool and the status
// bar, with dock areas left free for the studio tabs. Every command reaches the command
// targets through the frame's broadcast before the framework's own routing. The frame
// creates the mouse tools and the command targets, shows the current tool's options and
// saves its placement and bar layout when it closes.
#include "platform/kernel/RefCount.h"
#include "platform/scanner/Twain.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/Broadcast.h"
#include "src/app/shell/FrameObjects.h"
#include "src/app/shell/IpcWindow.h"
#include "src/app/shell/MenuListItems.h"
#include "src/app/shell/ProgressCt.h"
#include "src/panels/statusbar/PaintStatusBar.h"
#include "src/app/shell/StudioTabCommands.h"
#include "src/util/progress/ProgressSink.h"
#include "src/view/toolbase/ToolHostFrame.h"
#include "src/view/docview/ViewHost.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CTavrinView;
class IDocumentView;

constexpr UINT ID_TOGGLE_ALL_BARS = 260;
constexpr UINT ID_KEEP_ENABLED = 200;  // does nothing; its buttons stay enabled
constexpr UINT ID_ALWAYS_DISABLED = 37101;

// The status-bar progress message: position above the minimum, range.
constexpr UINT WM_PROGRESS_MESSAGE = 11930;

class CTavrinView;

class CaptureWnd;
class QImage;

class CMainFrame : public CXTPMDIFrameWnd, public OUIBroadcast, public IToolHostFrame, public IDocumentViewHost,
                   public IProgressSink, public OndixGDI::CTwain {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Places the frame (from the saved placement, else the screen's work area), calls placed
    // (start-up shows its splash over the frame's place there), captions the frame with the
    // first line of the string resourceId and builds it: tools, status bar, command bars and
    // theme. False when a step fails; the frame is then unusable and is destroyed.
    bool LoadFrame(UINT resourceId, const std::function<void()>& placed = {});

    CStatusBar* GetStatusBar() const { return m_wndStatusBar; }
    // The status-bar progress that long operations report to (registered as the progress sink
    // while the frame exists): the caption, message 11930, and the pane's removal.
    void SetProgressText(const std::string& caption) override;
    void SendProgress(long long position, long long range) override;
    void EndProgress() override;
    int GetWorkspaceIndex() const { return m_nWorkspaceIndex; }
    void SetWorkspaceIndex(int index) { m_nWorkspaceIndex = index; }
    // The studio tabs, their docking farm and commands.
    CStudioTabCommands* GetStudioTabs() const { return m_studioTabs.get(); }
    void ShowStudioTab(int paneId, bool show) { m_studioTabs->GetDockTabManager().ShowPane(paneId, show); }
    bool IsStudioTabVisible(int paneId) const { return m_studioTabs->GetDockTabManager().IsPaneVisible(paneId); }
    void SetRevealAdjustmentsTab() { m_studioTabs->GetDockTabManager().SetRevealAdjustmentsTab(); }
    bool IsFullScreen() const { return m_bFullScreen; }

    // Creates the command targets of the registry (the application calls it once, after the
    // accelerator contexts exist) and selects the standard selection tool.
    void CreateCommandTargets(const CommandTargetRegistry& targets = ProgramCommandTargets());
    // The targets in the frame's list order.
    std::vector<CBaseCt*> GetCommandTargets() const;
    OUIBroadcast* GetStudioTab(int paneId) const override;
    // Passes a document hint to every command target, the last in the list first.
    void NotifyCommandTargets(IDocumentView* pSender, LPARAM lHint, CObject* pHint);

    // What the document views ask of the main window.
    void NotifyHintListeners(IDocumentView* sender, LPARAM hint, CObject* hintObject) override
    {
        NotifyCommandTargets(sender, hint, hintObject);
    }
    // Files dropped from the desktop, at a point of the frame: a native file, or any file where
    // no document lies under the point, opens as a document; other pictures become layers of
    // that document. True when there were files.
    bool DropFiles(const std::vector<std::filesystem::path>& files, QPoint framePoint) override;
    // The document view under a point of the frame, or null.
    CTavrinView* FindViewAtPoint(QPoint framePoint) const;
    // Context help: the next left click names its window's help topic.
    void BeginContextHelp();
    bool IsInContextHelpMode() const { return m_bContextHelpMode; }

    // The value typed into the Layers tab's opacity box; false without the tab.
    bool GetLayersTabOpacity(int& opacity) const override;
    void TrackViewContextMenu(CPoint screenPoint, std::string_view menuName) override;

    CXTPToolBar* GetContextToolbar() const override;
    CXTPControl* FindContextToolbarControl(int id) const override;
    void UpdateContextToolbar(CBaseMt* tool, bool force) override;
    IToolView* GetActiveChildView() const override;

    // Hides every visible toolbar and the status bar, or shows again what the last call hid.
    void ToggleAllBars();

    // The Window menu's list: the document windows, the active one marked.
    std::vector<WindowListEntry> GetWindowListEntries() const;
    void ClearWindowListMap() { m_windowListMap.clear(); }
    void MapWindowListItem(int id, CWnd* window) { m_windowListMap[id] = window; }
    // The window an item of the Window menu stands for, or null.
    CWnd* GetWindowListWindow(int id) const;

    // The session is ending: true lets it end; false (a modal dialog is open) tells the user
    // to close the dialog first. The answer is remembered.
    bool OnQueryEndSession();
    bool IsSessionEndAllowed() const { return m_bSessionEndAllowed; }

    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // A scanned page opens as a new document with one "Background" layer at the page's
    // resolution; pages above 32 bits per pixel, and pages that cannot be read back, are dropped.
    void OnTwainImage(const OndixGDI::CTwainImage& image) override;

    // Screen capture (MainFrameCapture.cpp). Arming hooks the capture hot key, which then
    // fires one capture (after the delay the preferences ask for) anywhere on the desktop;
    // the capture opens as a new document. Answers the hook library's success.
    BOOL ArmCaptureHotKey();
    bool IsCaptureArmed() const { return m_bKeyboardHookSet; }
    // Runs one capture in the preferences' mode: 0 the foreground window, 1 its client area,
    // 2 the whole desktop, 3 the window the user then clicks, 4 a rectangle dragged over the
    // frozen desktop.
    void CaptureNow();
    bool IsPickingCaptureWindow() const { return m_bMouseHookSet; }

protected:
    // Saves the placement and the bar layout only once the close is sure to happen.
    bool OnClose() override;
    // Shows message 341; the session-end query calls it when it answers no.
    virtual void ShowSessionBlockedMessage();
    void FillTwainIdentity(OndixGDI::TwainIdentity& identity) const override;
    // The bars' and the status bar's buttons follow their commands' state, and the status
    // bar's readouts are refreshed.
    void OnIdleUpdateCmdUI() override;

private:
    void OnScreenCaptureOptions();
    void OnStartCaptureCommand() { ArmCaptureHotKey(); }
    LRESULT OnStartCapture(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);
    LRESULT OnCaptureMouseMove(WPARAM, LPARAM lParam);
    LRESULT OnCaptureButtonDown(WPARAM, LPARAM lParam);
    void StartRegionCapture();
    void OpenCapturedPicture(const QImage& picture);
    // Removes the hooks still set and a region capture still showing.
    void EndScreenCapture();
    void PlaceWindow();
    bool OnCreate();
    bool CreateCommandBars();
    void RemoveDebugMenu();
    void ReadWorkspaceIndex();
    void ApplyCurrentTheme();
    std::string GetProfileName() const;

    void OnFullScreen();
    void OnHelpContents();
    void OnHelpFinder();
    void OnTutorials();
    void OnContextHelpClick(const QWidget* clicked);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnKeepEnabled() {}
    void OnUpdateAlwaysDisabled(CCmdUI* pCmdUI);
    LRESULT OnThemeChanged(WPARAM, LPARAM);
    LRESULT OnCreateFlyoutBar(WPARAM, LPARAM lParam);
    LRESULT OnCreateBarControl(WPARAM, LPARAM lParam);
    LRESULT OnBarControlCreated(WPARAM, LPARAM lParam);
    LRESULT OnBarControlRemoved(WPARAM, LPARAM lParam);
    // A unit edit of a bar took a typed or stepped value: its command runs as for a click.
    LRESULT OnControlNotify(WPARAM, LPARAM lParam);
    LRESULT OnProgressMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnColourChanged(WPARAM wParam, LPARAM lParam);
    void InitScanner();
    LRESULT OnScannerNotify(WPARAM wParam, LPARAM lParam);
    // A segmentation pass of the Smart Selection Brush ended: the brush merges it.
    LRESULT OnPaintSelectionDone(WPARAM, LPARAM);
    // 33009: the Smart Selection Brush's set-as stroke has ended.
    LRESULT OnSetAsStrokeDone(WPARAM, LPARAM);
    // The tablet's messages go to the application's tablet input (MainFrameTablet.cpp).
    LRESULT OnTabletPacket(WPARAM serial, LPARAM context);
    LRESULT OnTabletPacketExt(WPARAM serial, LPARAM context);
    LRESULT OnTabletProximity(WPARAM context, LPARAM entering);
    LRESULT OnTabletCursorChange(WPARAM serial, LPARAM context);
    // The readouts of the pointer's position and the colour under it. The view they read is
    // the active document window's; without a document window the pane keeps its text, without
    // a view it is emptied (null either way).
    const CTavrinView* GetReadoutView(CCmdUI* pCmdUI) const;
    void UpdatePositionPane(CCmdUI* pCmdUI);
    void UpdateColourPane(CCmdUI* pCmdUI);

    CPaintStatusBar* m_wndStatusBar = nullptr; // a child widget of the frame
    std::unique_ptr<CProgressCt> m_progressCt;
    bool m_bKeyboardHookSet = false;
    bool m_bMouseHookSet = false;
    QPointer<CaptureWnd> m_captureWindow; // the region capture's window, deleting itself
    std::uint32_t m_highlightedWindow = 0; // the desktop's window last outlined in a pick
    std::unique_ptr<CStudioTabCommands> m_studioTabs;
    std::map<int, CWnd*> m_windowListMap;
    bool m_bFullScreen = false;
    bool m_bZoomedBeforeFullScreen = false;
    // The bars that the hide-all toggle hid: Tools, Context, Standard, Photo Studio,
    // Workspace, then the status bar.
    std::array<bool, 6> m_bHiddenByToggle{};
    int m_nWorkspaceIndex = 0;
    // The command targets with their list positions, in list order.
    std::vector<std::pair<int, std::unique_ptr<CBaseCt>>> m_commandTargets;
    int m_nLastContextTool = -1;
    Kernel::CPtr<IpcWindow> m_ipcWindow;
    bool m_bSessionEndAllowed = false;
    bool m_bContextHelpMode = false;
    bool m_bCreated = false; // the whole of LoadFrame succeeded

    DECLARE_MESSAGE_MAP()
};
