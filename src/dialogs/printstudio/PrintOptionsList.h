#pragma once
// The studio's options list: an owner-drawn tree of collapsible option pages. Each entry is a
// header row (expand button and caption) with its page shown below it while expanded. The
// first entry is always "General"; the entries after it are the layout mode's, built again
// whenever the mode changes. Every layout update refreshes every page.
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "src/dialogs/printstudio/OptionPageRules.h"

#include <QWidget>

#include <functional>
#include <string>

class CPrintOptionsListCtrl;

// The base of every option page: it reloads its controls from the layout and the print
// settings on every layout update.
class CPrintOptionsListCtrlItemDlg : public QWidget {
public:
    using QWidget::QWidget;
    virtual void Refresh(long hint) = 0;
};

class CPrintOptionsListCtrlItem : public CLXTreeCtrlItem {
public:
    static constexpr int kRowHeight = 28;
    enum Element { ExpandButton = 1, Caption = 2 };

    // The page becomes a child of the list's window; the item deletes it.
    CPrintOptionsListCtrlItem(const std::string& caption, CPrintOptionsListCtrlItemDlg* page, CPrintOptionsListCtrl& list,
                              bool expanded);
    ~CPrintOptionsListCtrlItem() override;

    CPrintOptionsListCtrlItemDlg* GetPage() const { return m_page; }
    const std::string& GetCaption() const { return m_caption; }
    void Toggle();

    int GetHeight() const override;
    void SetRect(const CRect& rect) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnCommand(int id) override;
    void UpdateState(WPARAM code, void* hint) override;

private:
    std::string m_caption;
    CPrintOptionsListCtrlItemDlg* m_page;
    CPrintOptionsListCtrl& m_list;
    CLXTreeItemButton* m_button;
};

class CPrintOptionsListCtrl : public CLXTreeCtrl {
public:
    // Makes the page of an entry; the list owns what it makes.
    using PageMaker = std::function<CPrintOptionsListCtrlItemDlg*(OptionPage)>;

    CPrintOptionsListCtrl(PageMaker makePage, QWidget* parent = nullptr);

    // Builds "General" on the first call and the mode's entries when the mode changed since
    // they were built; then every page refreshes.
    void Update(unsigned mode, long hint);
    int GetCount() const { return int(Model().GetRoot().GetChildren().size()); }
    CPrintOptionsListCtrlItem& GetItem(int index) const;
    // The first page of the kind shown, or null.
    template <class Page>
    Page* FindPage() const
    {
        for (int i = 0; i < GetCount(); ++i)
            if (auto* page = dynamic_cast<Page*>(GetItem(i).GetPage())) return page;
        return nullptr;
    }
    // The list's rows moved or changed height.
    void Relayout();

private:
    void Add(OptionPage page, bool expanded);

    PageMaker m_makePage;
    unsigned m_builtMode = ~0u;
};
