/*
 * Creates the studio tabs, arranges them in the right, left and bottom fields of the frame, and
 * saves and restores that arrangement as profile files. Start-up loads the saved dock state, else
 * the default workspace profile, else a layout built in code. Each load follows one path: detach
 * the panes, rebuild the fields, read the profile. One flag, m_bBottomFieldHandled, is shared by
 * loading, hiding, toggling and ShowPane; it decides whether showing the Animation tab may still
 * open the collapsed bottom field.
 */
#include "src/app/shell/DockTabManager.h"

#include "src/app/shell/HelpPages.h"

#include "platform/common/Assert.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/ResString.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/WinMessages.h"
#include "src/app/shell/DockStrings.h"
#include "src/app/shell/StudioTabPage.h"
#include "src/dialogs/base/RevealTab.h"
#include "src/panels/adjustments/FiltersTabDlg.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/settings/RegistryKeys.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QStyle>
#include <QWindow>

#include <algorithm>

using OUI::Dock::kFieldBottom;
using OUI::Dock::kFieldLeft;
using OUI::Dock::kFieldRight;
using OUI::Dock::PaneMenuItem;

namespace {

struct StudioTab {
    int id;
    UINT title;
    int templateId;
    CSize minimum, ideal, maximum;
    int order;
    int helpTopic;
    bool canCollapse;
};

// The studio tabs in registration order.
constexpr StudioTab kStudioTabs[DockTabManager::kPaneCount] = {
    {108, 561, 264, {250, 176}, {250, 176}, {250, 176}, 16, 19, true},
    {1905, 1364, 1097, {250, 160}, {250, 160}, {250, 160}, 15, 0, true},
    {107, 562, 262, {250, 150}, {250, 250}, {1000, 1000}, 14, 0, true},
    {755, 754, 669, {250, 160}, {250, 250}, {1000, 1000}, 13, 0, true},
    {2413, 1382, 1120, {250, 80}, {250, 80}, {1000, 1000}, 12, 0, true},
    {2414, 1391, 1132, {250, 150}, {250, 150}, {1000, 1000}, 11, 27, false},
    {292, 1077, 1023, {250, 100}, {250, 100}, {1000, 1000}, 10, 0, true},
    {41110, 1398, 1136, {250, 150}, {250, 150}, {1000, 1000}, 9, 30, true},
    {212, 596, 577, {250, 150}, {250, 200}, {1000, 1000}, 8, 0, true},
    {106, 564, 258, {250, 150}, {250, 200}, {1000, 1000}, 7, 0, true},
    {102, 563, 250, {250, 150}, {250, 500}, {1000, 1000}, 1, 0, true},
    {236, 984, 635, {250, 150}, {250, 500}, {1000, 1000}, 5, 0, true},
    {1878, 12201, 994, {250, 150}, {250, 500}, {1000, 1000}, 3, 0, true},
    {1317, 16282, 1089, {250, 150}, {250, 500}, {1000, 1000}, 2, 0, true},
    {5018, 1409, 1168, {250, 150}, {250, 200}, {1000, 1000}, 4, 0, true},
    {5019, 16394, 1436, {250, 125}, {250, 600}, {250, 600}, 0, 0, true},
    {116, 565, 307, {250, 150}, {250, 350}, {1000, 1000}, 6, 0, false},
};

// The tabs that the reset hides.
constexpr int kHiddenAfterReset[] = {116, 2413, 236, 755, 1905, 5018};

constexpr const char* kProfileFilter = "Workspace (*.wtb)";

std::string Text(UINT id) { return OCResString(id, DockStrings::Module()).str(); }

} // namespace

DockTabManager::DockTabManager(QMainWindow& frame, IDockHost& host)
    : OUI::Dock::Farm(frame), m_frameWindow(frame), m_host(host)
{
    // Without a user-file object the path stays empty; start-up then skips the saved state, and
    // hiding all panes does nothing.
    if (OCAppUserFile* files = OCAppUserFile::Instance())
        m_dockStatePath = files->GetUserRegFile(kSectionSettings.Text(), kValueDockState.Text());
    SetIgnoreFixedSize(false);
    // The studio tabs give way to the frame's placement instead of enlarging the frame.
    frame.setMinimumSize(1, 1);
}

