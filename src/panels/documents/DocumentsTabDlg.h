#pragma once
// CDocumentsTabDlg: the Documents tab: one cell for every view of every open document, the
// active view's cell selected. The View menu's command target holds it and passes document
// changes, the refresh after a window closed, the cell size and the collapse command on.
#include "src/commands/view/target/DocumentsPane.h"
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/base/StudioTabRegistry.h"

#include <functional>
#include <vector>

class CDocumentCell;
class CTavrinView;
class OUISwatchWnd;

// What the tab reaches of the program: its open documents, and the docking field that holds
// the tab (collapsing it goes through the studio pane hooks).
struct DocumentsTabHooks {
    std::function<std::vector<CTavrinDoc*>()> openDocuments;
    // Once per run, when the tab is visible in a collapsed field: the field's height back.
    std::function<void()> expandFieldOnce;
};
DocumentsTabHooks& GetDocumentsTabHooks();

class CDocumentsTabDlg : public LXDockDialogBase, public IDocumentsPane {
public:
    static constexpr int kPaneId = 2414;
    static constexpr int kPaneNumber = 27;
    static constexpr UINT kSwatchesId = 12521;

    CDocumentsTabDlg();
    ~CDocumentsTabDlg() override;

    int GetPaneNumber() const override { return kPaneNumber; }
    bool GetPaneFlag() const override { return false; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;
    void UpdateThemeColours() override;
    OUISwatchWnd& GetSwatches() const { return *m_swatches; }
    CDocumentCell* GetCell(int index) const;

    // IDocumentsPane
    void OnDocumentUpdate(CTavrinDoc* document, LPARAM hint, CObject* hintObject) override;
    void OnDocumentUpdateHeld(CTavrinDoc* document) override;
    void RefreshCells() override;
    void SetCellSize(int side) override;
    void ToggleCollapse() override;
    QMdiSubWindow* GetSelectedWindow() const override;

    // While idle: the cells of documents whose changes were held are drawn again once no
    // tool drags and the documents are not busy.
    void DoUpdateCmdUI(int) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InvalidateCellsOf(const CTavrinDoc* document);
    void SelectActiveViewCell();
    void FollowActiveWindow();

    OUISwatchWnd* m_swatches;
    bool m_followingArea = false;
    std::vector<const CTavrinDoc*> m_heldDocuments;
};

void RegisterDocumentsTab(StudioTabRegistry& tabs);
