/*
 * Keeps a filtered copy of the toolbar set and a selection into it. Edits go to the set first;
 * most then rebuild the copy through RefreshSelecting, which finds the selection again by bar
 * index, because rows shift when bars appear or vanish.
 */
#include "src/dialogs/preferences/ToolbarsPageModel.h"

CToolbarsPageModel::CToolbarsPageModel(IToolbarSet& bars) : m_bars(bars) { Refresh(); }

// The bar index is read before the list is cleared; -1 matches no bar.
void CToolbarsPageModel::Refresh() { RefreshSelecting(Selected() ? Selected()->bar : -1); }

void CToolbarsPageModel::RefreshSelecting(int bar)
{
    m_items.clear();
    m_selection = -1;
    for (int index = 0; index < m_bars.GetCount(); ++index) {
        if (!m_bars.IsCustomizable(index)) continue;
        const bool visible = m_bars.IsVisible(index);
        if (!m_bars.IsCloseable(index) && !visible) continue;
        // The size before the push is the row this bar will get: if bar 0 is skipped and bar 1
        // listed, bar 2 gets row 1.
        if (index == bar) m_selection = int(m_items.size());
        m_items.push_back({m_bars.GetTitle(index), visible, index});
    }
}

void CToolbarsPageModel::Select(int item) { m_selection = item >= 0 && item < int(m_items.size()) ? item : -1; }

std::string CToolbarsPageModel::GetName() const { return Selected() ? Selected()->title : std::string(); }

void CToolbarsPageModel::SetChecked(int item, bool checked)
{
    if (item < 0 || item >= int(m_items.size())) return;
    const int bar = m_items[item].bar;
    if (m_bars.IsCloseable(bar)) m_bars.SetVisible(bar, checked);
    // Runs even when the bar may not be hidden, so the item shows the real visibility again.
    Refresh();
}

bool CToolbarsPageModel::Rename(const std::string& text)
{
    if (!CanRename() || text.empty() || text == Selected()->title) return false;
    m_bars.SetTitle(Selected()->bar, text);
    m_items[m_selection].title = text;
    return true;
}

void CToolbarsPageModel::AddToolbar(const std::string& title) { RefreshSelecting(m_bars.Add(title)); }

void CToolbarsPageModel::DeleteSelected()
{
    if (!CanDelete()) return;
    m_bars.Remove(Selected()->bar);
    // Passing -1 leaves nothing selected instead of carrying the removed bar's index into the new
    // list.
    RefreshSelecting(-1);
}

void CToolbarsPageModel::ResetSelected()
{
    if (!CanReset()) return;
    m_bars.Reset(Selected()->bar);
    Refresh();
}

void CToolbarsPageModel::ResetAll()
{
    for (int bar = 0; bar < m_bars.GetCount(); ++bar)
        if (m_bars.IsBuiltIn(bar)) m_bars.Reset(bar);
    Refresh();
}
