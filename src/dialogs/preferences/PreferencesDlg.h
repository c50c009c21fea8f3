#pragma once
// CPreferencesDlg: the modal Preferences dialog (template 1226): the tree of pages at the
// left, the selected page at the right under a header band with its title and description.
// Its own pages are General, Undo, Transparency, Plugins and Layout; the pages registered as
// makers follow. The page last selected is shown again at the next opening in the same run
// (General at the first). OK hands every page its values in list order and stays open on the
// first page that refuses one; Cancel lets every page take back what it showed at once.
#include "platform/ui/dialog/Dialog.h"

#include <memory>
#include <vector>

class CPreferencesPage;
class CXTPCommandBars;
class CXTPCustomizeSession;
class CXTPImageGallery;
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

    // Customise mode (the Customize page while it is shown): the dialog stops being modal and
    // the main window's bars take clicks and dropped commands; nothing else of it does.
    void EnterCustomizeMode(CXTPCommandBars& bars);
    void LeaveCustomizeMode();
    bool IsCustomizing() const { return m_customize != nullptr; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent* event) override;
    // Its own loop, so that customise mode can show the dialog without modality.
    int RunModalLoop() override;

private:
    void CreatePages();
    void OnSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void OnHelp();
    void ShowWithModality(Qt::WindowModality modality);

    UINT m_startPage;
    std::vector<CPreferencesPage*> m_pages; // children of the dialog
    CPreferencesPage* m_activePage = nullptr;
    QTreeWidget* m_tree = nullptr;
    std::unique_ptr<CXTPImageGallery> m_gallery; // the images "change image" offers
    std::unique_ptr<CXTPCustomizeSession> m_customize;
    DECLARE_MESSAGE_MAP()
};
