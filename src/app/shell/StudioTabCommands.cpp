/*
 * Routes the main frame's tab, workspace and window commands to the docking manager, the frame and
 * the application's document objects. A command reaches OnCmdMsg, which looks in the tab table
 * first and leaves the rest to the message map. For workspaces, FillWorkspaceProfiles builds the
 * list whose index the combo, m_profilePaths and the frame's workspace index share, so it must run
 * before a profile can be chosen or found by title. Choosing or resetting stores the index in the
 * frame, and the combo's update handler copies it back to the combo.
 */
#include "src/app/shell/StudioTabCommands.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPToolBar.h"
#include "src/app/shell/CloseAllDocumentsDlg.h"
#include "src/app/shell/FrameBars.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/MoreWindowsDlg.h"
#include "src/app/shell/TavrinApp.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/panels/navigator/NavigatorPropertiesDlg.h"
#include "src/view/navigator/Navigator.h"
#include "src/app/shell/WindowCommandIds.h"
#include "src/settings/RegistryKeys.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/childframe/ChildFrame.h"
#include "src/view/childframe/DocumentWindows.h"
#include "src/view/docview/TavrinView.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// One row of the table that PaneOfCommand searches.
struct TabCommand {
    UINT command;
    // Must not be 0, because PaneOfCommand returns 0 for a command without a row and OnCmdMsg
    // would then pass this one by.
    int paneId;
};

// Each studio tab's show-or-hide command; the Info tab has a command but no pane.
constexpr TabCommand kTabCommands[] = {
    {ID_WINDOW_TOOLPALETTES_LAYERMANAGER, 102}, {ID_WINDOW_TOOLPALETTES_COLOUR, 108},
    {ID_WINDOW_TOOLPALETTES_BRUSHTIP, 107},     {ID_WINDOW_TOOLPALETTES_NAVIGATOR, 106},
    {ID_WINDOW_TOOLPALETTES_ANIMATION, 116},    {ID_WINDOW_TOOLPALETTES_UNDOHISTORYTAB, 212},
    {ID_WINDOW_TOOLPALETTES_STYLES, 755},       {ID_WINDOW_TOOLPALETTES_PATHMANAGER, 236},
    {ID_WINDOW_TOOLPALETTES_MACROS, 1878},      {ID_WINDOW_TOOLPALETTES_HISTOGRAM, 292},
    {ID_WINDOW_TOOLPALETTES_CHANNELS, 1317},    {ID_WINDOW_TOOLPALETTES_SWATCHES, 1905},
    {ID_WINDOW_TOOLPALETTES_INFO, 1906},        {ID_WINDOW_TOOLPALETTES_DOCUMENTS, 2414},
    {ID_WINDOW_TOOLPALETTES_GUIDE, 41110},      {ID_WINDOW_TOOLPALETTES_CHARACTER, 2413},
    {ID_WINDOW_TOOLPALETTES_FILTERS, 5019},     {ID_WINDOW_TOOLPALETTES_TOOL_PRESETS, 5018},
};

constexpr const char* kValueDockDefault = "DockDefault";
// Serves both as the id by which FindWorkspaceCombo finds the control and as the command id in the
// message map, so the two uses must stay equal.
constexpr UINT kWorkspaceComboId = 12018;

// Goes from the active MDI subwindow through its child frame and view to the document. The result
// is null without an MDI area, with no active subwindow, with one that is not a CChildFrame, or
// with a frame that has no view.
CTavrinDoc* ActiveDocument(CMainFrame& frame)
{
    QMdiSubWindow* active = frame.GetMDIClient() ? frame.GetMDIClient()->activeSubWindow() : nullptr;
    auto* child = dynamic_cast<CChildFrame*>(active);
    return child && child->GetView() ? child->GetView()->GetDocument() : nullptr;
}

} // namespace