DockTabManager::~DockTabManager() = default;

// Starts from no fields, so it can be run before every load. The order of creation gives the
// indexes used here and in CreateDefaultLayout: 0 right, 1 left, 2 bottom. Each height is set just
// before the field that is to take it.
void DockTabManager::InitFields()
{
    RemoveAllFields();
    SetFieldHeight(m_nSideFieldHeight);
    CreateField(kFieldRight);
    SetFieldHeight(m_nSecondSideFieldHeight);
    CreateField(kFieldLeft);
    SetFieldHeight(m_nSideFieldHeight);
    CreateField(kFieldBottom);
    SetFieldSizeLocked(2, true);
}

// Creates every pane before any layout is read, since profiles and the default layout only arrange
// panes that exist. It appends to the pane lists, so it is meant to run once.
void DockTabManager::CreatePanes()
{
    InitFields();
    for (int index = 0; index < kPaneCount; ++index) {
        const StudioTab& tab = kStudioTabs[index];
        std::string title = Text(tab.title);
        auto* pane = new LXDockPane(tab.id, -1, tab.minimum, tab.ideal, tab.maximum, title, tab.templateId);
        pane->m_nTabOrder = tab.order;
        std::unique_ptr<LXDockDialogBase> dialog = ProgramStudioTabs().Create(tab.id);
        // A tab without a registered dialog still gets a page, so every pane has content.
        if (!dialog) dialog = std::make_unique<CStudioTabPage>(title, tab.helpTopic, tab.canCollapse);
        // The pane takes the dialog over from here.
        AddTabPane(index, tab.id, pane, dialog.release());
        if (tab.id == kPaneHistogram) pane->SetFixedSize(true);
    }
    // The file is tested first, so a first start goes straight to the default workspace; a saved
    // state that can't be read ends there too.
    if (!m_dockStatePath.empty() && std::filesystem::exists(m_dockStatePath) && LoadProfile()) {
        // The panes come back as they were left, the Animation tab aside, which shows with an
        // animated picture; a collapsed bottom field opens once when it does.
        ShowPane(kPaneAnimation, false);
        // The flag stays false only when the Documents tab is visible in a collapsed bottom field,
        // the one case where showing the Animation tab should open it.
        m_bBottomFieldHandled = !IsPaneVisible(kPaneDocuments) || !IsFieldCollapsed(kFieldBottom);
        UpdateLayout();
    } else {
        LoadProfileFile(m_host.GetDefaultWorkspaceProfilePath());
    }
}

// Appends the pane and its id to two parallel lists, which every lookup relies on. The index is
// only checked for being negative; the position comes from the order of calls. The frame becomes
// the pane's Qt parent and so its owner.
bool DockTabManager::AddTabPane(int index, int id, LXDockPane* pane, LXDockDialogBase* dialog)
{
    if (index < 0 || !pane || !dialog) return false;
    pane->setParent(&m_frameWindow);
    RegisterPane(pane);
    m_tabPanes.push_back(pane);
    m_paneIds.push_back(id);
    pane->SetDialog(dialog);
    return true;
}

// Builds the arrangement used when no profile can be read. The five sheds together hold all
// seventeen tabs of the table, so a new tab has to be added to one of them as well.
void DockTabManager::CreateDefaultLayout()
{
    InitFields();
    auto panes = [this](std::initializer_list<int> ids) {
        std::vector<OUI::Dock::Pane*> list;
        for (int id : ids) list.push_back(GetPaneById(id));
        return list;
    };
    AddShed(0, {250, 200}, panes({292, 106, 108, 2413, 236}), GetPaneById(292));
    AddShed(0, {250, 250}, panes({5019, 107, 212, 755, 1905}), GetPaneById(5019));
    AddShed(0, {250, 250}, panes({102, 1317, 1878, 5018}), GetPaneById(102));
    AddShed(1, {250, 250}, panes({41110}), GetPaneById(41110));
    SetFieldHeightOf(kFieldLeft, 250, false);
    AddShed(2, {500, 175}, panes({2414, 116}), GetPaneById(2414));
    UpdateLayout();
}

