#pragma once
// CFiltersTabLayout: which page the Adjustments tab shows and how its dock pane follows: the
// gallery for plain layers, the parameter page for adjustment layers; when asked to reveal
// itself the tab comes forward (unless the request came from a single click in a tree, or
// Shift or Ctrl is held) and the pane grows to show the parameters. The pane keeps the height
// the user gave it while the gallery was up, and is never narrower than the shown page.
#include "platform/win/Geometry.h"

// What the tab asks of its dock pane, the pane's shed and the docking host.
class IFiltersTabDock {
public:
    virtual ~IFiltersTabDock() = default;
    // False when the main frame, its docking manager, the pane or its shed is missing.
    virtual bool HasPane() const = 0;
    // The tab window, the shed's open state, the pane's shown state and the pane window.
    virtual bool IsTabVisible() const = 0;
    virtual bool IsShedOpen() const = 0;
    virtual bool IsPaneShown() const = 0;
    virtual bool IsPaneWindowVisible() const = 0;
    virtual bool HasDockFrame() const = 0;
    virtual bool IsCurrentInShed() const = 0;
    virtual void MakeCurrentInShed() = 0;
    virtual bool IsShedCollapsed() const = 0;
    virtual void ExpandShed() = 0;
    // The docking manager's hidden state of the studio tab.
    virtual bool IsTabHidden() const = 0;
    virtual void ShowTab() = 0;
    virtual bool IsFloating() const = 0;
    virtual bool IsFloatingFrameHidden() const = 0;
    virtual void ShowFloatingFrame() = 0;
    virtual bool IsMinimised() const = 0;
    virtual void RestorePane() = 0;
    virtual void UpdateLayout() = 0;
    virtual void SetResizable() = 0;
    virtual void SetPaneSize(CSize size) = 0;
    virtual CSize GetPaneSize() const = 0;
    // The tab's least width in its pane: the column is kept at least as wide.
    virtual void SetLeastWidth(int width) = 0;
    // Shift or Ctrl held down.
    virtual bool ModifierHeld() const = 0;
};

// The tab's pages as the layout moves between them.
class IFiltersTabPages {
public:
    virtual ~IFiltersTabPages() = default;
    virtual void HidePage(int kind) = 0;
    // Places the page inside the tab, refreshes it and shows it.
    virtual void ShowPage(int kind) = 0;
    // The width the tab needs to show the page uncut; 0 when the page fits any width.
    virtual int GetLeastWidth(int kind) const = 0;
};

class CFiltersTabLayout {
public:
    static constexpr int kNoPage = 0, kGalleryPage = 1, kParameterPage = 2;
    static constexpr int kPaneWidth = 250;
    static constexpr int kMinGalleryHeight = 125;
    static constexpr int kParameterPageHeight = 318;

    CFiltersTabLayout(IFiltersTabDock& dock, IFiltersTabPages& pages) : m_dock(dock), m_pages(pages) {}

    int GetCurrentPage() const { return m_current; }
    void SetReveal(bool reveal) { m_reveal = reveal; }
    bool GetReveal() const { return m_reveal; }
    int GetGalleryHeight() const { return m_galleryHeight; }

    // Document-change hints: 0 general, 4 opened, 13 view activated keep an adjustment layer's
    // page; 15 layers added or removed and 17 current layer changed follow the active layer.
    void OnDocumentHint(long hint, bool hasDocument, bool activeIsAdjustmentLayer);
    void ShowPage(int kind);
    // Keeps the tab at least as wide as the shown page needs (again after the page changed).
    void FitLeastWidth();
    // The pane's best size as it is about to be applied.
    void OnBestSize(CSize size);

private:
    bool IsShowing() const;
    void RevealTab(bool gallery);
    void FitPaneToPage(bool gallery);

    IFiltersTabDock& m_dock;
    IFiltersTabPages& m_pages;
    int m_current = kNoPage;
    int m_galleryHeight = kMinGalleryHeight;
    bool m_resizing = false;
    bool m_galleryHeightKnown = false;
    bool m_reveal = false;
};

// Set at first; the tree controls clear it at every left button press and release and set it
// on a double-click, so a reveal can tell a single click from a double one.
bool& TreeDoubleClickFlag();
