#pragma once
// CFilterTabParameterPage: the Adjustments tab's parameter page (kind 2). It holds the page
// host of adjustment layers' parameters and passes the tab's refreshes and document changes
// on to it; the host's Back returns the tab to its gallery at the gallery's height.
#include "src/panels/adjustments/FilterTabPageDlg.h"

#include <memory>

class CFilterTabFilterPageDlg;

class CFilterTabParameterPage : public CFilterTabPageDlg {
public:
    explicit CFilterTabParameterPage(QWidget* tab);
    ~CFilterTabParameterPage() override;

    void Refresh() override;
    int GetLeastWidth() const override;
    void OnDocumentHint(LPARAM hint, CObject* hintObject, CTavrinDoc* document, CTavrinView* view) override;
    CFilterTabFilterPageDlg* GetHost() const { return m_host.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnBack();

    std::unique_ptr<CFilterTabFilterPageDlg> m_host;
};

// Makes the tab's parameter page this one.
void InstallFilterTabParameterPage();