// The show-or-hide commands of the tabs are not listed here, since OnCmdMsg answers them from
// kTabCommands before this map is asked. The File and Window forms of Close All share their
// handlers.
BEGIN_MESSAGE_MAP(CStudioTabCommands, CCmdTarget)
    ON_COMMAND(ID_VIEW_RESETPALETTES, &CStudioTabCommands::OnResetPalettes)
    ON_COMMAND(ID_VIEW_LOADWORKSPACETABS, &CStudioTabCommands::OnLoadWorkspaceTabs)
    ON_COMMAND(ID_VIEW_SAVEWORKSPACETABS, &CStudioTabCommands::OnSaveWorkspaceTabs)
    ON_COMMAND(ID_WINDOW_MOREWINDOWS, &CStudioTabCommands::OnMoreWindows)
    ON_COMMAND(kWorkspaceComboId, &CStudioTabCommands::OnWorkspaceChosen)
    ON_UPDATE_COMMAND_UI(kWorkspaceComboId, &CStudioTabCommands::OnUpdateWorkspaceCombo)
    ON_COMMAND(ID_FILE_CLOSE_ALL, &CStudioTabCommands::OnCloseAll)
    ON_COMMAND(ID_WINDOW_CLOSEALL, &CStudioTabCommands::OnCloseAll)
    ON_COMMAND(ID_WINDOW_NEW, &CStudioTabCommands::OnNewWindow)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CStudioTabCommands::OnUpdateNewWindow)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE_ALL, &CStudioTabCommands::OnUpdateCloseAll)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CLOSEALL, &CStudioTabCommands::OnUpdateCloseAll)
    ON_COMMAND_RANGE(ID_WINDOW_LIST_FIRST, ID_WINDOW_LIST_LAST, &CStudioTabCommands::OnWindowListEntry)
END_MESSAGE_MAP()

CStudioTabCommands::CStudioTabCommands(CMainFrame& frame)
    : m_frame(frame), m_dock(std::make_unique<DockTabManager>(frame, *this)), m_navigatorBinder([this] { BindNavigator(); })
{
}

// The default navigator binder, set in the constructor. It does nothing when the pane has no
// navigator dialog or no view is active, so it may run at any time after the docking manager
// exists.
void CStudioTabCommands::BindNavigator()
{
    auto* tab = dynamic_cast<CNavigatorPropertiesDlg*>(m_dock->GetDialog(kPaneNavigator));
    CTavrinView* view = CTavrinView::GetMDIActiveView();
    if (tab && view) tab->GetNavigator().Update(view->GetDocument(), view, 0);
}

CStudioTabCommands::~CStudioTabCommands() = default;

int CStudioTabCommands::PaneOfCommand(UINT id)
{
    auto it = std::find_if(std::begin(kTabCommands), std::end(kTabCommands),
                           [id](const TabCommand& row) { return row.command == id; });
    return it == std::end(kTabCommands) ? 0 : it->paneId;
}

// Answers a tab command from the table, so a new tab needs a table row and no message map entry.
// Other commands, and other notification codes of a tab command, go on to the base class.
bool CStudioTabCommands::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (PaneOfCommand(nID) != 0 && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) {
        // With handler info the caller only asks who would handle the command, so the target is
        // filled in and the tab must not be toggled.
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
        } else if (nCode == CN_COMMAND) {
            OnToggleTab(nID);
        } else {
            OnUpdateToggleTab(nID, static_cast<CCmdUI*>(pExtra));
        }
        return true;
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CStudioTabCommands::OnToggleTab(UINT id)
{
    int pane = PaneOfCommand(id);
    // The new state is the opposite of what the dock reports now, so a tab closed by other means
    // is shown again by the next command.
    m_dock->ShowPane(pane, !m_dock->IsPaneVisible(pane));
    // Runs after ShowPane, so the binder sees the pane in its new state. An empty binder may have
    // been set, hence the test before the call.
    if (id == ID_WINDOW_TOOLPALETTES_NAVIGATOR && m_navigatorBinder) m_navigatorBinder();
}

void CStudioTabCommands::OnUpdateToggleTab(UINT id, CCmdUI* pCmdUI)
{
    if (!pCmdUI) return;
    pCmdUI->SetCheck(m_dock->IsPaneVisible(PaneOfCommand(id)) ? 1 : 0);
    // The animation tab's command is enabled only while the active document is animated; its check
    // mark, set above, follows the pane's visibility all the same.
    if (id == ID_WINDOW_TOOLPALETTES_ANIMATION) {
        CTavrinDoc* document = ActiveDocument(m_frame);
        pCmdUI->Enable(document && document->IsAnimated());
    }
}