// Leaves every pane outside the fields but visible, even one hidden before. Whoever calls it must
// then load or build a layout and hide what should not show.
void DockTabManager::DetachAllPanes()
{
    for (LXDockPane* pane : m_tabPanes) {
        DetachPane(pane);
        // A widget given a new parent hides; the pane shows again after.
        if (pane->parentWidget() != &m_frameWindow) pane->setParent(&m_frameWindow);
        pane->setVisible(true);
        // A collapsed field hid the content, and a pane without it is no taller than its title
        // when the window restores the saved sizes; the layout hides what stays collapsed.
        if (QWidget* content = pane->widget()) content->setVisible(true);
    }
}

void DockTabManager::ResetToDefaultLayout()
{
    DetachAllPanes();
    for (LXDockPane* pane : m_tabPanes) pane->ResetSize();
    // Must follow the detaching, which shows every pane.
    for (int id : kHiddenAfterReset) SetPaneVisible(GetPaneById(id), false);
    CreateDefaultLayout();
    // The layout is settled before the toggles, because they measure the fields' current heights.
    m_host.RecalcDockLayout();
    ToggleField(kFieldLeft);
    ToggleField(kFieldBottom);
    // ToggleField leaves this flag alone, unlike ToggleFieldById. Clearing it lets the next
    // showing of the Animation tab open the bottom field.
    m_bBottomFieldHandled = false;
}

void DockTabManager::FinishLoad(const std::filesystem::path& path)
{
    InitFields();
    // An empty path is caught here, before LoadProfile would report it as a failed check.
    // CreateDefaultLayout starts again from empty fields, so nothing of a half-read profile
    // remains in them.
    if (path.empty() || !LoadProfile(&path)) CreateDefaultLayout();
    UpdateLayout();
    m_host.RecalcDockLayout();
}

// Answers true even when the file could not be read, as the default layout then takes its place.
bool DockTabManager::LoadProfileFile(const std::filesystem::path& path)
{
    DetachAllPanes();
    FinishLoad(path);
    return true;
}

// A null path means the saved dock state.
bool DockTabManager::LoadProfile(const std::filesystem::path* path)
{
    const std::filesystem::path& file = path ? *path : m_dockStatePath;
    if (file.empty()) {
        OCAssertFailed("Verify failed", "Tavrin", "DockTabManager.cpp", 822);
        return false;
    }
    const bool loaded = ReadProfile(file);
    // The Adjustments tab is told only after a successful read, when the panes are in place.
    if (loaded)
        if (LXDockDialogBase* adjustments = GetDialog(kPaneAdjustments))
            adjustments->SendMessage(WM_COMMAND, ID_ADJUSTMENTS_PROFILE_LOADED);
    return loaded;
}

void DockTabManager::SaveProfile(const std::filesystem::path* path)
{
    // isHidden tells whether a pane itself was hidden, not whether it is on screen, so the test
    // also works while the frame isn't shown. With every pane hidden nothing is written, and the
    // last saved arrangement survives.
    bool anyVisible = std::any_of(m_tabPanes.begin(), m_tabPanes.end(), [](const LXDockPane* p) { return !p->isHidden(); });
    if (!anyVisible) return;
    const std::filesystem::path& file = path ? *path : m_dockStatePath;
    if (file.empty()) {
        OCAssertFailed("Verify failed", "Tavrin", "DockTabManager.cpp", 802);
        return;
    }
    WriteProfile(file);
}

namespace {

// Empty when there is no user-file object; the file dialogs then get no starting folder.
std::filesystem::path ProfilesFolder()
{
    std::filesystem::path folder;
    if (OCAppUserFile* files = OCAppUserFile::Instance())
        files->GetUserRegFolder(kSectionDirectories.Text(), kValueWorkspaceProfilesDir.Text(), folder, false, true);
    return folder;
}

} // namespace

void DockTabManager::LoadProfileDialog()
{
    QString chosen = QFileDialog::getOpenFileName(&m_frameWindow, {}, QString::fromStdString(ProfilesFolder().string()),
                                                  kProfileFilter);
    if (chosen.isEmpty()) return;
    LoadProfileFile(chosen.toStdString());
}

