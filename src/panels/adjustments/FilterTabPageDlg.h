#pragma once
// CFilterTabPageDlg: a page of the Adjustments tab: the gallery page (kind 1) or the parameter
// page (kind 2). The tab shows one at a time, refreshes it when it comes up and passes it the
// document's change notices.
#include "platform/ui/dialog/OUIDialog.h"

class CTavrinDoc;
class CTavrinView;

class CFilterTabPageDlg : public OUIDialog {
public:
    explicit CFilterTabPageDlg(int kind, QWidget* parent = nullptr);

    virtual int GetPageKind() const { return m_kind; }
    virtual void Refresh() {}
    // The width the page needs to show its controls uncut; 0 when it fits any width.
    virtual int GetLeastWidth() const { return 0; }
    virtual void OnDocumentHint(LPARAM, CObject*, CTavrinDoc*, CTavrinView*) {}

private:
    int m_kind;
};