void CStudioTabCommands::OnMoreWindows()
{
    if (CTavrinDocTemplate* docTemplate = DocTemplate()) {
        CMoreWindowsDlg dialog(nullptr, *docTemplate, ID_WINDOW_MOREWINDOWS);
        dialog.DoModal();
    }
}

// Joins two machine settings, so "A.wtb" in folder "P" gives the path of A.wtb inside P. The
// result is empty when the registry or either value is missing; the file itself is not checked for
// existence.
std::string CStudioTabCommands::GetDefaultWorkspaceProfilePath() const
{
    OCAppRegistry* app = OCAppRegistry::Instance();
    OCRegistry* machine = app ? app->GetRegistry(OCAppRegistry::kMachine) : nullptr;
    if (!machine) return {};
    std::string name = machine->GetString(kSectionSettings.Text(), kValueDockDefault);
    std::string folder = machine->GetString(kSectionDirectories.Text(), kValueWorkspaceProfilesDir.Text());
    if (name.empty() || folder.empty()) return {};
    return (std::filesystem::path(folder) / name).string();
}

void CStudioTabCommands::RecalcDockLayout() { m_frame.RecalcLayout(); }

// Titles and m_profilePaths grow together, so entry n of one belongs to entry n of the other. Rows
// follow the directory's own order, which is not specified, so an index holds only until the next
// fill.
void CStudioTabCommands::FillWorkspaceProfiles(std::vector<std::string>& titles, int& selection)
{
    // Cleared before anything can fail, so an early return leaves an empty list and no selection,
    // not the rows of an earlier call.
    titles.clear();
    m_profilePaths.clear();
    selection = -1;
    OCAppUserFile* files = OCAppUserFile::Instance();
    std::filesystem::path folder;
    if (!OCAppRegistry::Instance() || !files ||
        !files->GetUserRegFolder(kSectionDirectories.Text(), kValueWorkspaceProfilesDir.Text(), folder, false, true))
        return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".wtb") continue;
        titles.push_back(entry.path().stem().string());
        m_profilePaths.push_back(entry.path());
    }
    if (titles.size() > 1) selection = 0;
}

// Lists the folder again and rebuilds the combo from it. Without a combo it returns before the
// fill, and m_profilePaths keeps its former content.
void CStudioTabCommands::RefreshWorkspaceCombo()
{
    CXTPControlComboBox* combo = FindWorkspaceCombo();
    if (!combo) return;
    std::vector<std::string> titles;
    int selection = -1;
    FillWorkspaceProfiles(titles, selection);
    combo->ResetContent();
    for (const std::string& title : titles) combo->AddString(title);
    // Comes after the rows are added, because the index refers to them; -1 stands for no
    // selection.
    combo->SetCurSel(selection);
}

CXTPControlComboBox* CStudioTabCommands::FindWorkspaceCombo() const
{
    CXTPCommandBars* bars = m_frame.GetCommandBars();
    CXTPToolBar* bar = bars ? bars->GetToolBar(kWorkspaceBarId) : nullptr;
    return bar ? dynamic_cast<CXTPControlComboBox*>(bar->GetControls()->FindControl(kWorkspaceComboId)) : nullptr;
}

// Loads through the docking manager, then records the index in the frame, where
// OnUpdateWorkspaceCombo reads it. With three paths, 0 to 2 are accepted, while -1 and 3 are
// refused before anything is touched.
bool CStudioTabCommands::ChooseWorkspaceProfile(int index)
{
    if (index < 0 || std::size_t(index) >= m_profilePaths.size()) return false;
    m_dock->LoadProfileFile(m_profilePaths[index]);
    m_frame.SetWorkspaceIndex(index);
    return true;
}

int CStudioTabCommands::FindWorkspaceProfile(const std::string& title) const
{
    for (std::size_t i = 0; i < m_profilePaths.size(); ++i)
        if (m_profilePaths[i].stem().string() == title) return int(i);
    return -1;
}

