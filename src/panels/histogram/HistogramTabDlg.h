#pragma once
// CHistogramTabDlg: the Histogram tab: the graph of the shown histogram and, when the user
// asks for it, the statistics panel below it. The graph's pointer read-outs go to the panel;
// CHistogramCt computes what the tab shows.
#include "src/dialogs/base/LXDockDialogBase.h"

class CStatisticsDlg;
namespace OUI::Dock {
class Pane;
}
class OUIHistogramGraphWnd;

class CHistogramTabDlg : public LXDockDialogBase {
public:
    static constexpr int kPaneId = 292;
    static constexpr UINT kGraphId = 1355;

    CHistogramTabDlg();

    int GetPaneNumber() const override { return 108; }
    // "HistogramTab": the channels, the source, Refresh and the display switches.
    const std::vector<MenuItemDef>* GetPaneMenu() const override;
    OUIHistogramGraphWnd& GetGraph() const { return *m_graph; }
    CStatisticsDlg& GetStatistics() const { return *m_statistics; }

    // Shows or hides the statistics panel, keeps the choice in the preferences and makes
    // the docking pane that holds the tab taller or shorter by the panel's height.
    void ShowStatistics(bool show);
    bool IsShowingStatistics() const { return m_statisticsShown; }
    bool IsShowingInColour() const;
    // Whether the docking pane that holds the tab is shown (a pane behind another of its
    // group counts as shown).
    bool IsPaneShown() const;
    void SetChannelsInColour(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    LRESULT OnHistogramRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnHistogramLeave(WPARAM wParam, LPARAM lParam);
    void LayOut();
    OUI::Dock::Pane* HostPane() const;

    OUIHistogramGraphWnd* m_graph;
    CStatisticsDlg* m_statistics;
    bool m_statisticsShown = false;
    DECLARE_MESSAGE_MAP()
};
