/*
 * Hosts the list of adjustment kinds in the tab's gallery page, built on the shared adjustment
 * gallery, and resizes it with the page.
 */
#include "src/panels/adjustments/FilterTabGalleryDlg.h"

#include "src/galleries/presets/AdjustmentGallery.h"
#include "src/panels/adjustments/FilterTabGalleryCtrl.h"
#include "src/panels/adjustments/FiltersTabLayout.h"

#include <QResizeEvent>

#include <algorithm>

namespace {
constexpr int kGalleryMargin = 2;
}

CFilterTabGalleryDlg::CFilterTabGalleryDlg(QWidget* tab)
    : CFilterTabPageDlg(CFiltersTabLayout::kGalleryPage, tab),
      m_gallery(new FilterTabGalleryCtrl(GetAdjustmentManager(), this))
{
    m_gallery->setGeometry(0, 0, 200, 200);
    m_gallery->show();
}

void CFilterTabGalleryDlg::resizeEvent(QResizeEvent* event)
{
    CFilterTabPageDlg::resizeEvent(event);
    // A page of 200 by 300 puts the list at 2, 2 with a size of 198 by 298, reaching the right and
    // bottom edges. The max keeps the size from going negative on a page narrower than the margin.
    m_gallery->setGeometry(kGalleryMargin, kGalleryMargin, std::max(0, event->size().width() - kGalleryMargin),
                           std::max(0, event->size().height() - kGalleryMargin));
}
