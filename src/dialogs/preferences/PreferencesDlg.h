#pragma once
// CPreferencesDlg: the modal Preferences dialog (template 1226): the tree of pages at the
// left, the selected page at the right under a header band with its title and description.
// Its own pages are General, Undo, Transparency, Plugins and Layout; the pages registered as
// makers follow. The page last selected is shown again at the next opening in the same run
// (General at the first). OK hands every page its values in list order and stays open on the
// first page that refuses one; Cancel lets every page take back what it showed at once.
#include "platform/ui/dialog/Dialog.h"

#include <vector>

class CPreferencesPage;
class QTreeWidget;
class QTreeWidgetItem;

class CPreferencesDlg : public CDialog {
public:
    static constexpr UINT IDD = 1226;
    static constexpr UINT kHelpButton = 1219;
    static constexpr DWORD_PTR kHelpTopic = 47;

    // The page to start on; 0 for the page last selected in this run.
    explicit CPreferencesDlg(UINT startPage = 0, QWidget* parent = nullptr);
    ~CPreferencesDlg() override;

    const std::vector<CPreferencesPage*>& GetPages() const { return m_pages; }
    CPreferencesPage* GetActivePage() const { return m_activePage; }
    QTreeWidget* GetTree() const { return m_tree; }
    // Selects the page with a template id; false when there is none or a page refused.
    bool SelectPage(UINT id);
    static UINT GetRememberedPage();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreatePages();
    void OnSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void OnHelp();

    UINT m_startPage;
    std::vector<CPreferencesPage*> m_pages; // children of the dialog
    CPreferencesPage* m_activePage = nullptr;
    QTreeWidget* m_tree = nullptr;
    DECLARE_MESSAGE_MAP()
};
