/*
 * Turns document hints and direct requests into page changes, and moves the dock pane along with
 * them. ShowPage is the centre: it reveals the tab, swaps the pages, then fits the pane's size and
 * least width. Revealing and resizing happen only while the reveal request is set, and a completed
 * ShowPage uses that request up. OnBestSize feeds back the height at which the gallery is later
 * restored.
 */
#include "src/panels/adjustments/FiltersTabLayout.h"

#include <algorithm>

bool& TreeDoubleClickFlag()
{
    static bool flag = true;
    return flag;
}

void CFiltersTabLayout::OnDocumentHint(long hint, bool hasDocument, bool activeIsAdjustmentLayer)
{
    if (!hasDocument) {
        ShowPage(kGalleryPage);
        return;
    }
    if (hint == 0 || hint == 4 || hint == 13) {
        if (!activeIsAdjustmentLayer) ShowPage(kGalleryPage);
    } else if (hint == 15 || hint == 17) {
        ShowPage(activeIsAdjustmentLayer ? kParameterPage : kGalleryPage);
    }
}

bool CFiltersTabLayout::IsShowing() const
{
    return m_dock.IsTabVisible() && m_dock.IsShedOpen() && m_dock.IsPaneShown() && m_dock.IsPaneWindowVisible();
}

void CFiltersTabLayout::ShowPage(int kind)
{
    if (!m_dock.HasPane()) return;
    // This return comes before the request is cleared, so a pending reveal survives for the next
    // call.
    if (m_current != kNoPage && m_current == kind && !IsShowing() && !TreeDoubleClickFlag()) return;
    // Revealing must precede FitPaneToPage, which does nothing while the tab is not showing.
    RevealTab(kind == kGalleryPage);
    if (m_current != kNoPage) m_pages.HidePage(m_current);
    // An unknown kind becomes kNoPage: the old page is hidden, none is shown and the least width
    // drops to 0.
    m_current = kind == kGalleryPage || kind == kParameterPage ? kind : kNoPage;
    FitPaneToPage(kind == kGalleryPage);
    if (m_current != kNoPage) m_pages.ShowPage(m_current);
    FitLeastWidth();
    m_reveal = false;
}

void CFiltersTabLayout::FitLeastWidth()
{
    m_dock.SetLeastWidth(m_current == kNoPage ? 0 : m_pages.GetLeastWidth(m_current));
}

void CFiltersTabLayout::RevealTab(bool gallery)
{
    if (!m_reveal || gallery) return;
    // A single click in a tree: the tab stays where it is this time.
    if (!TreeDoubleClickFlag()) {
        TreeDoubleClickFlag() = true;
        return;
    }
    if (m_dock.ModifierHeld() || !m_dock.HasDockFrame()) return;
    // A hidden tab is shown first: a tab outside its group cannot become the group's current one.
    if (m_dock.IsTabHidden()) m_dock.ShowTab();
    if (!m_dock.IsCurrentInShed()) m_dock.MakeCurrentInShed();
    if (m_dock.IsShedCollapsed()) m_dock.ExpandShed();
    if (m_dock.IsFloating()) {
        if (m_dock.IsFloatingFrameHidden()) m_dock.ShowFloatingFrame();
    } else if (m_dock.IsMinimised()) {
        m_dock.RestorePane();
    } else {
        m_dock.UpdateLayout();
    }
}

void CFiltersTabLayout::FitPaneToPage(bool gallery)
{
    if (!m_reveal || m_dock.ModifierHeld() || !IsShowing()) return;
    // The pane gets at least its standard width; a column the user widened stays as wide.
    const int width = std::max(int(kPaneWidth), int(m_dock.GetPaneSize().cx));
    if (gallery) {
        m_dock.SetResizable();
        m_dock.SetPaneSize(CSize(width, kMinGalleryHeight));
        m_resizing = true;
        m_dock.SetPaneSize(CSize(width, m_galleryHeight));
        m_resizing = false;
    } else {
        // Only grows: a height of 200 becomes 318, while 400 stays.
        if (m_dock.GetPaneSize().cy >= kParameterPageHeight) return;
        m_dock.SetPaneSize(CSize(width, kParameterPageHeight));
    }
    m_dock.UpdateLayout();
}

void CFiltersTabLayout::OnBestSize(CSize size)
{
    // The first size is taken whichever page is up; later ones count only while the gallery is
    // current.
    if (!m_galleryHeightKnown) {
        m_galleryHeightKnown = true;
        m_galleryHeight = size.cy;
        return;
    }
    if (m_current == kGalleryPage && !m_resizing) m_galleryHeight = size.cy;
}
