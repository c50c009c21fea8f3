#pragma once
// CToolbarsPageModel: the rules of the Toolbars page. It lists the bars that may be
// customised (a hidden bar only when the user may show it again), each checked when
// visible; a bar the user made can be renamed and deleted, a built-in one reset; "Reset All"
// resets every built-in bar. The selection follows its bar when the list is built again.
#include "src/dialogs/preferences/ToolbarSet.h"

#include <string>
#include <vector>

class CToolbarsPageModel {
public:
    struct Item {
        std::string title;
        bool checked;
        int bar; // index in the toolbar set
    };

    explicit CToolbarsPageModel(IToolbarSet& bars);

    // Builds the list again, keeping the selected bar selected.
    void Refresh();
    const std::vector<Item>& GetItems() const { return m_items; }
    int GetSelection() const { return m_selection; }
    void Select(int item);

    // The name shown for the selection; empty without one.
    std::string GetName() const;
    bool CanRename() const { return Selected() && !m_bars.IsBuiltIn(Selected()->bar); }
    bool CanDelete() const { return CanRename(); }
    bool CanReset() const { return Selected() && m_bars.IsBuiltIn(Selected()->bar); }
    bool CanResetAll() const { return Selected() != nullptr; }

    // The user ticked or cleared an item: a bar that may be hidden follows; then Refresh.
    void SetChecked(int item, bool checked);
    // Renames the selected bar when allowed and the text is new and not empty; true when it did.
    bool Rename(const std::string& text);
    // Adds a toolbar and selects it.
    void AddToolbar(const std::string& title);
    void DeleteSelected();
    void ResetSelected();
    void ResetAll();

private:
    const Item* Selected() const { return m_selection >= 0 ? &m_items[m_selection] : nullptr; }
    void RefreshSelecting(int bar);

    IToolbarSet& m_bars;
    std::vector<Item> m_items;
    int m_selection = -1;
};
