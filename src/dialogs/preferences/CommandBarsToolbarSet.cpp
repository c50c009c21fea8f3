/*
 * Presents the program's command bars as a list of toolbars addressed by position, forwarding each
 * call to the bar found there. A position is an index into the collection and not a bar id, so
 * positions should be read again after Add or Remove.
 */
#include "src/dialogs/preferences/CommandBarsToolbarSet.h"

#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPToolBar.h"

namespace {

// A new toolbar takes the first id above those of the program's bars.
constexpr UINT kFirstUserBarId = 0xE900;
constexpr int kUserBarPosition = 0; // docked at the top

} // namespace

// The result of GetAt is dereferenced unchecked, so bar must be from 0 to GetCount() - 1.
CXTPToolBar& CCommandBarsToolbarSet::Bar(int bar) const { return *m_bars.GetAt(bar); }

int CCommandBarsToolbarSet::GetCount() const { return m_bars.GetCount(); }
std::string CCommandBarsToolbarSet::GetTitle(int bar) const { return Bar(bar).GetTitle(); }
void CCommandBarsToolbarSet::SetTitle(int bar, const std::string& title) { Bar(bar).SetTitle(title); }
bool CCommandBarsToolbarSet::IsVisible(int bar) const { return Bar(bar).IsVisible(); }
void CCommandBarsToolbarSet::SetVisible(int bar, bool visible) { Bar(bar).SetVisible(visible); }
bool CCommandBarsToolbarSet::IsCustomizable(int bar) const { return Bar(bar).IsCustomizable(); }
bool CCommandBarsToolbarSet::IsCloseable(int bar) const { return Bar(bar).IsCloseable(); }
bool CCommandBarsToolbarSet::IsBuiltIn(int bar) const { return Bar(bar).IsBuiltIn(); }
void CCommandBarsToolbarSet::Reset(int bar) { Bar(bar).Reset(); }
void CCommandBarsToolbarSet::Remove(int bar) { m_bars.Remove(&Bar(bar)); }

int CCommandBarsToolbarSet::Add(const std::string& title)
{
    // Searches upwards for the first free id: with 0xE900 and 0xE901 taken, the new bar gets
    // 0xE902.
    UINT id = kFirstUserBarId;
    while (m_bars.GetToolBar(id)) ++id;
    CXTPToolBar* bar = m_bars.Add(title, kUserBarPosition);
    if (!bar) return -1;
    bar->SetBarID(id);
    bar->SetVisible(true);
    // The new bar's position, relying on the collection adding at its end; -1 above means that no
    // bar was made.
    return m_bars.GetCount() - 1;
}