// The loaded default and the user's copy may lie in different folders, so they are matched by
// title: a default "A.wtb" selects the listed profile titled "A". If no title matches, the frame's
// index becomes -1.
void CStudioTabCommands::OnResetPalettes()
{
    std::filesystem::path loaded;
    m_dock->LoadDefaultProfile(&loaded);
    m_frame.SetWorkspaceIndex(FindWorkspaceProfile(loaded.stem().string()));
}

void CStudioTabCommands::OnWorkspaceChosen()
{
    if (CXTPControlComboBox* combo = FindWorkspaceCombo()) ChooseWorkspaceProfile(combo->GetCurSel());
}

void CStudioTabCommands::OnUpdateWorkspaceCombo(CCmdUI*)
{
    CXTPControlComboBox* combo = FindWorkspaceCombo();
    int index = m_frame.GetWorkspaceIndex();
    // An open drop-down list is left alone, so the update does not move the selection while the
    // user is picking. An index past the last row is skipped, which can occur when the list has
    // become shorter, and an equal one needs no change.
    if (combo && !combo->GetDroppedState() && index < combo->GetCount() && combo->GetCurSel() != index)
        combo->SetCurSel(index);
}

// The search starts at the window's own widget and climbs its parents to the enclosing MDI
// subwindow, which is activated through its area.
void CStudioTabCommands::OnWindowListEntry(UINT id)
{
    CWnd* window = m_frame.GetWindowListWindow(int(id));
    QWidget* widget = window ? window->GetWidget() : nullptr;
    for (QWidget* parent = widget; parent; parent = parent->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parent)) {
            if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
            return;
        }
    // Reached when no parent is an MDI subwindow, as for a window that floats on its own.
    if (widget) widget->activateWindow();
}

// Null when the running application is not a CTavrinApp, or when it has no template; callers test
// for that before use.
CTavrinDocTemplate* CStudioTabCommands::DocTemplate()
{
    auto* app = dynamic_cast<CTavrinApp*>(AfxGetApp());
    return app ? app->GetDocTemplate() : nullptr;
}

void CStudioTabCommands::OnCloseAll()
{
    CTavrinDocTemplate* docTemplate = DocTemplate();
    if (!docTemplate) return;
    CCloseAllDocumentsQuestion dialog;
    // SendMessage returns only after the frame has handled the refresh command. The local question
    // dialog serves unless SetCloseAllQuestion supplied another, which is not owned here and must
    // outlive the run.
    CCloseAllDocuments(*docTemplate, [this] {
        m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(CChildFrame::kRefreshDocumentsCommand), 0), 0);
    }).Run(m_closeAllQuestion ? *m_closeAllQuestion : dialog);
}

namespace {
CDocumentWindows* AppDocumentWindows()
{
    auto* app = dynamic_cast<CTavrinApp*>(AfxGetApp());
    return app ? app->GetDocumentWindows() : nullptr;
}
} // namespace

// Opens a further window on the active document, not a copy of it. The null checks repeat the
// condition of OnUpdateNewWindow, so the command does nothing if it arrives with no document.
void CStudioTabCommands::OnNewWindow()
{
    CDocumentWindows* windows = AppDocumentWindows();
    if (CTavrinDoc* document = windows ? windows->GetActiveDocument() : nullptr) windows->OpenWindow(*document);
}

void CStudioTabCommands::OnUpdateNewWindow(CCmdUI* pCmdUI)
{
    const CDocumentWindows* windows = AppDocumentWindows();
    pCmdUI->Enable(windows && windows->GetActiveDocument());
}

// Counts the template's documents, so Close All does not depend on which window is active.
void CStudioTabCommands::OnUpdateCloseAll(CCmdUI* pCmdUI)
{
    CTavrinDocTemplate* docTemplate = DocTemplate();
    pCmdUI->Enable(docTemplate && docTemplate->GetDocumentCount() > 0);
}

void CStudioTabCommands::OnLoadWorkspaceTabs() { m_dock->LoadProfileDialog(); }

void CStudioTabCommands::OnSaveWorkspaceTabs() { m_dock->SaveProfileDialog(); }
