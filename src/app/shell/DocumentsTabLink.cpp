/*
 * Fills the two shared hook tables through which tab code reaches the open documents and the
 * docking farm. The lambdas capture nothing: each looks up the application or the farm at the
 * moment it is called. Until those exist, a call does nothing or returns an empty list.
 */
#include "src/app/shell/DocumentsTabLink.h"

#include "src/app/shell/DockTabManager.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/TavrinApp.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/panels/documents/DocumentsTabDlg.h"
#include "src/view/toolbase/StudioPaneHooks.h"

namespace {

// Null when there is no main window, when it is not a CMainFrame, or when it has no studio tabs;
// each hook tests for this.
DockTabManager* FrameDock()
{
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame && frame->GetStudioTabs() ? &frame->GetStudioTabs()->GetDockTabManager() : nullptr;
}

} // namespace

void InstallDocumentsTabHooks()
{
    DocumentsTabHooks& hooks = GetDocumentsTabHooks();
    hooks.openDocuments = [] {
        std::vector<CTavrinDoc*> documents;
        const auto* app = dynamic_cast<CTavrinApp*>(AfxGetApp());
        if (const CTavrinDocTemplate* docTemplate = app ? app->GetDocTemplate() : nullptr)
            for (int i = 0; i < docTemplate->GetDocumentCount(); ++i) documents.push_back(docTemplate->GetDocument(i));
        return documents;
    };
    hooks.expandFieldOnce = [] {
        DockTabManager* dock = FrameDock();
        // TestAndSetAutoShown runs before the visibility test, so it is called even when the tab
        // is hidden.
        if (!dock || dock->TestAndSetAutoShown() || !dock->IsPaneVisible(kPaneDocuments)) return;
        const int field = dock->GetPaneField(dock->GetPaneById(kPaneDocuments));
        // ToggleField works both ways, so the collapsed test keeps an open field from being
        // closed. Field 0 is passed over.
        if (field && dock->IsFieldCollapsed(field)) dock->ToggleField(field);
    };
}

void InstallStudioPaneHooks()
{
    StudioPaneHooks& hooks = GetStudioPaneHooks();
    hooks.showTab = [](int paneId, bool show) {
        if (DockTabManager* dock = FrameDock()) dock->ShowPane(paneId, show);
    };
    hooks.toggleField = [](int field) {
        if (DockTabManager* dock = FrameDock()) dock->ToggleFieldById(field);
    };
    hooks.currentTabCommand = [](unsigned command) {
        if (DockTabManager* dock = FrameDock()) dock->OnPaneMenuCommand(dock->GetCurrentPane(), command);
    };
    hooks.revealAdjustmentsTab = [](bool showParameters) {
        DockTabManager* dock = FrameDock();
        if (!dock) return;
        dock->SetRevealAdjustmentsTab();
        if (showParameters) dock->ShowAdjustmentParameters();
    };
}
