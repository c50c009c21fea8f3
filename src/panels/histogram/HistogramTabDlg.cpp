/*
 * Joins the histogram graph to the statistics panel and keeps the two fitted to the size of the
 * tab. The graph's range and leave messages come in through the message map and go on to the panel
 * as levels. The display switches are stored in the preferences, from which the constructor reads
 * them back for the next tab. LayOut places both children by m_statisticsShown, so that flag must
 * be up to date before LayOut runs. Showing or hiding the panel also resizes the docking pane
 * found by walking up the parents.
 */
#include "src/panels/histogram/HistogramTabDlg.h"

#include "platform/ui/core/MenuResource.h"
#include "platform/ui/dock/DockFarm.h"
#include "platform/ui/dock/DockPane.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/panels/histogram/HistogramCt.h"
#include "src/panels/histogram/StatisticsDlg.h"
#include "src/settings/Preferences.h"

#include <QContextMenuEvent>

#include <algorithm>

BEGIN_MESSAGE_MAP(CHistogramTabDlg, LXDockDialogBase)
    ON_MESSAGE(WM_HISTOGRAM_RANGE, &CHistogramTabDlg::OnHistogramRange)
    ON_MESSAGE(WM_HISTOGRAM_LEAVE, &CHistogramTabDlg::OnHistogramLeave)
END_MESSAGE_MAP()

namespace {
constexpr UINT kHistogramTemplate = 1023;
} // namespace

namespace {
constexpr UINT kHistogramTabMenu = 1032;
constexpr char kHistogramTabMenuName[] = "HistogramTab";

// Installs the menu under its number first and then registers that number under a name.
// GetPaneMenu finds the menu by the name alone, so both must use kHistogramTabMenuName.
void InstallHistogramTabMenu()
{
    using Ct = CHistogramCt;
    InstallMenuResource(kHistogramTabMenu,
                        {MenuItemDef::Command(Ct::ID_HISTOGRAM_RED, "Red Channel"),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_GREEN, "Green Channel"),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_BLUE, "Blue Channel"),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_ALL_COLOURS, "All Colours"),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_RGB, "RGB"),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_LUMINANCE, "Luminance"), MenuItemDef::Separator(),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_IMAGE, "Image"),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_CURRENT_LAYER, "Current Layer"), MenuItemDef::Separator(),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_REFRESH, "Refresh"), MenuItemDef::Separator(),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_STATISTICS, "Show Statistics"),
                         MenuItemDef::Command(Ct::ID_HISTOGRAM_IN_COLOUR, "Show Channels in Colour")});
    OUIMenuMgr::Instance().RegisterDefaultMenu(kHistogramTabMenuName, kHistogramTabMenu, 0);
}
} // namespace

CHistogramTabDlg::CHistogramTabDlg()
    : LXDockDialogBase(kHistogramTemplate), m_graph(new OUIHistogramGraphWnd(this)), m_statistics(new CStatisticsDlg(this))
{
    InstallHistogramTabMenu();
    m_graph->SetDlgCtrlID(kGraphId);
    m_graph->m_backgroundColour = RGB(159, 159, 159);
    m_graph->m_rangeSelectionEnabled = true;
    m_graph->SetShowInColour(IsShowingInColour());
    m_statistics->hide();
    // No Qt layout manages the panel, so it gets its size here. LayOut and ShowStatistics later
    // rely on this height.
    m_statistics->resize(m_statistics->sizeHint());
    // The panel's height is added to the pane only when the pane is shown with it, so the
    // first showing does not resize a pane that has no size yet.
    m_statisticsShown = GetPreferences().GetShowHistogramStatistics();
    m_statistics->setVisible(m_statisticsShown);
    LayOut();
}

const std::vector<MenuItemDef>* CHistogramTabDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kHistogramTabMenuName);
}

void CHistogramTabDlg::ShowStatistics(bool show)
{
    // Without this return a repeated call would change the pane's height again: with a panel 70
    // high, showing it twice would add 140.
    if (show == m_statisticsShown) return;
    GetPreferences().SetShowHistogramStatistics(show);
    m_statisticsShown = show;
    m_statistics->setVisible(show);
    if (OUI::Dock::Pane* pane = HostPane()) {
        // A pane 300 high with a panel 70 high becomes 370 when the panel is shown and 300 again
        // when it is hidden. Hiding it in a pane only 50 high would give -20, which is raised to
        // 0.
        const int change = show ? m_statistics->height() : -m_statistics->height();
        const CSize size(pane->width(), std::max(pane->height() + change, 0));
        pane->SetSize(size, size, size);
        if (OUI::Dock::Farm* farm = pane->GetFarm()) farm->UpdateLayout();
    }
    // Needed even after the pane was resized: a tab outside a pane gets no new size here, and so
    // no resize event that would place the children.
    LayOut();
    update();
}

// The nearest docking pane among the ancestors, or null while the tab is not inside one; callers
// must allow for null.
OUI::Dock::Pane* CHistogramTabDlg::HostPane() const
{
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* pane = dynamic_cast<OUI::Dock::Pane*>(up)) return pane;
    return nullptr;
}

bool CHistogramTabDlg::IsPaneShown() const
{
    // isHidden tells whether the widget itself was hidden, not whether an ancestor keeps it off
    // the screen, so isVisible would give another answer here.
    const OUI::Dock::Pane* pane = HostPane();
    return pane ? !pane->isHidden() : !isHidden();
}

bool CHistogramTabDlg::IsShowingInColour() const { return GetPreferences().GetShowHistogramChannelsInColour(); }

void CHistogramTabDlg::SetChannelsInColour(bool on)
{
    GetPreferences().SetShowHistogramChannelsInColour(on);
    m_graph->SetShowInColour(on);
}

// The low word holds the first level and the high word the last: 0x0014000A reads as 10 to 20. A
// word of 0xFFFF becomes -1 through the cast to short.
LRESULT CHistogramTabDlg::OnHistogramRange(WPARAM, LPARAM lParam)
{
    // The levels travel as two signed words, so a level below 0 is refused as one above 255.
    const int start = short(LOWORD(DWORD(lParam))), end = short(HIWORD(DWORD(lParam)));
    // The panel takes -1, -1 as a request to empty the level read-outs. This test keeps such a
    // pair from getting through as a range; emptying is left to the leave message.
    const auto isLevel = [](int level) { return level >= 0 && level <= 255; };
    if (isLevel(start) && isLevel(end)) m_statistics->ShowLevels(start, end);
    return 0;
}

LRESULT CHistogramTabDlg::OnHistogramLeave(WPARAM, LPARAM)
{
    m_statistics->ClearLevels();
    return 0;
}

void CHistogramTabDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click in the tab (the graph's included) opens the docking pane's menu; the
    // dialog base would keep the request for a help menu of its own.
    event->ignore();
}

void CHistogramTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

// In a tab 300 high with a panel 80 high, the panel starts at 220 and the graph runs from 4 for
// 215 pixels, which leaves one pixel between them. Without the panel the graph is 296 high and
// reaches the bottom. The lower bound of 0 keeps the graph's height from going negative in a very
// short tab.
void CHistogramTabDlg::LayOut()
{
    const int w = width(), h = height();
    if (m_statisticsShown) {
        const int panel = m_statistics->height();
        m_statistics->move(5, h - panel);
        m_graph->setGeometry(0, 4, w, std::max(h - panel - 5, 0));
    } else {
        m_graph->setGeometry(0, 4, w, std::max(h - 4, 0));
    }
}
