/*
 * Keeps a list of cells in step with the views of the open documents. RefreshCells adds and
 * removes cells, and document hints either trigger it, redraw single cells or move the selection.
 * Changes that arrive as held are collected and drawn later, from DoUpdateCmdUI. The open
 * documents and the docking actions are reached through hooks, which may be unset. Stored document
 * pointers can outlive their documents, so the code compares them with the open list instead of
 * reading through them.
 */
#include "src/panels/documents/DocumentsTabDlg.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/MenuResource.h"
#include "platform/ui/dialog/SwatchWnd.h"
#include "platform/ui/dock/DockFarm.h"
#include "src/commands/view/target/ViewCt.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/panels/documents/DocumentCell.h"
#include "src/settings/Preferences.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/StudioPaneHooks.h"
#include "src/view/toolbase/ToolManager.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr UINT kDocumentsTemplate = 1132;
constexpr UINT kDocumentsTabMenu = 1133;
constexpr char kDocumentsTabMenuName[] = "DocumentsTab";

void InstallDocumentsTabMenu()
{
    InstallMenuResource(kDocumentsTabMenu, {MenuItemDef::Command(CViewCt::ID_DOCUMENTS_COLLAPSE, "Collapse"),
                                            MenuItemDef::Separator(),
                                            MenuItemDef::Command(CViewCt::ID_DOCUMENTS_SMALL, "Small Thumbnails"),
                                            MenuItemDef::Command(CViewCt::ID_DOCUMENTS_LARGE, "Large Thumbnails")});
    // Registers the menu under the name by which GetPaneMenu finds it.
    OUIMenuMgr::Instance().RegisterDefaultMenu(kDocumentsTabMenuName, kDocumentsTabMenu, 0);
}

// An unset hook counts as no open documents, so the tab then stays empty.
std::vector<CTavrinDoc*> OpenDocuments()
{
    const auto& list = GetDocumentsTabHooks().openDocuments;
    return list ? list() : std::vector<CTavrinDoc*>{};
}

// Compares addresses only, so it can be asked about a document that has already been deleted. The
// cells receive it as their isOpen callback.
bool IsOpenDocument(const CTavrinDoc* document)
{
    const std::vector<CTavrinDoc*> open = OpenDocuments();
    return std::find(open.begin(), open.end(), document) != open.end();
}

} // namespace

// The one shared instance, created on first use; changes made through the reference apply to later
// calls of the tab.
DocumentsTabHooks& GetDocumentsTabHooks()
{
    static DocumentsTabHooks hooks;
    return hooks;
}

CDocumentsTabDlg::CDocumentsTabDlg() : LXDockDialogBase(kDocumentsTemplate), m_swatches(new OUISwatchWnd(this))
{
    InstallDocumentsTabMenu();
    m_swatches->SetDlgCtrlID(kSwatchesId);
    m_swatches->SetCellSize(GetPreferences().GetDocumentsTabItemHeight());
    UpdateThemeColours();
    m_swatches->show();
}

// Connects to the MDI area once. If there is no main window or area yet, the flag stays false and
// the next RefreshCells tries again.
void CDocumentsTabDlg::FollowActiveWindow()
{
    // The active window is known for sure once the document area says it changed.
    if (m_followingArea) return;
    CWnd* main = AfxGetMainWnd();
    QMdiArea* area = main ? main->GetWidget()->findChild<QMdiArea*>() : nullptr;
    if (!area) return;
    // With the tab as context object, Qt drops the connection when the tab is destroyed, so the
    // lambda cannot run on a dead tab.
    QObject::connect(area, &QMdiArea::subWindowActivated, this, [this] { SelectActiveViewCell(); });
    m_followingArea = true;
}

CDocumentsTabDlg::~CDocumentsTabDlg() = default;

const std::vector<MenuItemDef>* CDocumentsTabDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kDocumentsTabMenuName);
}

void CDocumentsTabDlg::UpdateThemeColours()
{
    LXDockDialogBase::UpdateThemeColours();
    m_swatches->SetBackground(ThemeColours::Read(kXtpDialogBackground).background);
}

// The static_cast holds because RefreshCells, which fills the list, adds only CDocumentCell
// objects.
CDocumentCell* CDocumentsTabDlg::GetCell(int index) const { return static_cast<CDocumentCell*>(m_swatches->GetCell(index)); }

void CDocumentsTabDlg::OnDocumentUpdate(CTavrinDoc* document, LPARAM hint, CObject*)
{
    // Loading a document or a change of everything can alter the set of views, so the cells are
    // rebuilt. Changes to pixels, layers, masks or format only redraw the cells of that document.
    switch (hint) {
    case Hint::EverythingChanged:
    case Hint::DocumentLoaded:
        RefreshCells();
        break;
    case Hint::FormatChanged:
    case Hint::PixelsChanged:
    case Hint::LayerChanged:
    case Hint::LayersAddedOrRemoved:
    case Hint::LayersShown:
    case Hint::MaskEnabled:
    case Hint::VectorMaskEnabled:
        InvalidateCellsOf(document);
        break;
    case Hint::ViewActivated:
        SelectActiveViewCell();
        break;
    default:
        break;
    }
}

