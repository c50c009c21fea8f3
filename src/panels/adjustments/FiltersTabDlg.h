#pragma once
// CFiltersTabDlg: the Adjustments tab. It shows the adjustments gallery (CFilterTabGalleryDlg)
// while the active layer
// is a plain layer and the parameter page while it is an adjustment layer, and follows every
// change of the document through its command target. The parameter page comes from the maker
// installed for it (the program's is CFilterTabParameterPage); without one it is an empty page.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/base/RevealTab.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/panels/adjustments/FilterTabCt.h"
#include "src/panels/adjustments/FiltersTabLayout.h"

#include <functional>
#include <memory>

class CFilterTabPageDlg;

class CFiltersTabDlg : public LXDockDialogBase, public IRevealTab, public IFiltersTab, private IFiltersTabPages {
public:
    static constexpr int kPaneId = 5019;
    // The command the docking manager sends after it loaded a workspace layout.
    static constexpr UINT ID_SHOW_GALLERY = 1793;
    using PageMaker = std::function<std::unique_ptr<CFilterTabPageDlg>(QWidget* parent)>;

    CFiltersTabDlg();
    ~CFiltersTabDlg() override;

    int GetPaneNumber() const override { return 161; }
    void AdjustBestSize(CSize& size) const override;
    void SetReveal(bool reveal) override { m_layout->SetReveal(reveal); }
    void OnDocumentUpdate(LPARAM hint, CObject* hintObject, CTavrinDoc* document, CTavrinView* view) override;

    CFiltersTabLayout& GetLayout() const { return *m_layout; }
    CFilterTabPageDlg* GetCurrentPage() const;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void HidePage(int kind) override;
    void ShowPage(int kind) override;
    int GetLeastWidth(int kind) const override;
    CFilterTabPageDlg* Page(int kind) const;

    std::unique_ptr<IFiltersTabDock> m_dock;
    std::unique_ptr<CFiltersTabLayout> m_layout;
    std::unique_ptr<CFilterTabPageDlg> m_gallery;
    std::unique_ptr<CFilterTabPageDlg> m_parameters;
};

// Where the page host of adjustment layers' parameters puts itself into the tab.
void SetFilterTabParameterPageMaker(CFiltersTabDlg::PageMaker maker);

void RegisterFiltersTab(StudioTabRegistry& tabs);