void DockTabManager::SaveProfileDialog()
{
    QFileDialog dialog(&m_frameWindow, {}, QString::fromStdString(ProfilesFolder().string()), kProfileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets one: "mine" is saved as "mine.wtb".
    dialog.setDefaultSuffix("wtb");
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        std::filesystem::path path = dialog.selectedFiles().front().toStdString();
        SaveProfile(&path);
    }
    // Done after a cancelled dialog as well.
    m_host.RefreshWorkspaceCombo();
}

// The path handed back is the one asked for, even if the built-in layout had to take its place.
bool DockTabManager::LoadDefaultProfile(std::filesystem::path* loaded)
{
    std::filesystem::path path = m_host.GetDefaultWorkspaceProfilePath();
    if (loaded) *loaded = path;
    return LoadProfileFile(path);
}

// Lies beside the dock-state file, so it is empty exactly when that path is.
std::filesystem::path DockTabManager::GetLastProfilePath() const
{
    return m_dockStatePath.empty() ? std::filesystem::path() : m_dockStatePath.parent_path() / "LastProfile.wtb";
}

// Hides all panes, or brings back what the last hiding saved. A restore uses the saved mark up, so
// a second one in a row changes nothing.
void DockTabManager::ToggleLastProfile(bool restore)
{
    std::filesystem::path last = GetLastProfilePath();
    if (last.empty()) return;
    if (restore) {
        // Only what the hiding toggle saved comes back; with nothing saved the arrangement stays.
        if (std::exchange(m_bLastProfileSaved, false)) {
            LoadProfileFile(last);
            RestoreShedHeights();
        }
        return;
    }
    bool anyVisible = std::any_of(m_tabPanes.begin(), m_tabPanes.end(), [](const LXDockPane* p) { return !p->isHidden(); });
    m_bLastProfileSaved = anyVisible;
    if (!anyVisible) return;
    // Heights and profile are both taken before the panes are hidden, while the layout still has
    // its real geometry.
    RememberShedHeights();
    SaveProfile(&last);
    // Every pane goes, floating ones too, and leaves no title behind; the saved profile brings
    // each back where it was.
    if (!IsFieldCollapsed(kFieldBottom)) m_bBottomFieldHandled = true;
    for (LXDockPane* pane : m_tabPanes) SetPaneVisible(pane, false);
    UpdateLayout();
}

void DockTabManager::RememberShedHeights()
{
    // A shed's height in its column runs from its top to the next shed's, less the separator:
    // it takes the tab row of a tabbed shed too. The column's last shed takes what is left.
    const int separator = m_frameWindow.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &m_frameWindow);
    m_hiddenShedHeights.clear();
    for (int field : {kFieldLeft, kFieldRight}) {
        // A shed of several tabs is represented by its active pane, which gives one entry per
        // shed; hidden and floating panes take no room in the column.
        std::vector<LXDockPane*> column;
        for (LXDockPane* pane : m_tabPanes)
            if (!pane->isHidden() && !pane->isFloating() && GetPaneField(pane) == field && GetActivePane(pane) == pane)
                column.push_back(pane);
        std::sort(column.begin(), column.end(), [](const LXDockPane* a, const LXDockPane* b) { return a->y() < b->y(); });
        // With shed tops at 0, 204 and 458 and a separator of 4, the first gets 204 - 0 - 4 = 200,
        // the second 458 - 204 - 4 = 250, and the last no entry. Writing i + 1 < size keeps an
        // empty column from wrapping below zero.
        for (std::size_t i = 0; i + 1 < column.size(); ++i)
            m_hiddenShedHeights.emplace_back(column[i], column[i + 1]->y() - column[i]->y() - separator);
    }
}

// Runs after the profile is loaded and empties the remembered list, so the heights serve once. A
// pane that came back hidden, floating or in the bottom field is left out; the two lists must stay
// in step, as resizeDocks pairs them by position.
void DockTabManager::RestoreShedHeights()
{
    QList<QDockWidget*> panes;
    QList<int> heights;
    for (const auto& [pane, height] : std::exchange(m_hiddenShedHeights, {}))
        if (!pane->isHidden() && !pane->isFloating() && GetPaneField(pane) != kFieldBottom) {
            panes.push_back(pane);
            heights.push_back(height);
        }
    if (!panes.empty()) m_frameWindow.resizeDocks(panes, heights, Qt::Vertical);
}

