#pragma once
// CFilterTabGalleryDlg: the Adjustments tab's gallery page (kind 1): the list of adjustment
// kinds and their presets, filling the page.
#include "src/panels/adjustments/FilterTabPageDlg.h"

class FilterTabGalleryCtrl;

class CFilterTabGalleryDlg : public CFilterTabPageDlg {
public:
    explicit CFilterTabGalleryDlg(QWidget* tab);

    FilterTabGalleryCtrl& GetGallery() const { return *m_gallery; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    FilterTabGalleryCtrl* m_gallery;
};
