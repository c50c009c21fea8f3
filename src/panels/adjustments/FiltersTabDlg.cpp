/*
 * Holds the two pages of the tab and lets the layout object decide which one shows. The layout
 * calls back through HidePage, ShowPage and GetLeastWidth, while the tab feeds it document hints,
 * best-size requests and the show-gallery command. The parameter page comes from a maker kept in
 * one place for the program, which has to be set before a tab is constructed.
 */
#include "src/panels/adjustments/FiltersTabDlg.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/adjustments/FilterTabGalleryDlg.h"
#include "src/panels/adjustments/FilterTabPageDlg.h"
#include "src/panels/adjustments/FilterTabParameterPage.h"
#include "src/panels/adjustments/PaneFiltersTabDock.h"

#include <QResizeEvent>

namespace {
constexpr UINT kFiltersTabTemplate = 1436;
constexpr int kPageMargin = 2;

// The maker is a local static, built on first use, so it can be set from any start-up code.
CFiltersTabDlg::PageMaker& ParameterPageMaker()
{
    static CFiltersTabDlg::PageMaker maker;
    return maker;
}

std::unique_ptr<CFilterTabPageDlg> MakeParameterPage(QWidget* parent)
{
    // An empty maker and a maker that returns null both lead to the plain page below, so
    // m_parameters is never null after construction.
    if (ParameterPageMaker())
        if (std::unique_ptr<CFilterTabPageDlg> page = ParameterPageMaker()(parent)) return page;
    return std::make_unique<CFilterTabPageDlg>(CFiltersTabLayout::kParameterPage, parent);
}
} // namespace

void SetFilterTabParameterPageMaker(CFiltersTabDlg::PageMaker maker) { ParameterPageMaker() = std::move(maker); }

CFiltersTabDlg::CFiltersTabDlg()
    : LXDockDialogBase(kFiltersTabTemplate), m_dock(std::make_unique<CPaneFiltersTabDock>(*this)),
      m_layout(std::make_unique<CFiltersTabLayout>(*m_dock, static_cast<IFiltersTabPages&>(*this))),
      m_gallery(std::make_unique<CFilterTabGalleryDlg>(this)),
      m_parameters(MakeParameterPage(this))
{
    // Comes after both pages exist, since the layout reaches them through this object's page
    // callbacks.
    m_layout->ShowPage(CFiltersTabLayout::kGalleryPage);
}

CFiltersTabDlg::~CFiltersTabDlg() = default;

CFilterTabPageDlg* CFiltersTabDlg::Page(int kind) const
{
    if (kind == CFiltersTabLayout::kGalleryPage) return m_gallery.get();
    if (kind == CFiltersTabLayout::kParameterPage) return m_parameters.get();
    return nullptr;
}

CFilterTabPageDlg* CFiltersTabDlg::GetCurrentPage() const { return Page(m_layout->GetCurrentPage()); }

void CFiltersTabDlg::HidePage(int kind)
{
    if (CFilterTabPageDlg* page = Page(kind)) page->hide();
}

void CFiltersTabDlg::ShowPage(int kind)
{
    CFilterTabPageDlg* page = Page(kind);
    if (!page) return;
    // Before the tab has a size the page keeps its geometry. At 204 by 304 the page gets 200 by
    // 300, placed at 2, 2.
    if (width() > 0 && height() > 0)
        page->setGeometry(kPageMargin, kPageMargin, width() - 2 * kPageMargin, height() - 2 * kPageMargin);
    // Refreshed while still hidden, so old contents do not flash up.
    page->Refresh();
    page->show();
    page->update();
}

int CFiltersTabDlg::GetLeastWidth(int kind) const
{
    const CFilterTabPageDlg* page = Page(kind);
    const int least = page ? page->GetLeastWidth() : 0;
    // Adds the margins on both sides, so 150 becomes 154; 0 stays 0 because it means the page fits
    // any width.
    return least > 0 ? least + 2 * kPageMargin : 0;
}

// The order matters: the layout may change pages on the hint, so the current page is read only
// afterwards and the hint reaches the page now in front. The width is fitted last, once that page
// has taken in the change.
void CFiltersTabDlg::OnDocumentUpdate(LPARAM hint, CObject* hintObject, CTavrinDoc* document, CTavrinView* view)
{
    const CLayer* active = document ? document->GetActiveLayer() : nullptr;
    m_layout->OnDocumentHint(long(hint), document != nullptr, active && active->IsAdjustmentLayer());
    if (CFilterTabPageDlg* page = GetCurrentPage()) page->OnDocumentHint(hint, hintObject, document, view);
    m_layout->FitLeastWidth();
}

void CFiltersTabDlg::AdjustBestSize(CSize& size) const { m_layout->OnBestSize(size); }

bool CFiltersTabDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The command counts as handled even when there is no page yet or the gallery already shows.
    if (LOWORD(DWORD(wParam)) == ID_SHOW_GALLERY) {
        const int current = m_layout->GetCurrentPage();
        if (current != CFiltersTabLayout::kNoPage && current != CFiltersTabLayout::kGalleryPage)
            m_layout->ShowPage(CFiltersTabLayout::kGalleryPage);
        return true;
    }
    return LXDockDialogBase::OnCommand(wParam, lParam);
}

void CFiltersTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    // The hidden page is resized too, so it does not keep an outdated size.
    for (CFilterTabPageDlg* page : {m_gallery.get(), m_parameters.get()})
        page->setGeometry(0, 0, event->size().width(), event->size().height());
}

void RegisterFiltersTab(StudioTabRegistry& tabs)
{
    // The constructor asks for the maker only once, so it is installed before the registry can
    // create a tab.
    InstallFilterTabParameterPage();
    tabs.Add(CFiltersTabDlg::kPaneId, [] { return std::make_unique<CFiltersTabDlg>(); });
}