void DockTabManager::ShowPane(int id, bool show)
{
    // Opens the bottom field at most once. The flag must be right here, because ToggleField would
    // close a field that is already open. An unknown id changes no pane's visibility but still
    // updates the layout.
    if (id == kPaneAnimation && show && !m_bBottomFieldHandled) {
        m_bBottomFieldHandled = true;
        ToggleField(kFieldBottom);
    }
    if (LXDockPane* pane = GetPaneById(id)) SetPaneVisible(pane, show);
    UpdateLayout();
}

bool DockTabManager::IsPaneVisible(int id) const { return Farm::IsPaneVisible(GetPaneById(id)); }

bool DockTabManager::IsPaneVisibleByIndex(int index) const { return Farm::IsPaneVisible(GetPaneByIndex(index)); }

void DockTabManager::SetPaneVisibleByIndex(int index, bool show)
{
    if (LXDockPane* pane = GetPaneByIndex(index)) SetPaneVisible(pane, show);
}

// Answers -1 for null or a pane that isn't one of the studio tabs.
int DockTabManager::GetPaneId(const OUI::Dock::Pane* pane) const
{
    for (std::size_t i = 0; i < m_tabPanes.size(); ++i)
        if (m_tabPanes[i] == pane) return m_paneIds[i];
    return -1;
}

// The index is the position in kStudioTabs; one out of range gives null.
LXDockPane* DockTabManager::GetPaneByIndex(int index) const
{
    return index >= 0 && std::size_t(index) < m_tabPanes.size() ? m_tabPanes[index] : nullptr;
}

LXDockPane* DockTabManager::GetPaneById(int id) const
{
    for (std::size_t i = 0; i < m_paneIds.size(); ++i)
        if (m_paneIds[i] == id) return m_tabPanes[i];
    return nullptr;
}

LXDockDialogBase* DockTabManager::GetDialog(int id) const
{
    LXDockPane* pane = GetPaneById(id);
    return pane ? pane->GetDialog() : nullptr;
}

void DockTabManager::SetRevealAdjustmentsTab()
{
    // The cast gives null for a missing pane and for a page without this interface, so either is
    // passed over.
    if (auto* tab = dynamic_cast<IRevealTab*>(GetDialog(kPaneAdjustments))) tab->SetReveal(true);
}

void DockTabManager::ShowAdjustmentParameters()
{
    ShowPane(kPaneAdjustments, true);
    if (auto* tab = dynamic_cast<CFiltersTabDlg*>(GetDialog(kPaneAdjustments)))
        tab->GetLayout().ShowPage(CFiltersTabLayout::kParameterPage);
}

void DockTabManager::ToggleField(int field)
{
    if (!HasField(field)) return;
    int collapsed = GetCollapsedHeight();
    // A reference, so what is assigned below is still there at the next toggle; a negative value
    // means that no height was remembered yet.
    int& remembered = RememberedHeight(field);
    // Allows a little slack: with a collapsed height of 22, a field of 24 counts as collapsed and
    // one of 25 as open. An open field of 250 is remembered as 250, and the next toggle brings it
    // back to that.
    if (GetFieldHeight(field) < collapsed + 3) {
        if (remembered < 0) remembered = field == kFieldBottom ? m_nBottomFieldHeight : m_nSideFieldHeight;
        SetFieldHeightOf(field, remembered, true);
    } else {
        remembered = GetFieldHeight(field);
        SetFieldHeightOf(field, collapsed, true);
    }
}

// The toggle for user actions. Once the user has opened or closed the bottom field, the Animation
// tab no longer opens it unasked.
void DockTabManager::ToggleFieldById(int id)
{
    ToggleField(id);
    if (id == kFieldBottom) m_bBottomFieldHandled = true;
}

// Returns the old value and leaves the flag set, so only the first call after a clearing answers
// false.
bool DockTabManager::TestAndSetAutoShown() { return std::exchange(m_bBottomFieldHandled, true); }

void DockTabManager::ReLayout()
{
    UpdateLayout();
    m_host.RecalcDockLayout();
}

