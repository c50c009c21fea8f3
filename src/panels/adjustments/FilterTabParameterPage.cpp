/*
 * Wraps the parameter page host: refreshes, document hints, width queries and resizes go straight
 * to it, and its back callback returns to this page. Without a host the page stays empty and
 * reports 0, which means any width fits.
 */
#include "src/panels/adjustments/FilterTabParameterPage.h"

#include "src/filterdialogs/pages/FilterTabFilterPageDlg.h"
#include "src/panels/adjustments/FiltersTabDlg.h"

#include <QResizeEvent>

CFilterTabParameterPage::CFilterTabParameterPage(QWidget* tab)
    : CFilterTabPageDlg(CFiltersTabLayout::kParameterPage, tab),
      m_host(CreateAdjustmentPageHost(this, [this] { OnBack(); }))
{
}

CFilterTabParameterPage::~CFilterTabParameterPage() = default;

void CFilterTabParameterPage::Refresh()
{
    if (m_host) m_host->Refresh();
}

int CFilterTabParameterPage::GetLeastWidth() const { return m_host ? m_host->GetLeastWidth() : 0; }

void CFilterTabParameterPage::OnDocumentHint(LPARAM hint, CObject* hintObject, CTavrinDoc* document, CTavrinView* view)
{
    if (m_host) m_host->OnDocumentHint(hint, hintObject, document, view);
}

void CFilterTabParameterPage::resizeEvent(QResizeEvent* event)
{
    CFilterTabPageDlg::resizeEvent(event);
    if (m_host) m_host->setGeometry(0, 0, event->size().width(), event->size().height());
}

// Needs the tab as direct parent; under another parent Back does nothing. The switch goes through
// the tab's layout, so that the layout's current page stays right.
void CFilterTabParameterPage::OnBack()
{
    auto* tab = dynamic_cast<CFiltersTabDlg*>(parentWidget());
    if (!tab) return;
    tab->SetReveal(true);
    tab->GetLayout().ShowPage(CFiltersTabLayout::kGalleryPage);
}

void InstallFilterTabParameterPage()
{
    // Replaces any maker set before; tabs already built keep their page.
    SetFilterTabParameterPageMaker(
        [](QWidget* tab) -> std::unique_ptr<CFilterTabPageDlg> { return std::make_unique<CFilterTabParameterPage>(tab); });
}