// Stores each document once, however many changes arrive before the next idle update.
void CDocumentsTabDlg::OnDocumentUpdateHeld(CTavrinDoc* document)
{
    if (std::find(m_heldDocuments.begin(), m_heldDocuments.end(), document) == m_heldDocuments.end())
        m_heldDocuments.push_back(document);
}

void CDocumentsTabDlg::DoUpdateCmdUI(int)
{
    if (m_heldDocuments.empty()) return;
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    // The held list is kept on this return and the one below, so a later idle call tries again.
    if (tool && tool->IsTracking()) return;
    const std::vector<CTavrinDoc*> open = OpenDocuments();
    // Goes through the open list so that IsBusy is not called on a closed document. One busy
    // document delays all of them: with A and B held and B busy, neither is redrawn yet.
    for (const CTavrinDoc* document : open)
        if (std::find(m_heldDocuments.begin(), m_heldDocuments.end(), document) != m_heldDocuments.end() &&
            document->IsBusy())
            return;
    for (const CTavrinDoc* document : m_heldDocuments) InvalidateCellsOf(document);
    m_heldDocuments.clear();
}

// A document shown in several views has several cells, so the loop does not stop at the first
// match. A closed document matches by address at most and is not read.
void CDocumentsTabDlg::InvalidateCellsOf(const CTavrinDoc* document)
{
    for (int i = 0; i < m_swatches->GetCellCount(); ++i)
        if (GetCell(i)->GetDocument() == document) m_swatches->InvalidateCell(i);
}

// When no cell shows the active view, the selection stays as it was.
void CDocumentsTabDlg::SelectActiveViewCell()
{
    const CTavrinView* active = CTavrinView::GetMDIActiveView();
    for (int i = 0; i < m_swatches->GetCellCount(); ++i)
        if (GetCell(i)->GetView() == active) m_swatches->SelectCell(i, true);
}

// Collects the current views first, then adds the missing cells and removes the stale ones. Cells
// whose view is still there are kept, so they hold their place. Following the window and selecting
// come last, when the list is complete.
void CDocumentsTabDlg::RefreshCells()
{
    std::vector<std::pair<CTavrinView*, CTavrinDoc*>> views;
    // One entry per view, not per document: a document with two views and another with one give
    // three cells. Views of other types are left out.
    for (CTavrinDoc* document : OpenDocuments())
        for (IDocumentView* view : document->GetViews())
            if (auto* shown = dynamic_cast<CTavrinView*>(view)) views.emplace_back(shown, document);
    // Compares pointers only, because the view of a stale cell may already be deleted.
    const auto hasView = [&](const CTavrinView* view) {
        return std::any_of(views.begin(), views.end(), [view](const auto& entry) { return entry.first == view; });
    };
    for (const auto& [view, document] : views) {
        bool hasCell = false;
        for (int i = 0; i < m_swatches->GetCellCount() && !hasCell; ++i) hasCell = GetCell(i)->GetView() == view;
        if (hasCell) continue;
        m_swatches->AddCell(std::make_unique<CDocumentCell>(view, document, IsOpenDocument), -1);
        // The cell's caption is the document's title, which its window's caption follows.
        if (QMdiSubWindow* window = ViewWindow(*view))
            QObject::connect(window, &QWidget::windowTitleChanged, m_swatches, [this] { m_swatches->update(); });
    }
    // Runs backward so that a deletion shifts only cells already checked: removing cell 1 of three
    // moves cell 2 into its place, and the loop goes on with 0.
    for (int i = m_swatches->GetCellCount() - 1; i >= 0; --i)
        if (!hasView(GetCell(i)->GetView())) m_swatches->DelCell(i);
    FollowActiveWindow();
    SelectActiveViewCell();
    m_swatches->update();
    // Counts views, so two views of a single document are enough.
    if (views.size() >= 2)
        if (const auto& expand = GetDocumentsTabHooks().expandFieldOnce) expand();
}

void CDocumentsTabDlg::SetCellSize(int side) { m_swatches->SetCellSize(side); }

// Toggles the whole bottom docking field, not just this tab; without the hook nothing happens.
void CDocumentsTabDlg::ToggleCollapse()
{
    if (const auto& toggle = GetStudioPaneHooks().toggleField) toggle(OUI::Dock::kFieldBottom);
}

// Gives null when there is no selected cell, the cell has no view, or the view lies in no document
// window, so callers must check.
QMdiSubWindow* CDocumentsTabDlg::GetSelectedWindow() const
{
    const CDocumentCell* cell = GetCell(m_swatches->GetSelectedCell());
    return cell && cell->GetView() ? ViewWindow(*cell->GetView()) : nullptr;
}

void CDocumentsTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    // The swatch list fills the whole tab and gets its size only here, as no layout manages it.
    m_swatches->setGeometry(0, 0, width(), height());
}

void RegisterDocumentsTab(StudioTabRegistry& tabs)
{
    // Registers a factory, so the tab is built when the registry calls it, not at registration.
    tabs.Add(CDocumentsTabDlg::kPaneId, [] { return std::make_unique<CDocumentsTabDlg>(); });
}