// Only shown panes with a dialog are updated, which spares idle time for hidden ones.
void DockTabManager::OnIdle()
{
    for (LXDockPane* pane : m_tabPanes)
        if (!pane->isHidden() && pane->GetDialog()) {
            pane->GetDialog()->OnUpdateStatusBar();
            pane->GetDialog()->DoUpdateCmdUI(0);
        }
}

void DockTabManager::RaiseFloatingPanes()
{
    // The saved arrangement showed the floating panes before the frame: the window manager
    // keeps a window above the one it belongs to only when that one was there first, so each
    // is shown again, now as the frame's.
    for (LXDockPane* pane : m_tabPanes) {
        if (pane->isHidden() || !pane->isFloating()) continue;
        pane->hide();
        // The owner is changed while the pane is hidden, so the show that follows presents it as
        // the frame's. A pane without a native window yet has no handle to change.
        if (QWindow* window = pane->windowHandle()) window->setTransientParent(m_frameWindow.windowHandle());
        pane->show();
    }
}

void DockTabManager::OnThemeChanged()
{
    for (LXDockPane* pane : m_tabPanes) pane->OnThemeChanged();
}

// An open pane gives Collapse, the dialog's own items, Close and Help, with empty items between
// the groups; a pane in a collapsed field gives Expand, Close and Help. Field 0 means that the
// pane is in no field, and it is treated as open.
std::vector<PaneMenuItem> DockTabManager::GetPaneMenu(OUI::Dock::Pane* pane)
{
    int field = GetPaneField(pane);
    std::vector<PaneMenuItem> items;
    if (field == 0 || !IsFieldCollapsed(field)) {
        auto* tab = dynamic_cast<LXDockPane*>(pane);
        if (!tab) {
            OCAssertFailed("Verify failed", "Tavrin", "DockTabManager.cpp", 754);
            return {};
        }
        // Remembered for GetCurrentPane, in case no pane has the focus when a menu command
        // arrives.
        m_menuPane = tab;
        bool collapse = tab->CanCollapse();
        if (collapse) items.push_back({ID_PANE_COLLAPSE, Text(1366)});
        std::vector<PaneMenuItem> own = tab->GetOwnMenu();
        if (!own.empty()) {
            if (collapse) items.push_back({});
            items.insert(items.end(), own.begin(), own.end());
        }
    } else {
        items.push_back({ID_PANE_EXPAND, Text(1367)});
    }
    items.push_back({});
    items.push_back({ID_PANE_CLOSE, Text(1404)});
    items.push_back({ID_PANE_HELP, Text(1368)});
    return items;
}

// The pane holding the focused widget comes first, then the one whose menu was last built. The
// remembered pointer is only compared with the list, not followed, so null or a pane not listed
// gives null.
LXDockPane* DockTabManager::GetCurrentPane() const
{
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (auto* pane = dynamic_cast<LXDockPane*>(widget); pane && std::ranges::count(m_tabPanes, pane))
            return pane;
    return std::ranges::count(m_tabPanes, m_menuPane) ? m_menuPane : nullptr;
}

void DockTabManager::OnPaneMenuCommand(OUI::Dock::Pane* pane, UINT command)
{
    if (!pane) return;
    int field = GetPaneField(pane);
    switch (command) {
    case ID_PANE_COLLAPSE:
        // The state is tested again so that a command that no longer fits, such as Collapse on a
        // collapsed field, doesn't toggle it the wrong way. ToggleFieldById also marks the bottom
        // field as handled.
        if (field && !IsFieldCollapsed(field)) ToggleFieldById(field);
        break;
    case ID_PANE_EXPAND:
        if (field && IsFieldCollapsed(field)) ToggleFieldById(field);
        break;
    case ID_PANE_CLOSE:
        SetPaneVisible(pane, false);
        break;
    case ID_PANE_HELP:
        // The tab's help page, when its dialog names a topic.
        if (const auto* tab = dynamic_cast<LXDockPane*>(pane); tab && tab->GetHelpTopic() != 0)
            AfxGetApp()->WinHelp(DWORD_PTR(tab->GetHelpTopic()), CHelpPages::kHelpContext);
        break;
    default:
        // The tab dialog's own items are commands like any menu's.
        if (auto* frame = dynamic_cast<CWnd*>(&m_frameWindow))
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), CMD_FROM_MENU), 0);
        break;
    }
}
