#pragma once
// CMoreWindowsDlg: the Window menu's "More Windows" dialog (template 1461): every view of
// every open document by its window's title (a document with two views is listed twice); OK
// activates the chosen one's window. The dialog can be resized and keeps its placement in the
// binary value "MoreWindows" of "Preferences".
#include "platform/ui/dialog/Dialog.h"

#include <vector>

class CDocument;
class CTavrinDocTemplate;
class IDocumentView;

// Every view of every document, in order.
std::vector<IDocumentView*> AllDocumentViews(const std::vector<const CDocument*>& documents);

class CMoreWindowsDlg : public CDialog {
public:
    static constexpr UINT IDD = 1461;
    static constexpr UINT kList = 1542;

    CMoreWindowsDlg(QWidget* parent, const CTavrinDocTemplate& docTemplate, UINT titleId);

    // The views of the list's items, in list order.
    const std::vector<IDocumentView*>& GetListedViews() const { return m_views; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const CTavrinDocTemplate& m_docTemplate;
    UINT m_titleId;
    std::vector<IDocumentView*> m_views;
};
